#include "IniFile.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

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
