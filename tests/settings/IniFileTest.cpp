#include "IniFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include <sys/resource.h>

namespace {
using mervoxtest::FileMode;
using mervoxtest::ReadBytes;
using mervoxtest::WriteBytes;
}  // namespace

TEST(IniFile, NamesIgnoreCaseAndOrderIsKept) {
  const QString path = QDir(mervoxtest::MakeTempDir("ini_order")).filePath("a.ini");
  WriteBytes(path, "\xEF\xBB\xBF[Options]\r\nB=2\r\n; a comment\r\nA= x \r\n\r\n[user]\nlic=abc\n[options]\nC=3\n");
  TIniFile ini(path);
  ASSERT_EQ(ini.LoadError(), QString());
  EXPECT_EQ(ini.ReadSections(), QStringList({"Options", "user"}));  // "options" is the same section
  EXPECT_EQ(ini.ReadSection("OPTIONS"), QStringList({"B", "A", "C"}));
  EXPECT_EQ(ini.ReadString("options", "a", "d"), QStringLiteral(" x "));  // values as stored
  EXPECT_EQ(ini.ReadInteger("oPtIoNs", "c", 0), 3);
  EXPECT_EQ(ini.ReadString("USER", "LIC", ""), QStringLiteral("abc"));
  EXPECT_EQ(ini.ReadString("user", "missing", "dflt"), QStringLiteral("dflt"));

  ini.WriteString("options", "b", "20");    // replaces in place, keeps the stored spelling
  ini.WriteString("Options", "D", "中文");  // appended at the end of its section
  ASSERT_EQ(ini.UpdateFile(), QString());
  EXPECT_EQ(QString::fromUtf8(ReadBytes(path)),
            QStringLiteral("[Options]\nB=20\n; a comment\nA= x \nC=3\nD=中文\n\n[user]\nlic=abc\n\n"));
  EXPECT_EQ(FileMode(path), 0600);
}

TEST(IniFile, TypedReadsAreStrictAndFallBackToTheDefault) {
  TIniFile ini(QDir(mervoxtest::MakeTempDir("ini_typed")).filePath("t.ini"));
  struct Case {
    const char* text;
    double f;
    int i;
  };
  const Case cases[] = {
      {"101.972", 101.972, -7}, {" 12 ", 12, 12},
      {"1e3", 1000, -7},        {"1,5", -9, -7},
      {"inf", -9, -7},          {"nan", -9, -7},
      {"1e999", -9, -7},        {"", -9, -7},
      {"0x10", -9, -7},         {"99999999999", 99999999999.0, -7},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    ini.WriteString("s", "k", QString::fromLatin1(c.text));
    EXPECT_EQ(ini.ReadFloat("s", "k", -9), c.f) << c.text;
    EXPECT_EQ(ini.ReadInteger("s", "k", -7), c.i) << c.text;
  }
  ini.WriteString("s", "d", "2024-02-29");
  EXPECT_EQ(ini.ReadDate("s", "d", QDate()), QDate(2024, 2, 29));
  ini.WriteString("s", "d", "2023-02-29");
  EXPECT_FALSE(ini.ReadDate("s", "d", QDate()).isValid());
  ini.WriteString("s", "b", "-1");
  EXPECT_TRUE(ini.ReadBool("s", "b", false));
  ini.WriteString("s", "b", "abc");
  EXPECT_TRUE(ini.ReadBool("s", "b", true));
}

TEST(IniFile, FloatsAreWrittenAsTheShortestExactText) {
  struct Case {
    double v;
    const char* text;
  };
  const Case cases[] = {{101.972, "101.972"},
                        {145.0377439, "145.0377439"},
                        {9.80665, "9.80665"},
                        {0.1 + 0.2, "0.30000000000000004"},
                        {1e20, "1e+20"},
                        {-0.5, "-0.5"},
                        {25, "25"}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(TIniFile::FloatText(c.v), QString::fromLatin1(c.text));
    TIniFile ini(QString{});
    ini.WriteFloat("s", "k", c.v);
    EXPECT_EQ(ini.ReadFloat("s", "k", 0), c.v) << c.text;  // reads back bit for bit
  }
}

