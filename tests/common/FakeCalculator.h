#pragma once
// The one small calculator of the tests: two inputs (a flow with a unit combo, a length), a
// method combo with a collapsible row, a check box, two results, and a book with one repeated
// section. Registered under any id, with a fault staged per id so the self-test's checks can be
// shown to catch each kind.

#include "UnitCalcPlugin.h"
#include "UnitTemplate.h"

#include <QPushButton>

#include <map>

namespace fakecalc {

constexpr int kId = 60901;
constexpr int kOtherId = 60902;

// Counts calls of the formula routine.
extern int g_routineCalls;

// Flow in L/s (or m3/h), length in m; 水头损失_m = q * L / 100. A length of 999 makes the
// routine throw, 998 makes it divide by zero, 997 makes it report an error text.
void FakeRoutine(TParamDict& d, QString& err);

// What a registered id does wrong: an unreplaced placeholder in the book, "inf" shown in
// edt_Loss, or a rerun that lets an exception escape ("fake failure").
enum class Fault { None, Placeholder, Infinity, Throw };

// Staged faults by id, and how often each id's calculation ran (all its forms together).
std::map<int, Fault>& Faults();
std::map<int, int>& CalcCount();

class TFormFake : public TFormTemplate {
  Q_OBJECT
 public:
  TFormFake();
  bool throwInHandler = false;
  int fakeId = 0;  // the id this form was made for

 protected:
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& special, QStringList& repeat) override;
};

// Registers the fake calculator under kId (and a second plugin of the same form under kOtherId).
void RegisterFakePlugins();

// Registers the fake calculator under id with this title, hint and staged fault.
void Register(int id, const QString& title, const QString& hint, Fault fault = Fault::None);

// A fresh host and options store, no recorded faults or runs, animations off, and the
// what's-new card of this version already seen: the state every main-window test starts from.
void ResetAppState();

extern const char* const kBookTemplate;

}  // namespace fakecalc
