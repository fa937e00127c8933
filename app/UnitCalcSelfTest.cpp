/*
 * Drives the chosen calculators in ascending id order, each with a random generator of its own. A
 * calculator is opened through the main window, its panel is searched once for inputs, and random
 * actions then follow, each with a recalculation and a check of what the panel shows. Widgets are
 * held by QPointer because an action may delete them. A fault sets a stop flag that ends both the
 * action loop and the run over the calculators.
 */
#include "UnitCalcSelfTest.h"

#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitHostFunc.h"
#include "WindowInterfaces.h"
#include "UnitQKButtons.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <exception>
#include <random>

namespace {

const QString kMarks = QStringLiteral("  XXXXXXXXXXXXXXXXXXXXXXX");

// The inputs open to random actions, and the text widget that holds the calculation book. Entries
// turn null when their widget is deleted; the list is not rebuilt.
struct Controls {
  QList<QPointer<QWidget>> list;
  QPointer<QWidget> memo;
};

// Walks the tree depth first, not descending into the controls it recognises. If a panel has
// several text edits, the last one found becomes the memo.
void Collect(QWidget* parent, Controls& c) {
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    if (qobject_cast<TQKColorButton*>(w) || qobject_cast<QComboBox*>(w)) {
      c.list.append(w);
      continue;  // an editable combo's own line edit is not an input of its own
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      if (!e->isReadOnly()) c.list.append(w);
      continue;
    }
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
      c.memo = w;
      continue;
    }
    // Left out whole: descending would list the spin box's inner line edit as an input.
    if (qobject_cast<QAbstractSpinBox*>(w)) continue;
    Collect(w, c);
  }
}

QString MemoText(QWidget* memo) {
  if (auto* p = qobject_cast<QPlainTextEdit*>(memo)) return p->toPlainText();
  if (auto* t = qobject_cast<QTextEdit*>(memo)) return t->toPlainText();
  return QString();
}

// isVisibleTo asks only about the widgets up to root, so the answer holds even while the window
// itself is hidden.
bool VisibleIn(QWidget* w, QWidget* root) { return w && root && (w == root || w->isVisibleTo(root)); }

// Names the first field below Root that shows an infinity or a not-a-number.
QString NonFiniteField(QWidget* Root, QWidget* Memo) {
  // Whole words only: "-inf" and "NaN" match, "info" does not.
  static const QRegularExpression re(QStringLiteral("\\b(inf|infinity|nan)\\b"),
                                     QRegularExpression::CaseInsensitiveOption);
  // Searches the whole panel, so read-only result fields and hidden ones are checked too, unlike
  // the inputs Collect gathers.
  const auto edits = Root->findChildren<QLineEdit*>();
  for (QLineEdit* e : edits) {
    if (re.match(e->text()).hasMatch()) return e->objectName().isEmpty() ? e->text() : e->objectName();
  }
  if (Memo && re.match(MemoText(Memo)).hasMatch()) return QStringLiteral("计算书");
  return QString();
}

}  // namespace

