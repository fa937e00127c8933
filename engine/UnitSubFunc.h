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
  // Applies one repeat entry. Throws TCalcError on an action that is no whole number.
  QString CalcBookRepeat(const QString& S_Source, const QString& S_sign, const QString& S_Value) const;
  double GetRoundFloat(double f, int C) const;
  QString GetRoundFloatStr(double f, int C) const;
  QString GetPressureDicName(const QString& PreName) const;

  // ---- pipes, velocity rules, pipe selection and flows ----

  // ---- look-up tables, interpolation and physical properties ----
};

// The single engineering library object.
TSubFunc* GetSubFunc();
