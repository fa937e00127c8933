#pragma once
// Once-only flags, kept per program version in a plain name=value file ("-1" true, "0" false)
// in the user's data folder, so every new version starts with fresh flags.

#include <QString>

// The flag's value; false when the file or the name is missing or cannot be read.
bool ReadRunOnce(const QString& Name);
// Adds or replaces the flag and saves the file. A file that cannot be read (or is not clean
// UTF-8 text) is left as it is; the error text, saying nothing was stored, is returned then, and
// also when the file cannot be written. Empty on success.
QString WriteRunOnce(const QString& Name, bool Value);

// The same on an explicit file (the two above use the options store's run-once file).
bool ReadRunOnceFile(const QString& fileName, const QString& Name);
QString WriteRunOnceFile(const QString& fileName, const QString& Name, bool Value);
