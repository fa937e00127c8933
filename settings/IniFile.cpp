#include "IniFile.h"

#include "Semantics.h"
#include "UnitCommonFunc.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSet>
#include <QStringDecoder>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool DecodeUtf8Text(QByteArray bytes, QString& text) {
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString decoded = decoder(bytes);
  // A damaged file must not come back as replacement characters: saved again, its bytes would
  // be lost for good (and every bad byte would grow to three).
  if (decoder.hasError() || decoded.contains(QChar(0))) return false;
  text = std::move(decoded);
  return true;
}

QString NotTextError(const QString& fileName) {
  return QStringLiteral("文件“%1”不是有效的UTF-8文本").arg(QDir::toNativeSeparators(fileName));
}

QString NotRegularFileError(const QString& fileName) {
  const QFileInfo fi(fileName);
  // Only a regular file (or a link to one) is read: a FIFO would hold the reader for ever, a
  // device or socket is no settings file, and a link that points nowhere would send the next
  // save to a folder that does not exist.
  if (fi.isFile()) return QString();
  return QStringLiteral("文件“%1”不是普通文件").arg(QDir::toNativeSeparators(fileName));
}

bool PathTaken(const QString& fileName) {
  const QFileInfo fi(fileName);
  return fi.exists() || fi.isSymLink();
}

QString OpenRegularFile(const QString& fileName, QFile& f) {
  if (const QString err = NotRegularFileError(fileName); !err.isEmpty()) return err;
  const auto cannotRead = [&](const QString& reason) {
    return QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), reason);
  };
  // Without blocking, and judged by what was opened: a FIFO put in the file's place after the
  // look above must not hold the window for ever.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return cannotRead(qt_error_string(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return QStringLiteral("文件“%1”不是普通文件").arg(QDir::toNativeSeparators(fileName));
  }
  if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return cannotRead(f.errorString());
  }
  return QString();
}

QString ReadUtf8File(const QString& fileName, QString& text) {
  QFile f;
  if (const QString err = OpenRegularFile(fileName, f); !err.isEmpty()) return err;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    return QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(fileName), f.errorString());
  }
  if (!DecodeUtf8Text(bytes, text)) return NotTextError(fileName);
  return QString();
}

namespace {
// What a save of ours names its temporary file: "<name>" + this + six random letters or digits.
// No one else makes such a name, so a file of it left beside a saved file is ours to remove.
const QString kTemporaryInfix = QStringLiteral(".mervox-save-");

// The file a save replaces: the one a link points to (the link stays), else the path itself.
QString SaveTarget(const QString& fileName) {
  const QFileInfo fi(fileName);
  return fi.isSymLink() ? fi.symLinkTarget() : fileName;
}

mode_t ModeOf(QFileDevice::Permissions p) {
  mode_t m = 0;
  const struct {
    QFileDevice::Permission qt;
    mode_t bit;
  } bits[] = {{QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
              {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
              {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
  for (const auto& b : bits)
    if (p.testFlag(b.qt)) m |= b.bit;
  return m;
}

// A write past the file-size limit raises SIGXFSZ, which ends the program unless it is handled or
// ignored. Ignored, the write fails with EFBIG instead, and the save gives that reason like a full
// disk. A handler the program set stays.
void LetAFileSizeLimitFailTheWrite() {
  struct sigaction now {};
  if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
}
}  // namespace

QString WriteFileAtomic(const QString& fileName, const QByteArray& bytes, QFileDevice::Permissions permissions) {
  const QString shown = QDir::toNativeSeparators(fileName);
  const auto cannotSave = [&](int err) {
    return QStringLiteral("无法保存文件“%1”：%2").arg(shown, qt_error_string(err));
  };
  if (fileName.isEmpty()) return QStringLiteral("无法保存：没有文件名");
  LetAFileSizeLimitFailTheWrite();
  const QString target = SaveTarget(fileName);
  const mode_t mode = ModeOf(permissions);
  // Made anew (never opened if something stands there), with the final permissions before any
  // byte is written, so a secret is never readable by others, not even for a moment.
  QByteArray temp;
  int fd = -1;
  for (int tries = 0; fd < 0; ++tries) {
    QString name = target + kTemporaryInfix;
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 6; ++i) name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(62)]);
    temp = QFile::encodeName(name);
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0 && (errno != EEXIST || tries >= 16)) return cannotSave(errno);
  }
  const auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.constData());
    return cannotSave(err);
  };
  // The umask may have taken bits away.
  if (::fchmod(fd, mode) != 0) return fail(errno);
  // Writing on after a short count either finishes the bytes or brings the reason.
  for (qint64 done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) return fail(ENOSPC);
    done += n;
  }
  // On the disk before it takes the file's name: a crash then leaves the old file or the new one.
  if (::fdatasync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return cannotSave(err);
  }
  if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) {
    const int err = errno;
    ::unlink(temp.constData());
    return cannotSave(err);
  }
  return QString();
}