TEST(IniFile, LineBreaksAndOtherControlCharactersCannotEnterAValue) {
  TIniFile ini(QString{});
  ini.WriteString("s", "k", "old");
  const QString refused[] = {"a\nb",    "a\rb",  QStringLiteral("a") + QChar(0) + "b", "a\tb",
                             "\x1b[0m", "a\x7f", QStringLiteral("a") + QChar(0x85)};
  for (const QString& v : refused) {
    EXPECT_FALSE(ini.WriteString("s", "k", v)) << v.toStdString();
    EXPECT_EQ(ini.ReadString("s", "k", ""), QStringLiteral("old"));
  }
  // Everything printable goes in, wide characters and their signs too.
  for (const QString& v : {QStringLiteral("公式１。|$\"x\""), QStringLiteral("a b=c;d"), QStringLiteral("\u3000")}) {
    EXPECT_TRUE(ini.WriteString("s", "k", v));
    EXPECT_EQ(ini.ReadString("s", "k", ""), v);
  }
}

TEST(IniFile, AFileThatCouldNotBeReadIsNeverOverwritten) {
  // A folder in place of the file cannot be read (even by an all-powerful user).
  const QString path = QDir(mervoxtest::MakeTempDir("ini_unreadable")).filePath("x.ini");
  ASSERT_TRUE(QDir().mkpath(path));
  TIniFile ini(path);
  EXPECT_NE(ini.LoadError(), QString());
  ini.WriteString("s", "k", "v");
  EXPECT_EQ(ini.UpdateFile(), ini.LoadError());
  EXPECT_TRUE(QFileInfo(path).isDir());
}

// Bytes that are not clean UTF-8 text, each beside valid lines.
const struct {
  const char* what;
  QByteArray bytes;
} kNotText[] = {
    {"a lone continuation byte", QByteArray("[s]\nk=a\x80"
                                            "b\n")},
    {"a sequence cut short", QByteArray("[s]\nk=\xE6\xB0\n")},
    {"an overlong form", QByteArray("[s]\nk=\xC0\xAF\n")},
    {"a surrogate", QByteArray("[s]\nk=\xED\xA0\x80\n")},
    {"a byte that is never UTF-8", QByteArray("[s]\nk=\xFF\n")},
    {"a NUL", QByteArray("[s]\nk=a\0b\n", 10)},
};

TEST(IniFile, AFileThatIsNotCleanUtf8TextIsNeverRewritten) {
  const QString path = QDir(mervoxtest::MakeTempDir("ini_not_text")).filePath("x.ini");
  for (const auto& c : kNotText) {
    SCOPED_TRACE(c.what);
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.bytes);
    }
    {
      TIniFile ini(path);
      EXPECT_TRUE(ini.LoadError().contains(QStringLiteral("不是有效的UTF-8文本"))) << ini.LoadError().toStdString();
      EXPECT_EQ(ini.ReadString("s", "k", "default"), QStringLiteral("default"));  // works from defaults
      ini.WriteString("s", "k", "v");
      EXPECT_EQ(ini.UpdateFile(), ini.LoadError());
    }  // nor when it goes away with the change unsaved
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), c.bytes);
  }
}

TEST(IniFile, CleanUtf8TextWithAByteOrderMarkIsRead) {
  const QString path = QDir(mervoxtest::MakeTempDir("ini_bom")).filePath("x.ini");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xEF\xBB\xBF[s]\nk=\xE6\xB0\xB4\n");
  f.close();
  TIniFile ini(path);
  EXPECT_EQ(ini.LoadError(), QString());
  EXPECT_EQ(ini.ReadString("s", "k", ""), QStringLiteral("水"));
}

