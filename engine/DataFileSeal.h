#pragma once
// The seal of the data file: the builder appends a SHA-256 digest of the finished file's bytes
// behind a fixed marker, and the program checks it before it opens the file, so a flipped bit, a
// zeroed page or a file cut short is refused before any number is read from it. SQLite reads
// only the pages its header counts and never looks at the bytes behind them; the seal works the
// same for a plain and for an encrypted file.
//
// Every data file the program opens is sealed by this one routine: the data-file builder's and
// the test fixtures' alike.

#include <QByteArray>
#include <QString>

// Appends the seal to the finished file at `path` (closed by every writer). Returns the error
// text, empty on success.
QString SealDataFile(const QString& path);

// Whether `bytes` (a whole file) end with a seal that matches the bytes before it.
bool DataFileBytesSealed(const QByteArray& bytes);
// Whether the file at `path` can be read whole and carries a matching seal.
bool DataFileSealed(const QString& path);
// Why the data file at `path` cannot serve, empty when it can be read whole and carries a
// matching seal. Nothing there (or a link that points nowhere): "数据库错误：找不到数据文件“…”，
// 请重新安装". Not a regular file (a folder, a device, a FIFO, which is never waited on) or a
// seal missing or not matching: DataFileDamagedMessage(). A file this user may not read: "数据库
// 错误：无法读取数据文件“…”：" and the system's reason (reinstalling is no cure for that).
QString DataFileProblem(const QString& path);

// The message for a data file whose seal is missing or does not match.
QString DataFileDamagedMessage();