namespace {
// Why the lock file at `lockPath` can never be taken, or empty when it may be (nothing there, or
// a regular file this user may read). The lock's own code opens a file standing there to learn
// its holder, or to remove it once its holder has died: on a FIFO that open waits for ever, and a
// folder or a file this user may not open would only be waited for, as if another program were
// saving. Here nothing but a regular file is opened, and that without blocking.
QString LockPathError(const QString& lockPath) {
  const QByteArray path = QFile::encodeName(lockPath);
  const auto cannotUse = [&](const QString& reason) {
    return QStringLiteral("无法使用锁文件“%1”：%2").arg(QDir::toNativeSeparators(lockPath), reason);
  };
  const QString notRegular = QStringLiteral("不是普通文件");
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return errno == ENOENT ? QString() : cannotUse(qt_error_string(errno));
  // A link is judged by what it points to (a link that points nowhere gives its reason).
  if (S_ISLNK(st.st_mode) && ::stat(path.constData(), &st) != 0) return cannotUse(qt_error_string(errno));
  if (S_ISDIR(st.st_mode)) return cannotUse(qt_error_string(EISDIR));
  if (!S_ISREG(st.st_mode)) return cannotUse(notRegular);
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return cannotUse(qt_error_string(errno));
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular ? QString() : cannotUse(notRegular);
}

// A save killed between writing its temporary file and renaming it leaves that file behind. Every
// save of these files runs under their lock, so while it is held no temporary of ours beside the
// file belongs to a live save: each one left is removed. Nothing else is, whatever its name.
void RemoveLeftTemporaries(const QString& fileName) {
  const QFileInfo fi(SaveTarget(fileName));
  const QRegularExpression left(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(fi.fileName() + kTemporaryInfix) + QStringLiteral("[A-Za-z0-9]{6}")));
  const QDir dir = fi.absoluteDir();
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    if (left.match(name).hasMatch()) QFile::remove(dir.filePath(name));
  }
}
}  // namespace

QString WithFileLock(const QString& fileName, const std::function<QString()>& save) {
  // No name, no file to share (an ini parsed in memory only): nothing to lock.
  if (fileName.isEmpty()) return save();
  const QString lockPath = fileName + QStringLiteral(".lock");
  QLockFile lock(lockPath);
  // A save takes milliseconds; a lock held longer than this belongs to a program that hangs.
  const QDeadlineTimer deadline(5000);
  for (;;) {
    // Looked at before every try: the lock may be replaced while it is waited for.
    if (const QString err = LockPathError(lockPath); !err.isEmpty()) return err;
    if (lock.tryLock(0)) {
      RemoveLeftTemporaries(fileName);
      return save();
    }
    // No lock file could be made: the folder takes no file (read-only, full), and the save itself
    // fails there with the reason the user needs.
    if (lock.error() != QLockFile::LockFailedError) return save();
    if (deadline.hasExpired()) {
      return QStringLiteral("文件“%1”正被另一个程序保存，请稍后再试").arg(QDir::toNativeSeparators(fileName));
    }
    QThread::msleep(20);
  }
}

QString SetAsidePath(const QString& path, const QString& infix) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString target = path + infix + stamp;
  for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n) {
    if (n > 99) return QString();
    target = path + infix + stamp + QLatin1Char('-') + QString::number(n);
  }
  return QDir().rename(path, target) ? target : QString();
}

TIniFile::TIniFile(const QString& fileName) : m_fileName(fileName) { Reload(); }

TIniFile::~TIniFile() {
  if (m_modified && !m_fileName.isEmpty()) UpdateFile();
}

QString TIniFile::Reload() {
  m_sections.clear();
  m_base.clear();
  m_changes.clear();
  m_modified = false;
  m_loadError.clear();
  if (m_fileName.isEmpty() || !PathTaken(m_fileName)) return QString();
  QString text;
  m_loadError = ReadUtf8File(m_fileName, text);
  if (m_loadError.isEmpty()) Parse(text);
  m_base = m_sections;
  return m_loadError;
}

