#pragma once
// Every calculator's book at its default inputs, as the form driver prints it after "计  算", for
// the tests that read all books (re-computing them, checking their formula lines).

#include "FormDriver.h"
#include "FormDriverClient.h"

#include <QMap>
#include <QStringList>

namespace defaultbooks {

// The list calculators start with an empty list, which prints no book: one row is added first.
inline QStringList FirstRowSteps(int id) {
  static const QMap<int, QStringList> firstRow{
      {1003, {QStringLiteral("click:btn_AddGJ")}},
      {1004, {QStringLiteral("click:btnAdd")}},
      {1005, {QStringLiteral("click:btn_Add")}},
      {1006, {QStringLiteral("StrGrid_CalcDL[0,1]=10"), QStringLiteral("StrGrid_CalcDL[1,1]=5")}},
      {1007, {QStringLiteral("edt_UserWaterQuantity=1000"), QStringLiteral("click:btn_Add")}},
      // 3003 counts nothing until a fixture has a count; 3008 merges at least two vents.
      {3003, {QStringLiteral("StrGrid_CalcDL[0,1]=10")}},
      {3005, {QStringLiteral("click:btn_Add")}},
      {3008, {QStringLiteral("click:btn_AddSubPipe"), QStringLiteral("click:btn_AddSubPipe")}},
      {5004, {QStringLiteral("click:btn_AddGJ")}},
      {6002, {QStringLiteral("click:btn_AddGJ")}},
      {7002, {QStringLiteral("click:btn_AddGJ")}},
      {60004, {QStringLiteral("click:btn_AddGJ")}},
      {4002, {QStringLiteral("click:btn_Add")}},
      {2001, {QStringLiteral("edt_UserWaterQuantity=100"), QStringLiteral("click:btnAdd")}},
      {2002, {QStringLiteral("edt_UserWaterQuantity=10"), QStringLiteral("click:btnAdd")}},
  };
  return firstRow.value(id);
}

// Calculator `id` after `steps`, calculated once with `digits` decimals, its book read
// ("Memo_CalcBook").
inline mervoxtest::TDriven DriveBook(int id, int digits, const QStringList& steps) {
  QString out, err;
  const int code = RunFormDriver(
      QStringList{QStringLiteral("--option"), QStringLiteral("DecimalDigits=%1").arg(digits), QString::number(id)} +
          steps + QStringList{QStringLiteral("click:Btn_CalcNow"), QStringLiteral("get:Memo_CalcBook")},
      out, err);
  return mervoxtest::ReadDriverOutput(code, out, err);
}

// Calculator `id` at its defaults, calculated once with `digits` decimals, its book read.
inline mervoxtest::TDriven DriveDefaultBook(int id, int digits) { return DriveBook(id, digits, FirstRowSteps(id)); }

}  // namespace defaultbooks