// Two programs hold the same file: each save writes only its own changes onto the file as the
// other left it, so nothing either saved is lost, a key written by hand meanwhile included.
TEST(IniFile, TwoHoldersOfOneFileKeepEachOthersSavedChanges) {
  const QString path = QDir(mervoxtest::MakeTempDir("ini_two_holders")).filePath("x.ini");
  WriteBytes(path, "[s]\nshared=0\ngone=1\n[old]\nk=1\n");
  TIniFile a(path), b(path);
  a.WriteString("s", "fromA", "a");
  ASSERT_EQ(a.UpdateFile(), QString());
  b.WriteString("s", "shared", "b");
  b.DeleteKey("s", "gone");
  ASSERT_EQ(b.UpdateFile(), QString());
  {  // by hand, while both still run
    TIniFile hand(path);
    hand.WriteString("hand", "k", "h");
    ASSERT_EQ(hand.UpdateFile(), QString());
  }
  a.EraseSection("old");
  a.WriteString("s", "shared", "a2");
  ASSERT_EQ(a.UpdateFile(), QString());
  b.WriteString("s", "fromB", "b");
  ASSERT_EQ(b.UpdateFile(), QString());
  // Each change in the order it was saved; memory holds what was written.
  const QByteArray expected = "[s]\nshared=a2\nfromA=a\nfromB=b\n\n[hand]\nk=h\n\n";
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(b.Text().toUtf8(), expected);
  EXPECT_FALSE(QFileInfo::exists(path + ".lock"));
}

// A save that would pass the size limit is refused with its message: the file stays and this
// holder's changes are dropped, memory back to the file; another holder's save is not touched.
TEST(IniFile, ASaveOverTheSizeLimitDropsOnlyThisHoldersChange) {
  const QString path = QDir(mervoxtest::MakeTempDir("ini_limit")).filePath("x.ini");
  WriteBytes(path, "[s]\nk=1\n");  // 8 bytes
  TIniFile a(path), b(path);
  a.SetSizeLimit(20, "too large");
  b.WriteString("s", "b", "2");  // "[s]\nk=1\nb=2\n\n": 13 bytes
  ASSERT_EQ(b.UpdateFile(), QString());
  a.WriteString("s", "long", "xyz");  // 13 + 9 = 22 bytes with b's line
  EXPECT_EQ(a.UpdateFile(), "too large");
  EXPECT_EQ(ReadBytes(path), "[s]\nk=1\nb=2\n\n");
  EXPECT_EQ(a.Text(), "[s]\nk=1\nb=2\n\n");
  EXPECT_FALSE(a.Modified());
}

// A lock that can never be taken is said at once, naming the lock file and the reason, and the
// save is not made: a FIFO is never opened (its open would wait for a writer for ever), a folder
// or a file this user may not read is not waited for as if another program were saving. Once the
// thing is gone, the next save takes the lock as usual. An all-powerful user reads any file, so
// the unreadable case takes the file-access rights of an ordinary user (nobody) when it runs as
// one; its folder lets everyone in for that.
TEST(IniFile, ALockThatCanNeverBeTakenIsSaidAtOnceWithItsPathAndReason) {
  QTemporaryDir tmp(QDir::temp().filePath(QStringLiteral("mervox-lock-XXXXXX")));
  ASSERT_TRUE(tmp.isValid());
  ASSERT_TRUE(QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777)));
  const QString file = QDir(tmp.path()).filePath(QStringLiteral("42_options.ini"));
  const QString lock = file + QStringLiteral(".lock");
  const QByteArray lockName = QFile::encodeName(lock);
  struct Case {
    const char* what;
    std::function<void()> make;
    QString reason;
    bool asNobody = false;
  };
  const Case cases[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(lockName.constData(), 0600), 0); }, QStringLiteral("不是普通文件")},
      {"folder", [&] { ASSERT_TRUE(QDir().mkdir(lock)); }, QString::fromLocal8Bit(strerror(EISDIR))},
      {"unreadable file",
       [&] {
         WriteBytes(lock, "4242\nmervox\nhost\n");
         ASSERT_TRUE(QFile::setPermissions(lock, QFileDevice::Permissions()));
       },
       QString::fromLocal8Bit(strerror(EACCES)), true},
      {"link to nowhere", [&] { ASSERT_EQ(symlink("gone", lockName.constData()), 0); },
       QString::fromLocal8Bit(strerror(ENOENT))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    int saves = 0;
    const auto save = [&saves] {
      ++saves;
      return QString();
    };
    const bool root = geteuid() == 0;
    if (c.asNobody && root) setfsuid(65534);
    const QString err = WithFileLock(file, save);
    if (c.asNobody && root) setfsuid(0);
    EXPECT_EQ(err, QStringLiteral("无法使用锁文件“%1”：%2").arg(lock, c.reason));
    EXPECT_EQ(saves, 0);
    // Gone, it holds nothing up.
    ASSERT_TRUE(QFileInfo(lock).isDir() ? QDir().rmdir(lock) : QFile::remove(lock));
    EXPECT_EQ(WithFileLock(file, save), QString());
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(PathTaken(lock));
  }
}

