#pragma once
// The contract of every formula routine and the one floating guard it runs under.
//
// Every calculator's formula unit declares, in its own namespace:
//
//   namespace Unit01008Func {
//   void Calc(TParamDict& Dic, QString& ErrMsg);  // reads the dictionary, adds results
//   }
//
// A routine sets ErrMsg to the reason when it refuses (a library operation's error text is
// passed on as it is) and otherwise adds its results. It never guards itself: the framework runs
// it once through RunFormulaRoutine, which turns an exception (TCalcError from CheckFinite inside
// an iterative search, a missing key) and any floating-point fault raised meanwhile into the error
// text. Tests call routines the same way.

#include "ParamDict.h"

#include <QString>

#include <functional>

using TFormulaRoutine = std::function<void(TParamDict&, QString&)>;

// Runs `routine` once under the floating guard. Returns its error text (trimmed; empty on
// success): the routine's own, or exceptionPrefix + the exception's message or the fault's name.
// Most calculators prefix "出错："; those whose messages stand alone pass "".
QString RunFormulaRoutine(const TFormulaRoutine& routine, TParamDict& dict,
                          const QString& exceptionPrefix = QStringLiteral("出错："));