void TIniFile::Parse(const QString& text) {
  m_sections.clear();
  Section* cur = nullptr;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString t = TrimWs(line);
    if (t.isEmpty()) continue;
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
      const QString name = TrimWs(t.mid(1, t.size() - 2));
      cur = FindSection(name);
      if (!cur) {
        m_sections.append(Section{name, false, {}});
        cur = &m_sections.last();
      }
      continue;
    }
    if (!cur) {  // lines before the first header: kept, never read as keys
      m_sections.append(Section{QString(), true, {}});
      cur = &m_sections.last();
    }
    Line l;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (!cur->headerless && eq >= 0 && !t.startsWith(QLatin1Char(';'))) {
      l.isKey = true;
      l.key = TrimWs(line.left(eq));
      l.value = line.mid(eq + 1);
    } else {
      l.raw = line;
    }
    cur->lines.append(l);
  }
}

QString TIniFile::Text() const {
  QString out;
  for (const Section& s : m_sections) {
    if (!s.headerless) out += QLatin1Char('[') + s.name + QLatin1String("]\n");
    for (const Line& l : s.lines) {
      out += l.isKey ? l.key + QLatin1Char('=') + l.value : l.raw;
      out += QLatin1Char('\n');
    }
    out += QLatin1Char('\n');
  }
  return out;
}

void TIniFile::SetText(const QString& text) {
  Change([text](TIniFile& f) { f.Parse(text); });
}

void TIniFile::Change(const std::function<void(TIniFile&)>& change) {
  // A change made of other changes (a Write* inside it) is kept once, as the whole.
  if (m_applying) return change(*this);
  m_applying = true;
  change(*this);
  m_applying = false;
  m_changes << change;
  m_modified = true;
}

QString TIniFile::UpdateFile() {
  // A text parsed to be read has no file of its own, and a save would write into some other place.
  if (m_fileName.isEmpty()) return QStringLiteral("无法保存：没有文件名");
  if (!m_loadError.isEmpty()) return m_loadError;
  return WithFileLock(m_fileName, [this]() -> QString {
    if (PathTaken(m_fileName)) {
      QString text;
      if (const QString err = ReadUtf8File(m_fileName, text); !err.isEmpty()) return err;
      Parse(text);
      m_base = m_sections;
    }
    m_sections = m_base;
    m_applying = true;
    for (const auto& change : m_changes) change(*this);
    QByteArray bytes = Text().toUtf8();
    bool refused = false;
    if (m_maxBytes > 0 && bytes.size() > m_maxBytes) {
      // Change by change: only what would make the file too large is dropped; every other change,
      // one that waited from an earlier save included, is still saved.
      m_sections = m_base;
      qint64 size = Text().toUtf8().size();
      for (qsizetype i = 0; i < m_changes.size();) {
        const QList<Section> before = m_sections;
        m_changes[i](*this);
        const qint64 after = Text().toUtf8().size();
        if (after > m_maxBytes && after > size) {
          m_sections = before;
          m_changes.removeAt(i);
          refused = true;
        } else {
          size = after;
          ++i;
        }
      }
      bytes = Text().toUtf8();
    }
    m_applying = false;
    if (refused && m_changes.isEmpty()) {
      m_modified = false;
      return m_tooLarge;
    }
    const QString err = WriteFileAtomic(m_fileName, bytes, m_permissions);
    if (err.isEmpty()) {
      m_base = m_sections;
      m_changes.clear();
      m_modified = false;
    }
    if (refused) return err.isEmpty() ? m_tooLarge : m_tooLarge + QLatin1Char('\n') + err;
    return err;
  });
}

