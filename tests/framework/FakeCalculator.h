#pragma once
// A small calculator used only by the tests: two inputs (a flow with a unit combo, a length),
// one result, and a book with one repeated section.

#include "UnitCalcPlugin.h"
#include "UnitTemplate.h"

#include <QPushButton>

namespace fakecalc {

constexpr int kId = 60901;
constexpr int kOtherId = 60902;

// Counts calls of the formula routine.
extern int g_routineCalls;

// Flow in L/s (or m3/h), length in m; 水头损失_m = q * L / 100. A length of 999 makes the
// routine throw, 998 makes it divide by zero, 997 makes it report an error text.
void FakeRoutine(TParamDict& d, QString& err);

class TFormFake : public TFormTemplate {
  Q_OBJECT
 public:
  TFormFake();
  bool throwInHandler = false;

 protected:
  void BuildBookLists(const TParamDict& dict, QStringList& special, QStringList& repeat) override;
};

// Registers the fake calculator under kId (and a second plugin of the same form under kOtherId).
void RegisterFakePlugins();

extern const char* const kBookTemplate;

}  // namespace fakecalc
