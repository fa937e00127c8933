#pragma once
// The plugin of one calculator. Every calculator unit writes, at namespace scope in its .cpp:
//
//   void RegisterUnit01008() {
//     RegisterCalculator<TForm01008>(1008, "管道试验压力计算", "计算给水、消防管道的试验压力");
//   }
//
// and its line `mervox_calculator(supply 01008)` in calculators/Calculators.cmake, from which the
// build writes the registry's call. The id is written there only: the form's objectName
// ("Form01008") and its book template (Unit01008.txt of its folder) follow from it. The form's own creation step is its
// FormCreate override.

#include "UnitHostFunc.h"
#include "UnitTemplate.h"

#include <QPointer>

#include <exception>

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

  // The unit's form variable: the most recently created form of this calculator.
  static TForm* UnitForm() { return unitForm_.data(); }

  QWidget* GetPlugInterface() override {
    // Reruns on the form of this plugin's current lifetime; a freed form is never touched.
    auto rerun = [this] {
      if (FForm) FForm->ReCalcNow();
    };
    if (!FForm) {
      TForm* form = nullptr;
      try {
        form = new TForm();
      } catch (const std::exception& e) {
        // A form that cannot be built is not shown; the click that asked for it goes on.
        qCritical("form of plugin %d failed: %s", Fid, e.what());
        return nullptr;
      }
      unitForm_ = form;
      FForm = form;
      FReCalcNowProc = rerun;
      FPanel_Child = form->Panel_Child;
      form->SetCalcId(Fid);  // objectName and book template follow from the id
      form->RunFormCreate();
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
