#pragma once
// The program's ini files, held in memory: UTF-8 text, section and key names compared without
// regard to case, sections and keys kept in the order they were read or added. Saving replaces
// the file atomically, owner-only by default.

#include <QDate>
#include <QDateTime>
#include <QFileDevice>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QFile;

class TIniFile {
 public:
  // Loads the file when it exists (a missing file is an empty ini); see LoadError(). With no file
  // name the ini lives in memory only (a text parsed to be read): it is never written anywhere.
  explicit TIniFile(const QString& fileName);
  // Saves when something was written and not yet saved (errors are ignored here); an ini in
  // memory only is not saved.
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  const QString& FileName() const { return m_fileName; }
  // Re-reads the file, dropping what is in memory. Returns the error text, empty on success.
  QString Reload();
  // The error of the last load, empty when the file was read (or did not exist). A file that
  // could not be read is never overwritten: UpdateFile() refuses and returns this error.
  const QString& LoadError() const { return m_loadError; }
  // Saves this program's changes. Another program of the same user may have saved the file since
  // it was read: under the lock beside the file (WithFileLock), the file is read as it is now and
  // every change made here since the last load or save is made again on it, so what the other
  // program saved stays; memory then holds what was written. A file that is not there is written
  // from what was last read or saved, with the changes made again on it. A save that fails keeps
  // the changes for the next one. Returns the error text, empty on success. An ini in memory only
  // is never saved: it returns an error text and writes nothing.
  QString UpdateFile();
  bool Modified() const { return m_modified; }
  // A change that would make the text pass maxBytes (as UTF-8) and grow it is refused: it is
  // dropped, memory goes on without it, and the save returns `message` once the other changes
  // are saved (a change that shrinks the text, or leaves it as large, is never refused, so a file
  // already too large can still be made smaller). 0: no limit.
  void SetSizeLimit(qint64 maxBytes, const QString& message) {
    m_maxBytes = maxBytes;
    m_tooLarge = message;
  }
  // Makes a change in memory and keeps it to be made again on the file as a later save finds it
  // on disk (every Write*, DeleteKey, EraseSection, Clear and SetText is one). A change must give
  // the same result when it is made twice.
  void Change(const std::function<void(TIniFile&)>& change);
  // Permissions given to the file on every save (default: read and write for the owner only).
  void SetFilePermissions(QFileDevice::Permissions p) { m_permissions = p; }

  // The whole ini as text (the form it is saved in), and replacing it from a text.
  QString Text() const;
  void SetText(const QString& text);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  QStringList ReadSections() const;
  QStringList ReadSection(const QString& section) const;  // key names in order
  // The section's keys with their values as stored, in order (each key once, as read: its first
  // line), and replacing them all at once (a value WriteString would refuse refuses the whole):
  // both take time in proportion to the section, where a read or write per key takes its square.
  QList<QPair<QString, QString>> ReadSectionValues(const QString& section) const;
  bool WriteSectionValues(const QString& section, const QList<QPair<QString, QString>>& values);

  // The value as stored (nothing trimmed); def when the key is absent.
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // Typed reads: blanks around the value are ignored, the number must be strict C-locale text
  // (and, for floats, finite); anything else gives def.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  double ReadFloat(const QString& section, const QString& key, double def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  QDate ReadDate(const QString& section, const QString& key, const QDate& def) const;  // yyyy-MM-dd
  QDateTime ReadDateTime(const QString& section, const QString& key,
                         const QDateTime& def) const;  // yyyy-MM-dd hh:mm:ss

