#include "UnitDialogs.h"

#include <QWidget>

// Interim implementation: records toasts for the observer only; the real cards replace it.
namespace {
std::function<void(const QString&)> g_observer;
bool g_animations = qEnvironmentVariableIntValue("MERVOX_NO_ANIMATIONS") == 0;
}  // namespace

void ShowToastMsg(QWidget* F_Parent, const QString& Text, int) {
  if (Text.isEmpty() || !F_Parent) return;
  if (g_observer) g_observer(Text);
}
void ShowLoading(QWidget*) {}
void HideLoading() {}
void ShowQueryDialog(QWidget*, const QString&, std::function<void(int)>, const QString&, Qt::Alignment) {}
void ShowWhatsNew(QWidget*, std::function<void()>) {}
void ShowMaskPanel(QWidget*, bool, std::function<void()>) {}
void CloseDialogPanels() {}
void SetAnimationsEnabled(bool on) { g_animations = on; }
bool AnimationsEnabled() { return g_animations; }
void SetToastObserver(std::function<void(const QString&)> observer) { g_observer = std::move(observer); }
