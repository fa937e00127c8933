#pragma once
// Small calculators registered by the tests in place of the real ones: one input, one method
// combo, one result, the two buttons of every calculator and a calculation book. Their
// behaviour is chosen per instance so faults of the self-test can be staged.

#include "Semantics.h"
#include "UnitCalcPlugin.h"
#include "UnitHostFunc.h"
#include "UnitDialogs.h"
#include "UnitOptionFunc.h"
#include "UnitOptionRunOnce.h"
#include "UnitTemplate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <map>

namespace fake {

enum class Fault { None, Placeholder, Infinity, Throw };

// What each plugin id does, and how often its calculation ran (shared by all forms of the id).
inline std::map<int, Fault>& Faults() {
  static std::map<int, Fault> m;
  return m;
}
inline std::map<int, int>& CalcCount() {
  static std::map<int, int> m;
  return m;
}

class TFakeForm : public TFormTemplate {
 public:
  explicit TFakeForm(QWidget* parent = nullptr) : TFormTemplate(parent) {}
  int Fid = 0;
  QLineEdit* edt_Flow = nullptr;
  QComboBox* cbb_Method = nullptr;
  QLineEdit* edt_Result = nullptr;

  void Build(int id) {
    Fid = id;
    auto* body = new QWidget(Panel_Child);
    auto* v = new QVBoxLayout(body);
    edt_Flow = new QLineEdit(QStringLiteral("1"), body);
    edt_Flow->setObjectName(QStringLiteral("edt_Flow"));
    cbb_Method = new QComboBox(body);
    cbb_Method->setObjectName(QStringLiteral("cbb_Method"));
    cbb_Method->addItems({QStringLiteral("方法一"), QStringLiteral("方法二"), QStringLiteral("自定义")});
    edt_Result = new QLineEdit(body);
    edt_Result->setObjectName(QStringLiteral("edt_Result"));
    edt_Result->setReadOnly(true);
    v->addWidget(edt_Flow);
    v->addWidget(cbb_Method);
    v->addWidget(edt_Result);
    if (auto* l = Panel_Child->layout()) l->addWidget(body);
  }

  void MyCalcNow() override {
    if (!edt_Flow) return;  // the base form may calculate before the rows exist
    ++CalcCount()[Fid];
    double q = 0;
    if (!TryParseStrictDouble(edt_Flow->text(), q)) return;
    const Fault f = Faults().count(Fid) ? Faults()[Fid] : Fault::None;
    double r = q * 2;
    QString book = QStringLiteral("流量 Q = %1\n结果 = %2").arg(FloatToShortStr(q), FloatToShortStr(r));
    if (f == Fault::Infinity) {
      edt_Result->setText(QStringLiteral("inf"));
    } else {
      edt_Result->setText(FloatToShortStr(r));
    }
    if (f == Fault::Placeholder) book += QStringLiteral("\n<--管径_mm-->");
    if (Memo_CalcBook) Memo_CalcBook->setPlainText(book);
  }
};

// Registers a fake calculator under id.
inline void Register(int id, const QString& title, const QString& hint, Fault fault = Fault::None) {
  Faults()[id] = fault;
  auto* plugin = RegisterCalculator<TFakeForm>(id, title, hint);
  if (!plugin) return;
  plugin->OnFormCreated = [id, plugin, fault](TFakeForm* f) {
    f->Build(id);
    // A rerun that throws stands for a calculator whose handler lets an exception escape.
    if (fault == Fault::Throw) plugin->FReCalcNowProc = [] { throw std::runtime_error("fake failure"); };
  };
}

// A fresh host and options store, no recorded faults or runs, animations off, and the
// what's-new card of this version already seen: the state every main-window test starts from.
inline void ResetAppState() {
  FreeHostFunc();
  FreeOptionFunc();
  Faults().clear();
  CalcCount().clear();
  SetAnimationsEnabled(false);
  WriteRunOnce(QStringLiteral("DontShow_WhatsNew"), true);
}

}  // namespace fake
