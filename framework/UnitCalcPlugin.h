#pragma once
// The plugin of one calculator. Every calculator unit writes, at namespace scope in its .cpp:
//
//   void RegisterUnit01008() {
//     RegisterCalculator<TForm01008>(1008, "管道试验压力计算", "计算给水、消防管道的试验压力");
//   }
//
// and adds the line `MERVOX_PLUGIN(Unit01008);` to calculators/Registry.cpp.

#include "UnitHostFunc.h"
#include "UnitTemplate.h"

#include <QPointer>

template <class TForm>
class TCalcPlugin : public Tplugin_P {
 public:
  TCalcPlugin(int id, const QString& title, const QString& hint, bool captionFromTitle = true)
      : captionFromTitle_(captionFromTitle) {
    FForm = nullptr;
    Fid = id;
    FTitle = title;
    FHint = hint;
  }

  // Runs once, right after the form's creation (a calculator's own creation-time step).
  std::function<void(TForm*)> OnFormCreated;

  // The unit's form variable: the most recently created form of this calculator.
  static TForm* UnitForm() { return unitForm_.data(); }

  QWidget* GetPlugInterface() override {
    // Reruns on the form of this plugin's current lifetime; a freed form is never touched.
    auto rerun = [this] {
      if (FForm) FForm->ReCalcNow();
    };
    if (!FForm) {
      auto* form = new TForm();
      unitForm_ = form;
      FForm = form;
      FReCalcNowProc = rerun;
      FPanel_Child = form->Panel_Child;
      form->RunFormCreate();
      if (OnFormCreated) form->Guarded([&] { OnFormCreated(form); });
      if (captionFromTitle_) form->setWindowTitle(FTitle);
    }
    return FForm ? static_cast<QWidget*>(FForm->Panel_Child.data()) : nullptr;
  }

 private:
  bool captionFromTitle_;
  static inline QPointer<TForm> unitForm_;
};

// Creates the calculator's plugin and registers it with the host.
template <class TForm>
TCalcPlugin<TForm>* RegisterCalculator(int id, const QString& title, const QString& hint,
                                       bool captionFromTitle = true) {
  auto plugin = std::make_unique<TCalcPlugin<TForm>>(id, title, hint, captionFromTitle);
  auto* raw = plugin.get();
  return GetHostFunc()->RegisterPlugin(std::move(plugin)) ? raw : nullptr;
}
