#pragma once
// The shared engineering library: calculation books and rounding, pipe tables, velocity rules,
// pipe selection and flows, look-up tables, interpolation and physical properties.

#include "ParamDict.h"
#include "UnitConst.h"

#include <QString>
#include <QStringList>

#include <memory>

class TSubFunc {
 public:
  // ---- parameter dictionary, calculation book and rounding ----
  std::unique_ptr<TParamDict> CreateDictionary() const { return std::make_unique<TParamDict>(); }
  // Renders a calculation book. Either list may be null. Returns the book; a book that cannot be
  // rendered sets `error` (when given) and returns an empty text.
  QString GetCalcBook(const QString& S_CalcBook, const TParamDict& F_Value, const QStringList* List_special,
                      const QStringList* List_Repeat, QString* error = nullptr) const;
  // Applies one repeat entry: S_Value is "DeleteSignonly", "DeleteAll" or a whole number of
  // repetitions. Throws TCalcError on any other action (only when the section is present).
  QString CalcBookRepeat(const QString& S_Source, const QString& S_sign, const QString& S_Value) const;
  // Rounding works on the value's 15-significant-digit decimal text, halves away from zero, so
  // what a form shows and what it checks agree (0.285 -> 0.29). C = -1 takes the option
  // DecimalDigits; any other C (or option) outside 0..15 throws TCalcError. Non-finite values
  // are passed through (their text) rather than rounded.
  double GetRoundFloat(double f, int C) const;
  // Exactly C decimals; a non-zero value that would print as zero gets more decimals instead
  // (0.0004 with 2 -> "0.00040"). Never prints a negative zero.
  QString GetRoundFloatStr(double f, int C) const;
  // PreName with the main pressure unit in place of its "%s".
  QString GetPressureDicName(const QString& PreName) const;

  // ---- pipes, velocity rules, pipe selection and flows ----

  // ---- look-up tables, interpolation and physical properties ----
};

// The single engineering library object.
TSubFunc* GetSubFunc();