  // Writes into memory (creating the section or key at the end when absent). A value holding a
  // line break cannot live on one line, and no other control character (a NUL, an escape) is
  // ever written into a settings file: such a value is refused (false) and nothing changes.
  bool WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteFloat(const QString& section, const QString& key, double value);  // shortest exact text
  void WriteBool(const QString& section, const QString& key, bool value);     // "1" / "0"
  void WriteDate(const QString& section, const QString& key, const QDate& value);
  void WriteDateTime(const QString& section, const QString& key, const QDateTime& value);

  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);
  void Clear();

  // Number texts as the ini files hold them.
  static QString FloatText(double value);
  static QString DateTimeText(const QDateTime& value);

 private:
  struct Line {
    bool isKey = false;
    QString key;    // isKey
    QString value;  // isKey
    QString raw;    // !isKey: a comment or other line kept as it was
  };
  struct Section {
    QString name;
    bool headerless = false;  // lines before the first section header
    QList<Line> lines;
  };
  Section* FindSection(const QString& name);
  const Section* FindSection(const QString& name) const;
  const Line* FindKey(const QString& section, const QString& key) const;
  void Parse(const QString& text);
  bool PutString(const QString& section, const QString& key, const QString& value);

  QString m_fileName;
  QList<Section> m_base;                            // the file as last read or saved
  QList<std::function<void(TIniFile&)>> m_changes;  // made since the last load or save
  bool m_applying = false;                          // inside a change: what it writes is part of it
  qint64 m_maxBytes = 0;
  QString m_tooLarge;
  QString m_loadError;
  QList<Section> m_sections;
  bool m_modified = false;
  QFileDevice::Permissions m_permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
};

// Helpers shared with the run-once file: read a UTF-8 text file (a leading byte-order mark is
// dropped) and replace a file atomically with owner-only permissions. Both return the error text.
// A file that is not clean UTF-8 text (a malformed sequence or a NUL) is an error too, so that it
// is never saved back with its damage replaced.
// Only a regular file (or a link to one) is read; anything else in its place (a FIFO, a device,
// a folder, a link that points nowhere) is an error, never opened.
QString ReadUtf8File(const QString& fileName, QString& text);
// Opens a regular file (or a link to one) for reading into f, without blocking: anything else in
// its place is an error, never waited on. Returns the error text.
QString OpenRegularFile(const QString& fileName, QFile& f);
// The error text for a path that is not a regular file (or a link to one); empty when it is.
QString NotRegularFileError(const QString& fileName);
// Whether anything stands at the path, a link that points nowhere included.
bool PathTaken(const QString& fileName);
// Decodes bytes that must be clean UTF-8 text (a leading byte-order mark is dropped); false, and
// text unchanged, when they are not.
bool DecodeUtf8Text(QByteArray bytes, QString& text);
// The error text of a file that is not clean UTF-8 text.
QString NotTextError(const QString& fileName);
// Permissions as set on disk: Qt also reports the current user's rights, which mirror one of the
// owner/group/other sets and are left out here.
inline QFileDevice::Permissions WithoutUserBits(QFileDevice::Permissions p) {
  return p & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}
// Moves a file or folder that cannot serve out of the way under its name with `infix`, the date
// and time appended (and a number when that name is taken too). Returns the new path, empty on
// failure: nothing that cannot be read is ever written over or deleted.
QString SetAsidePath(const QString& path, const QString& infix = QStringLiteral("."));
// Runs `save` while holding the lock file beside fileName (fileName + ".lock"), so that two
// programs of one user never read and replace the file at the same moment. A lock another
// program holds is waited for a few seconds (one left by a program that died is taken over).
// A lock that can never be taken (a folder, a FIFO or anything else that is no regular file, a
// file this user may not read, a link that points nowhere) is not waited for: the error names the
// lock file and the system's reason. Under the lock, the temporary files a killed save left
// beside the file are removed. Where no lock file can be made at all (a folder that takes no
// file), `save` runs without it and meets the same cause itself. Returns the error text of `save`
// or of the lock.
QString WithFileLock(const QString& fileName, const std::function<QString()>& save);
// The one writer of every file the program keeps: the bytes go to a temporary file beside it
// ("<name>.mervox-save-" and six random letters or digits, a name only this writer makes), every
// byte checked as written, and the file is replaced only once they are all there and on the disk.
// A full disk or a file-size limit gives its reason (the signal a write past the limit raises
// would end the program: it is ignored unless the program handles it). A link is followed: the
// file it points to is replaced. Returns the error text, empty on success.
QString WriteFileAtomic(const QString& fileName, const QByteArray& bytes,
                        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner);
