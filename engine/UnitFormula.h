#pragma once
// Evaluates an arithmetic expression written as text: + - * / ^ and g (a g b is the logarithm
// of b to the base a), brackets, decimal numbers and the named constants of ConstValue.
// There is no unary minus: callers write "(0-" for "(-". Blanks are ignored everywhere, also
// inside numbers ("1 2" is 12). All operators are left-associative (2^3^2 = 64), and a
// division by zero gives 0.

#include <QMap>
#include <QString>

class TFormula {
 public:
  TFormula();

  // Evaluates the text; throws TCalcError with the message on failure.
  double Calc(const QString& AFormulaStr);

  // Names (exact, case-sensitive) that may stand for a number in an expression.
  QMap<QString, double> ConstValue;
};

// The messages Calc raises.
inline constexpr const char* kFormulaMsgEmpty = "无效的表达式";
inline constexpr const char* kFormulaMsgBadOperand = "无法识别的数值!";
inline constexpr const char* kFormulaMsgMissingOperand = "表达式有误：运算符缺少运算数";
inline constexpr const char* kFormulaMsgExtraOperand = "表达式有误：运算数之间缺少运算符";
inline constexpr const char* kFormulaMsgBracket = "表达式有误：括号不匹配";
inline constexpr const char* kFormulaMsgNotFinite = "表达式有误：计算结果不是有效数值";