TIniFile::Section* TIniFile::FindSection(const QString& name) {
  for (Section& s : m_sections) {
    if (!s.headerless && s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  }
  return nullptr;
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const {
  return const_cast<TIniFile*>(this)->FindSection(name);
}

const TIniFile::Line* TIniFile::FindKey(const QString& section, const QString& key) const {
  const Section* s = FindSection(section);
  if (!s) return nullptr;
  for (const Line& l : s->lines) {
    if (l.isKey && l.key.compare(key, Qt::CaseInsensitive) == 0) return &l;
  }
  return nullptr;
}

bool TIniFile::SectionExists(const QString& section) const { return FindSection(section) != nullptr; }
bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  return FindKey(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const {
  QStringList r;
  for (const Section& s : m_sections) {
    if (!s.headerless) r << s.name;
  }
  return r;
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList r;
  if (const Section* s = FindSection(section)) {
    for (const Line& l : s->lines) {
      if (l.isKey) r << l.key;
    }
  }
  return r;
}

QList<QPair<QString, QString>> TIniFile::ReadSectionValues(const QString& section) const {
  QList<QPair<QString, QString>> r;
  const Section* s = FindSection(section);
  if (!s) return r;
  QSet<QString> seen;
  for (const Line& l : s->lines) {
    if (l.isKey && !seen.contains(l.key.toLower())) {
      seen.insert(l.key.toLower());
      r.append({l.key, l.value});
    }
  }
  return r;
}

bool TIniFile::WriteSectionValues(const QString& section, const QList<QPair<QString, QString>>& values) {
  for (const auto& kv : values)
    if (HasControlChars(kv.second)) return false;
  Change([section, values](TIniFile& f) {
    Section* s = f.FindSection(section);
    if (!s) {
      f.m_sections.append(Section{section, false, {}});
      s = &f.m_sections.last();
    }
    QList<Line> lines;
    for (const Line& l : s->lines)
      if (!l.isKey) lines.append(l);
    for (const auto& kv : values) lines.append(Line{true, kv.first, kv.second, QString()});
    s->lines = lines;
  });
  return true;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Line* l = FindKey(section, key);
  return l ? l->value : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const Line* l = FindKey(section, key);
  int v = 0;
  return l && TryParseStrictInt(TrimWs(l->value), v) ? v : def;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const {
  const Line* l = FindKey(section, key);
  double v = 0;
  return l && TryParseStrictDouble(TrimWs(l->value), v) && std::isfinite(v) ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  const Line* l = FindKey(section, key);
  return l ? StrToBoolDef(l->value, def) : def;
}

QDate TIniFile::ReadDate(const QString& section, const QString& key, const QDate& def) const {
  const Line* l = FindKey(section, key);
  if (!l) return def;
  const QDate d = QDate::fromString(TrimWs(l->value), QStringLiteral("yyyy-MM-dd"));
  return d.isValid() ? d : def;
}

QDateTime TIniFile::ReadDateTime(const QString& section, const QString& key, const QDateTime& def) const {
  const Line* l = FindKey(section, key);
  if (!l) return def;
  const QString t = TrimWs(l->value);
  QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  if (!d.isValid()) {
    const QDate day = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (day.isValid()) d = day.startOfDay();
  }
  return d.isValid() ? d : def;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  if (HasControlChars(value)) return false;
  Change([section, key, value](TIniFile& f) { f.PutString(section, key, value); });
  return true;
}

bool TIniFile::PutString(const QString& section, const QString& key, const QString& value) {
  Section* s = FindSection(section);
  if (!s) {
    m_sections.append(Section{section, false, {}});
    s = &m_sections.last();
  }
  for (Line& l : s->lines) {
    if (l.isKey && l.key.compare(key, Qt::CaseInsensitive) == 0) {
      l.value = value;
      return true;
    }
  }
  Line l;
  l.isKey = true;
  l.key = key;
  l.value = value;
  s->lines.append(l);
  return true;
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

QString TIniFile::FloatText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

void TIniFile::WriteFloat(const QString& section, const QString& key, double value) {
  WriteString(section, key, FloatText(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteDate(const QString& section, const QString& key, const QDate& value) {
  WriteString(section, key, value.toString(QStringLiteral("yyyy-MM-dd")));
}

QString TIniFile::DateTimeText(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

void TIniFile::WriteDateTime(const QString& section, const QString& key, const QDateTime& value) {
  WriteString(section, key, DateTimeText(value));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  Change([section, key](TIniFile& f) {
    Section* s = f.FindSection(section);
    if (!s) return;
    for (qsizetype i = 0; i < s->lines.size(); ++i) {
      if (s->lines[i].isKey && s->lines[i].key.compare(key, Qt::CaseInsensitive) == 0) {
        s->lines.removeAt(i);
        return;
      }
    }
  });
}

void TIniFile::EraseSection(const QString& section) {
  Change([section](TIniFile& f) {
    for (qsizetype i = 0; i < f.m_sections.size(); ++i) {
      if (!f.m_sections[i].headerless && f.m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0) {
        f.m_sections.removeAt(i);
        return;
      }
    }
  });
}

void TIniFile::Clear() {
  Change([](TIniFile& f) { f.m_sections.clear(); });
}
