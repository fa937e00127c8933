#include "UnitOptionRunOnce.h"

#include "IniFile.h"
#include "Semantics.h"
#include "UnitCommonFunc.h"
#include "UnitOptionFunc.h"

#include <QStringList>

namespace {
// The file's lines; an empty list when it does not exist. Returns the error text when it
// cannot be read.
QString LoadLines(const QString& fileName, QStringList& lines) {
  lines.clear();
  if (!PathTaken(fileName)) return QString();
  QString text;
  if (const QString err = ReadUtf8File(fileName, text); !err.isEmpty()) return err;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines = text.split(QLatin1Char('\n'));
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return QString();
}

QString NotStored(const QString& err) { return err + QStringLiteral("，设置未保存。"); }

// Index of the first line naming `name` (names compare without regard to case), or -1.
qsizetype FindName(const QStringList& lines, const QString& name) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
    if (eq >= 0 && lines[i].left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}
}  // namespace

bool ReadRunOnceFile(const QString& fileName, const QString& Name) {
  QStringList lines;
  if (fileName.isEmpty() || !LoadLines(fileName, lines).isEmpty()) return false;
  const qsizetype i = FindName(lines, Name);
  if (i < 0) return false;
  return StrToBoolDef(lines[i].mid(lines[i].indexOf(QLatin1Char('=')) + 1), false);
}

QString WriteRunOnceFile(const QString& fileName, const QString& Name, bool Value) {
  if (fileName.isEmpty()) return QString();  // no data folder: nothing is kept anywhere
  // Read and replaced under the lock: a flag another program set meanwhile stays.
  const QString err = WithFileLock(fileName, [&]() -> QString {
    QStringList lines;
    // Never overwrite what could not be read.
    if (QString readErr = LoadLines(fileName, lines); !readErr.isEmpty()) return readErr;
    const QString value = Value ? QStringLiteral("-1") : QStringLiteral("0");
    const qsizetype i = FindName(lines, Name);
    if (i >= 0) {
      lines[i] = lines[i].left(lines[i].indexOf(QLatin1Char('=')) + 1) + value;  // the stored name's spelling stays
    } else {
      lines << Name + QLatin1Char('=') + value;
    }
    return WriteFileAtomic(fileName, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  });
  return err.isEmpty() ? err : NotStored(err);
}

bool ReadRunOnce(const QString& Name) { return ReadRunOnceFile(GetOptionFunc()->Path_RunOnceFile, Name); }

QString WriteRunOnce(const QString& Name, bool Value) {
  return WriteRunOnceFile(GetOptionFunc()->Path_RunOnceFile, Name, Value);
}
