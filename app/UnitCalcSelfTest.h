#pragma once
// The random self-test: opens calculators through the main window's list and drives their
// inputs, combo boxes and buttons at random, watching the calculation book for unreplaced
// placeholders and every field for infinities and not-a-numbers. The developer button of the
// main window and the CI test run the same code.

#include <QString>
#include <QStringList>

#include <functional>

class TCalculatorOpener;

struct TSelfTestSettings {
  int AboveId = 5000;          // calculators whose id is above this are driven
  int OnlyId = 0;              // when set, this calculator alone is driven (AboveId aside)
  int ActionsPerPlugin = 100;  // counted actions per calculator
  int PauseMs = 1000;          // pause after each calculator (DelayMs)
  quint32 Seed = 1;            // each calculator draws from Seed + its id
};

struct TSelfTestResult {
  int Plugins = 0;       // calculators driven
  int Actions = 0;       // counted actions over all calculators
  bool Stopped = false;  // a fault stopped the run
  QStringList Faults;    // one line per fault found
};

// Lines go to Log as the developer's debug output shows them.
TSelfTestResult RunCalculatorSelfTest(TCalculatorOpener* Form, const TSelfTestSettings& Settings,
                                      const std::function<void(const QString&)>& Log);
