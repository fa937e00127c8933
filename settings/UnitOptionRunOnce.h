#pragma once
// Once-only flags, kept per program version in a plain name=value file ("-1" true, "0" false)
// in the user's data folder, so every new version starts with fresh flags.

#include <QString>

// The flag's value; false when the file or the name is missing or cannot be read.
bool ReadRunOnce(const QString& Name);
// Adds or replaces the flag and saves the file; a file that cannot be written is ignored.
void WriteRunOnce(const QString& Name, bool Value);

// The same on an explicit file (the two above use the options store's run-once file).
bool ReadRunOnceFile(const QString& fileName, const QString& Name);
void WriteRunOnceFile(const QString& fileName, const QString& Name, bool Value);