// The files beside `dir`'s entries that a save of ours made (their name holds ".mervox-save-").
QStringList OurTemporaries(const QDir& dir) {
  return dir.entryList({QStringLiteral("*.mervox-save-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

// A save killed between writing its temporary file and renaming it leaves that file beside the
// file (here a write past a file-size limit ends the child that saves). The next save of that
// file, holding its lock, removes every temporary of ours left beside it, and nothing else: a
// user's files of any name beside it stay, whatever letters or digits follow the file's name.
TEST(IniFile, OnlyTheTemporariesOurSavesLeftAreRemovedByTheNextSave) {
  const QDir dir(mervoxtest::MakeTempDir("ini_left_temporaries"));
  const QString path = dir.filePath("10001_options.ini");
  WriteBytes(path, "[Options]\nDecimalDigits=2\n");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, [](int) { _exit(3); });
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileAtomic(path, QByteArray(8192, 'x'));
        _exit(0);
      },
      testing::ExitedWithCode(3), "");
  const QStringList killed = OurTemporaries(dir);
  ASSERT_EQ(killed.size(), 1);
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^10001_options\\.ini\\.mervox-save-[A-Za-z0-9]{6}$"))
                  .match(killed[0])
                  .hasMatch())
      << killed[0].toStdString();
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {"10001_options.ini.mervox-save-qWeRtY", true},  // left by another killed save of ours
      {"10001_options.ini.backup", false},
      {"10001_options.ini.AbCdEf", false},
      {"10001_options.ini.202412", false},
      {"10001_options.ini.orig01", false},
      {"10001_options.ini.OLD123", false},
      {"10001_options.ini.20261218-093000", false},  // set aside
      {"10001_options.ini.mervox-save-AbCdE", false},
      {"10002_options.ini.mervox-save-AbCdEf", false},
      {"user.ini.mervox-save-AbCdEf", false},
  };
  for (const auto& f : files) WriteBytes(dir.filePath(f.name), "[Options]\nDecimalDigits=3\n");
  TIniFile ini(path);
  ini.WriteInteger("Options", "DecimalDigits", 4);
  ASSERT_EQ(ini.UpdateFile(), QString());
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(killed[0])));
  for (const auto& f : files) EXPECT_EQ(QFileInfo::exists(dir.filePath(f.name)), !f.removed) << f.name;
  EXPECT_EQ(ReadBytes(path), "[Options]\nDecimalDigits=4\n\n");
}

