#pragma once
// What the engine takes from the user's options: how many decimals a book prints, the main
// pressure unit, whether a book shows every value, the pressure conversion factors, and where
// the data file is. The engine declares this value and reads nothing from the settings layer:
// the options store is a TEngineOptions and hands itself to the engine while it lives, so every
// change of an option, however it is made, is the change the engine sees. Without a store the
// engine reads the defaults below.

#include <QString>

// The data file beside the program: where the engine looks until told otherwise.
QString DefaultDataFilePath();

struct TEngineOptions {
  int DecimalDigits = 2;
  QString PressureMainUnit = QStringLiteral("MPa");
  bool ShowAllVariant = false;
  double Mpa2Shuizhu = 101.972;
  double Mpa2PSI = 145.0377439;
  double Mpa2Kgfcm2 = 10.1971621;
  QString Path_DB = DefaultDataFilePath();
};

// The options the engine works with now.
const TEngineOptions& EngineOptions();
// For the options store: the value the engine reads from now on (nullptr: the defaults again).
// The value must outlive its use, or be taken back with nullptr first.
void SetEngineOptions(const TEngineOptions* value);
