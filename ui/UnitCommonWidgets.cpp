#include "UnitCommonWidgets.h"

#include "Semantics.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

int TagOf(const QWidget* w) {
  const QVariant v = w->property("tag");
  if (!v.isValid()) return 0;
  bool ok = false;
  const int t = v.toInt(&ok);
  return ok ? t : 0;
}

bool IsClientAligned(const QWidget* w) {
  return w->property("align").toString().compare(QLatin1String("client"), Qt::CaseInsensitive) == 0;
}

// A plain container or frame: the original's rectangle.
bool IsRectangle(const QWidget* w) {
  if (qobject_cast<const QLabel*>(w)) return false;
  if (w->metaObject() == &QWidget::staticMetaObject) return true;
  return w->metaObject() == &QFrame::staticMetaObject;
}

double TextWidth(const QFont& f, const QString& s) { return QFontMetricsF(f).horizontalAdvance(s); }

// The root first, then its descendants, each parent before its children.
template <typename Fn>
void WalkWidgets(QWidget* w, Fn&& fn) {
  fn(w);
  const QObjectList kids = w->children();
  for (QObject* o : kids)
    if (auto* c = qobject_cast<QWidget*>(o)) WalkWidgets(c, fn);
}

bool EndsWithNoChange(const QString& name) {
  return UpperAZ(TrimWs(name)).endsWith(QLatin1String("NOCHANGE"));
}

}  // namespace

void MeasureTextRect(const QFont& font, const QString& Text, QRectF& Rect, double Width) {
  Rect = QRectF();
  if (!(Width > 0) || Text.isEmpty()) return;
  const QFontMetricsF fm(font);
  const QRectF r = fm.boundingRect(QRectF(0, 0, Width, 500), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text);
  Rect = QRectF(0, 0, r.width(), r.height());
}

double GetComboBoxTextWidth(QComboBox* box) {
  if (!box) return 0;
  double w = 0;
  for (int i = 0; i < box->count(); ++i) w = std::max(w, TextWidth(box->font(), box->itemText(i)));
  return w + 28;
}

void DelayMs(int Ms) {
  if (Ms <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  // A local loop woken by a timer waits without spinning the processor.
  QEventLoop loop;
  QTimer::singleShot(Ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void AutoFitGridColumns(QTableWidget* grid) {
  if (!grid) return;
  const QFont& f = grid->font();
  double total = 0;
  std::vector<int> fitted;
  for (int c = 0; c < grid->columnCount(); ++c) {
    if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0) continue;
    const QTableWidgetItem* head = grid->horizontalHeaderItem(c);
    double w = head ? TextWidth(grid->horizontalHeader()->font(), head->text()) : 0;
    bool isFloat = false;
    int digits = 0;
    if (head) {
      const QVariant d = head->data(kGridDecimalDigitsRole);
      if (d.isValid()) {
        isFloat = true;
        digits = std::clamp(d.toInt(), 0, 15);
      }
    }
    for (int r = 0; r < grid->rowCount(); ++r) {
      const QTableWidgetItem* it = grid->item(r, c);
      if (!it) continue;
      QString s = it->text();
      double v = 0;
      if (isFloat && TryParseStrictDouble(TrimWs(s), v)) s = FormatFixed(v, digits);
      w = std::max(w, TextWidth(f, s));
    }
    const int cw = static_cast<int>(std::ceil(w + 20));
    grid->setColumnWidth(c, cw);
    fitted.push_back(c);
    total += cw;
  }
  const double avail = grid->width() - 40;
  if (total > 0 && total < avail) {
    const double k = avail / total;
    for (int c : fitted) grid->setColumnWidth(c, static_cast<int>(std::floor(grid->columnWidth(c) * k)));
  }
}

void AutoLayoutColumns(QWidget* root) {
  if (!root) return;
  std::array<double, 11> maxW{};
  std::array<double, 11> sumW{};
  std::array<int, 11> count{};

  WalkWidgets(root, [&](QWidget* w) {
    const int tag = TagOf(w);
    if (tag >= 201 && tag <= 211) {
      const int i = tag - 201;
      double cw = -1;
      if (auto* l = qobject_cast<QLabel*>(w)) {
        cw = TextWidth(l->font(), l->text());
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        cw = TextWidth(e->font(), e->text());
      } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cw = GetComboBoxTextWidth(cb);
      } else if (auto* ck = qobject_cast<QCheckBox*>(w)) {
        QRectF r;
        MeasureTextRect(ck->font(), ck->text(), r, 300);
        cw = r.width() + 22;
      } else if (auto* b = qobject_cast<TQKColorButton*>(w)) {
        cw = TextWidth(b->font(), b->text());
      }
      if (cw > maxW[i]) maxW[i] = cw;
    } else if (tag >= 301 && tag <= 311) {
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
          qobject_cast<TQKColorButton*>(w) || IsRectangle(w)) {
        sumW[tag - 301] += w->width();
        ++count[tag - 301];
      }
    }
  });

  WalkWidgets(root, [&](QWidget* w) {
    if (auto* g = qobject_cast<QTableWidget*>(w)) {
      AutoFitGridColumns(g);
      return;
    }
    const int tag = TagOf(w);
    if (tag >= 201 && tag <= 211) {
      const double m = maxW[tag - 201];
      if (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
        w->setFixedWidth(static_cast<int>(std::ceil(m + 3)));
      else if (qobject_cast<QCheckBox*>(w) || qobject_cast<TQKColorButton*>(w))
        w->setFixedWidth(static_cast<int>(std::ceil(m + 4)));
    } else if (tag >= 301 && tag <= 311) {
      const int i = tag - 301;
      if (count[i] == 0 || IsClientAligned(w)) return;
      if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<TQKColorButton*>(w) ||
          IsRectangle(w))
        w->setFixedWidth(static_cast<int>(std::lround(sumW[i] / count[i])));
    }
  });
}

QString ReplacePressureUnitWord(const QString& text, const QString& mainUnit) {
  const QString up = UpperAZ(text);
  QString s = text;
  if (up.contains(QLatin1String("MH2O")))
    s.replace(QLatin1String("mH2O"), mainUnit, Qt::CaseInsensitive);
  else if (up.contains(QLatin1String("MPA")))
    s.replace(QLatin1String("MPa"), mainUnit, Qt::CaseInsensitive);
  else if (up.contains(QLatin1String("KPA")))
    s.replace(QLatin1String("KPa"), mainUnit, Qt::CaseInsensitive);
  return s;
}

void ReplacePressureUnitCaptions(QWidget* root) {
  if (!root) return;
  const QString unit = GetOptionFunc()->PressureMainUnit;
  WalkWidgets(root, [&](QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (EndsWithNoChange(l->objectName())) return;
      const QString s = ReplacePressureUnitWord(l->text(), unit);
      if (s != l->text()) l->setText(s);
    } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
      for (int c = 0; c < g->columnCount(); ++c) {
        QTableWidgetItem* head = g->horizontalHeaderItem(c);
        if (!head || EndsWithNoChange(head->data(kGridColumnNameRole).toString())) continue;
        const QString s = ReplacePressureUnitWord(head->text(), unit);
        if (s != head->text()) head->setText(s);
      }
    }
  });
}