// A write past a file-size limit raises a signal that would end the program; the save says the
// limit's reason as it says a full disk, the file stays as it was and no temporary is left.
TEST(IniFile, AFileSizeLimitIsSaidWithItsReasonAndNeverEndsTheProgram) {
  const QDir dir(mervoxtest::MakeTempDir("ini_size_limit"));
  const QString path = dir.filePath("x.ini");
  WriteBytes(path, "[s]\nk=1\n");
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString err = WriteFileAtomic(path, QByteArray(8192, 'x'));
        fprintf(stderr, "%s\n", err.toUtf8().constData());
        _exit(err == QStringLiteral("无法保存文件“%1”：%2").arg(path, qt_error_string(EFBIG)) ? 0 : 1);
      },
      testing::ExitedWithCode(0), "File too large");
  EXPECT_EQ(ReadBytes(path), "[s]\nk=1\n");
  EXPECT_EQ(OurTemporaries(dir), QStringList());
}

// The bytes this process has written to files, pipes and terminals so far.
qint64 BytesWritten() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("wchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// An ini parsed in memory only (no file name: the copies the options merge and check read) is
// never written anywhere, neither by a save nor when it goes, however large its text.
TEST(IniFile, AnIniInMemoryOnlyWritesNothing) {
  const QString work = mervoxtest::MakeTempDir("ini_in_memory");
  const QString wasWorking = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(work));
  const QString text = QStringLiteral("[Options]\nDecimalDigits=2\nCustomStorm=") + QString(60000, u'x') + '\n';
  const qint64 before = BytesWritten();
  QString saved;
  {
    TIniFile ini{QString()};
    ini.SetText(text);
    ini.WriteString("Options", "DecimalDigits", "3");
    saved = ini.UpdateFile();
  }
  const qint64 after = BytesWritten();
  QDir::setCurrent(wasWorking);
  ASSERT_GE(before, 0);
  EXPECT_EQ(after, before);
  EXPECT_NE(saved, QString());
  EXPECT_EQ(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
}

// Over the size limit, a change is refused only when it would grow the text past the limit; every
// other change of the same save is saved, in its order, and the refusal is said. A file already
// too large can still be made smaller, or changed without growing.
TEST(IniFile, OverTheSizeLimitOnlyAChangeThatWouldGrowTheTextPastItIsRefused) {
  struct Change {
    const char* key;
    const char* value;  // nullptr: the key is deleted
  };
  const struct {
    const char* what;
    QByteArray file;
    std::vector<Change> changes;
    QByteArray saved;
  } cases[] = {
      {"a waiting change, then one too large, then one that fits",
       "[s]\nk=1\n",  // 9 bytes as written back
       {{"k", "2"}, {"long", "xyzxyzxyz"}, {"j", "3"}},
       "[s]\nk=2\nj=3\n\n"},
      {"a file already too large",
       "[s]\nk=1\nabc=0123456789\n",  // 24 bytes as written back
       {{"k", "2"}, {"abc", nullptr}, {"k", "33"}, {"m", "0123456789"}},
       "[s]\nk=33\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = QDir(mervoxtest::MakeTempDir("ini_limit_changes")).filePath("x.ini");
    WriteBytes(path, c.file);
    TIniFile ini(path);
    ini.SetSizeLimit(20, "too large");
    // Each change waits first (another program holds the lock), as a change whose save failed does.
    ASSERT_EQ(mkfifo(QFile::encodeName(path + ".lock").constData(), 0600), 0);
    for (const Change& ch : c.changes) {
      if (ch.value) {
        ini.WriteString("s", ch.key, ch.value);
      } else {
        ini.DeleteKey("s", ch.key);
      }
      EXPECT_NE(ini.UpdateFile(), QString());
    }
    ASSERT_TRUE(QFile::remove(path + ".lock"));
    EXPECT_EQ(ini.UpdateFile(), QStringLiteral("too large"));
    EXPECT_EQ(ReadBytes(path), c.saved);
    EXPECT_EQ(ini.Text().toUtf8(), c.saved);
    EXPECT_FALSE(ini.Modified());
  }
}
