#pragma once
// Forms that check their fields in another order than they show them refuse them with pre-input
// checks, added in the checking order; the declared rows then read the same fields again.

#include "Semantics.h"

#include <QLineEdit>

// Whether the edit's trimmed text is a number as the calculation road reads it.
inline bool ParsesAsNumber(const QLineEdit* edit) {
  double x = 0;
  return edit && ReadTypedNumber(edit->text(), {}, x);
}
