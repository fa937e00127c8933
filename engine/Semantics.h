#pragma once
// The number and text rules every part of the program shares. Numbers are read and written in
// the C locale only, whatever the user's system locale says, so "101.972" is never 101972.

#include <QString>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Removes blanks and control characters (<= U+0020) at both ends. The full-width space U+3000
// is text, not a blank: captions and stored names that carry it keep it.
QString TrimWs(const QString& s);
// Upper-cases the Latin letters a-z only; Chinese, digits and signs stay as they are.
QString UpperAZ(const QString& s);
// Key equality of the parameter dictionary and of placeholders.
bool SameTextAZ(const QString& a, const QString& b);
// What a Chinese input method types for a number, in ASCII: the full-width digits ０-９, the
// full-width minus "－" and the full stops "。" and "．" become 0-9, "-" and "."; every other
// character stays as it is (a number field's filter then judges it). Same length as s.
QString AsciiNumberChars(const QString& s);
// Whether s holds a control character (C0, DEL or C1): such a character is never stored in a
// settings file nor typed into a field.
bool HasControlChars(const QString& s);
inline bool IsControlChar(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// Strict decimal number: optional sign, digits with at most one point (at least one digit),
// optional exponent. No blanks, no "inf"/"nan", no thousands separators. Nothing is trimmed.
bool TryParseStrictDouble(const QString& s, double& out);
// Strict whole number: optional sign and digits only; fails on overflow of 32 bits.
bool TryParseStrictInt(const QString& s, int& out);

// The sign a quantity may take. A value of the wrong sign is refused with the field's own input
// message, like a text that is no number. Lengths, flows, diameters, roughness, coefficients and
// densities are Positive, or NotNegative where 0 means something (a pipe of no length, a smooth
// wall); temperatures and levels say Any. Every numeric input declares one (a test walks the
// registered calculators); Undeclared reads like Any.
enum class TSign { Undeclared, Any, Positive, NotNegative };

bool SignAllows(TSign sign, double x);
// No quantity these forms take comes near 1e15 or, when not 0, below 1e-12; a typed number
// beyond them only drives a routine into overflow or a division by an underflowed zero, so it
// gets the field's own message rather than the generic guard's.
bool TypedMagnitudeSensible(double x);

// What a typed number must be to be read at all: its sign, the smallest value above 0 that makes
// sense, and whether it is a whole number.
struct TNumberRule {
  TSign sign = TSign::Any;
  double atLeast = 0;
  bool whole = false;
};
// The one reader of a number a user typed, wherever it was typed (an edit, an editable combo, a
// grid cell, a side panel, an editor's field, the options page): blanks at both ends are
// trimmed, the full-width digits an input method types count as digits, and the rest must be a
// strict decimal in the C locale of the rule's sign, of a sensible magnitude and at least the
// rule's smallest value. Nothing is dropped: "-5" is never 5, "1e-320" never 320. Returns false
// and leaves `out` alone when the text is refused.
bool ReadTypedNumber(const QString& text, const TNumberRule& rule, double& out);
// The text ReadTypedNumber reads, for a list cell or a book that keeps the number as typed:
// trimmed, the full-width characters as ASCII, and a zero without its minus sign.
QString TypedNumberText(const QString& text);

// Reads a Boolean written as text: a whole or decimal number (0 is false, anything else true),
// "true"/"false" in any case, or "是"/"否"; blanks around the text are ignored. Returns false and
// leaves `out` alone when the text is none of these.
bool TryStrToBool(const QString& s, bool& out);
bool StrToBoolDef(const QString& s, bool def);

// "%g" with 15 significant digits in the C locale (exponent written as "e").
QString FormatG15(double x);
// The short number text: "%g" with 15 significant digits, or, when that has an exponent,
// the fixed form with up to 15 decimals and no trailing zeros (1E-7 -> "0.0000001").
QString FloatToShortStr(double x);
// The same text as Latin-1 characters, without building a QString: in `buf` when "%g" has no
// exponent (the usual case), else in `spill`.
std::string_view FloatToShortChars(double x, char (&buf)[32], std::string& spill);
// Fixed notation with exactly `decimals` decimals, C locale, no thousands separators.
QString FormatFixed(double x, int decimals);

// Raised for faults the formula routines must report rather than compute on.
class TCalcError : public std::runtime_error {
 public:
  explicit TCalcError(const QString& msg) : std::runtime_error(msg.toStdString()) {}
  QString text() const { return QString::fromStdString(what()); }
};

// Floating-point faults are errors. Runs `routine` (which returns an error text, empty on
// success) with the floating-point flags cleared; a division by zero, an invalid operation or
// an overflow raised meanwhile turns a successful result into an error text. Exceptions are
// returned as prefix + message. The caller's floating-point flags are as they were afterwards, so
// a guarded library operation inside a guarded routine hides neither side's faults.
QString RunFloatGuarded(const std::function<QString()>& routine, const QString& exceptionPrefix = "出错：");
// Error text for the floating-point flags now raised, or empty (the flags are left alone).
QString FloatFaultText();
// Clears the floating-point fault flags.
void ClearFloatFaults();
// Throws TCalcError when x is not finite, so an iterative search stops at the first bad step. The
// message names the floating-point fault raised meanwhile ("除数为零"), else "无效的浮点运算" for
// a NaN and "浮点溢出" for an infinity.
double CheckFinite(double x);
// The smallest whole number not below x, where a quotient that equals a whole number to 12
// significant digits counts as that number (1.1/100*1000 is 11.000000000000002, and stays 11).
// Throws like CheckFinite when x is not finite, so no infinity reaches an integer conversion.
double CeilWhole(double x);
