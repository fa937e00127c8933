#pragma once
// What the main window and the windows around it know of each other. The main window opens
// calculators for the self-test; the phone window re-hosts the main window's parts and tells
// it where they now are. Each side sees only the other's role, never its class.

#include <functional>

class QScrollArea;
class QWidget;

// A window with the calculator list.
class TCalculatorOpener {
 public:
  virtual ~TCalculatorOpener() = default;
  // Opens a calculator as a click on its list button would.
  virtual void OpenCalculator(int Fid) = 0;
  // The scroll area of the calculator list.
  virtual QScrollArea* CalculatorListArea() const = 0;
};

// The phone window as the main window sees it while it hosts the main window's parts.
class TPhoneShell {
 public:
  virtual ~TPhoneShell() = default;
  // The phone window itself (to hide or close it).
  virtual QWidget* ShellWindow() = 0;
  // Where messages are shown over the phone's content.
  virtual QWidget* ShellMessageArea() = 0;
  // Slides to the home tab (from the left when Reverse); Done runs once the slide has finished.
  virtual void ShowHomeTab(bool Reverse, const std::function<void()>& Done = {}) = 0;
  virtual void ShowOthersTab() = 0;
  // Puts every re-hosted part back where it was in the main window.
  virtual void GiveBackParts() = 0;
};