TSelfTestResult RunCalculatorSelfTest(TCalculatorOpener* Form, const TSelfTestSettings& Settings,
                                      const std::function<void(const QString&)>& Log) {
  TSelfTestResult result;
  if (!Form) return result;
  auto log = [&](const QString& s) {
    if (Log) Log(s);
  };
  QList<int> ids = GetHostFunc()->List_Plugin.keys();
  std::sort(ids.begin(), ids.end());
  bool stop = false;

  for (int id : ids) {
    if (stop) break;
    // A nonzero OnlyId overrides the threshold. With OnlyId 0 and AboveId 5000, 5000 is skipped
    // and 5001 is driven.
    if (Settings.OnlyId != 0 ? id != Settings.OnlyId : id <= Settings.AboveId) continue;
    Tplugin_P* plugin = GetHostFunc()->List_Plugin.value(id, nullptr);
    if (!plugin) continue;
    ++result.Plugins;
    log(QStringLiteral("%1 = %2------------------------------").arg(id).arg(plugin->FTitle));

    // Seeding by id keeps a calculator's draws independent of those driven before it, so OnlyId
    // with the same Seed starts from the same generator state. Seed 1 and id 5001 give 5002.
    std::mt19937 rng(Settings.Seed + static_cast<quint32>(id));
    std::uniform_int_distribution<int> rand10000(0, 9999);
    std::uniform_real_distribution<double> frac(0.0, 1.0);

    // Scroll the list so that the button lies 10 units below its top, then click it.
    if (QWidget* b = plugin->FTool_Button) {
      QScrollArea* list = Form->CalculatorListArea();
      // mapTo needs an ancestor of the button, hence the test. A button not built yet is null and
      // is not scrolled to; OpenCalculator builds the rest of the list.
      if (list && list->widget() && list->widget()->isAncestorOf(b)) {
        list->verticalScrollBar()->setValue(b->mapTo(list->widget(), QPoint(0, 0)).y() - 10);
      }
    }
    try {
      Form->OpenCalculator(id);
    } catch (const std::exception& e) {
      log(QStringLiteral("出错：") + QString::fromUtf8(e.what()) + kMarks);
      result.Faults << QStringLiteral("%1: %2").arg(id).arg(QString::fromUtf8(e.what()));
      stop = true;
      break;
    } catch (...) {
      log(QStringLiteral("出错：") + kMarks);
      result.Faults << QStringLiteral("%1: exception while opening").arg(id);
      stop = true;
      break;
    }

    QPointer<QWidget> panel = plugin->FPanel_Child;
    if (!panel) continue;
    Controls c;
    Collect(panel, c);
    const auto rerun = [plugin] {
      if (plugin->FReCalcNowProc) plugin->FReCalcNowProc();
    };

    int counted = 0;
    // Every control may be one the rules skip (hidden or collapsed): then no action can be
    // counted, and the attempts end the loop instead.
    int attempts = 0;
    // 100 wanted actions allow 5000 attempts.
    const int maxAttempts = std::max(1, Settings.ActionsPerPlugin) * 50;
    // The distribution needs a lower bound no greater than its upper one, so an empty list gets
    // 0..0; the loop condition then prevents any draw.
    std::uniform_int_distribution<int> pick(0, std::max(0, int(c.list.size()) - 1));
    while (!c.list.isEmpty() && counted < Settings.ActionsPerPlugin && !stop && attempts++ < maxAttempts) {
      if (!panel) break;
      QWidget* w = c.list[pick(rng)];
      if (!w) continue;
      bool counts = false;
      try {
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
          if (!VisibleIn(combo, panel) || combo->height() < 10) continue;
          counts = true;
          if (combo->count() > 0) {
            int idx = std::uniform_int_distribution<int>(0, combo->count() - 1)(rng);
            // The entry "自定义" is never chosen: the one before it is taken, and if it stands first
            // the index becomes -1 and the selection stays. The action counts either way.
            if (combo->itemText(idx) == QStringLiteral("自定义")) --idx;
            if (idx >= 0) combo->setCurrentIndex(idx);
          }
          rerun();
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
          // Asked again because a calculator may have made the field read-only since Collect ran.
          if (edit->isReadOnly()) continue;
          counts = true;
          // Never negative and below 9999, with small values more frequent: 5000 drawn with 0.25
          // gives 1250.
          const double v = rand10000(rng) * frac(rng);
          // setText emits textChanged but not textEdited, so the recalculation is asked for
          // explicitly afterwards.
          edit->setText(FloatToShortStr(v));
          rerun();
        } else if (auto* btn = qobject_cast<TQKColorButton*>(w)) {
          if (!VisibleIn(btn, panel) || btn->text() == QStringLiteral("...")) continue;
          counts = true;
          // Read before the click, which may change the text or delete the button; the guard
          // covers the second press.
          const QString caption = btn->text();
          QPointer<TQKColorButton> guard(btn);
          btn->click();
          rerun();
          if (caption == QStringLiteral("计算书") && guard) guard->click();
        }
      } catch (const std::exception& e) {
        counts = true;
        log(QStringLiteral("出错：") + QString::fromUtf8(e.what()) + kMarks);
        result.Faults << QStringLiteral("%1: %2").arg(id).arg(QString::fromUtf8(e.what()));
        stop = true;
      } catch (...) {
        counts = true;
        log(QStringLiteral("出错：") + kMarks);
        result.Faults << QStringLiteral("%1: unknown exception").arg(id);
        stop = true;
      }
      if (!counts) continue;
      ++counted;
      ++result.Actions;
      // Tested even after an exception, so one action can leave two fault lines; the non-finite
      // check below runs only while no fault is known.
      if (panel && c.memo && MemoText(c.memo).contains(QStringLiteral("<--"))) {
        stop = true;
        log(QStringLiteral("出错了，计算书这里有没替换的XXXXXXXXXXXXXXXXXXXXXXX"));
        result.Faults << QStringLiteral("%1: unreplaced placeholder in the calculation book").arg(id);
      }
      if (panel && !stop) {
        const QString bad = NonFiniteField(panel, c.memo);
        if (!bad.isEmpty()) {
          stop = true;
          log(QStringLiteral("出错了，%1 显示了非数值").arg(bad) + kMarks);
          result.Faults << QStringLiteral("%1: inf/nan shown in %2").arg(id).arg(bad);
        }
      }
      // Lets queued work and repaints run between actions. The panel may go away here, which is
      // why the loop tests it again first.
      QCoreApplication::processEvents();
    }
    if (Settings.PauseMs > 0) DelayMs(Settings.PauseMs);
  }
  result.Stopped = stop;
  return result;
}
