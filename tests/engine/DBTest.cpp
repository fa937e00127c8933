#include <gtest/gtest.h>

#include "DBFixture.h"
#include "Semantics.h"
#include "TestSupport.h"
#include "UnitDBFunc.h"
#include "UnitOptionFunc.h"

#include <QDir>

#include <cerrno>
#include <cstring>

#include <sys/fsuid.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {
const QString kPrefix = QStringLiteral("数据库错误：");
const QByteArray kTestKey = "fixture-key-7Q";

const char* kSql = R"sql(
CREATE TABLE pipe (id INTEGER, PipeName TEXT, Sortid INTEGER, deleted INTEGER, Diamter TEXT, HW_Supply REAL);
INSERT INTO pipe VALUES (1, '钢管', 2, NULL, '15|20', 120.0);
INSERT INTO pipe VALUES (2, '铜管', 1, 0, '15', 130.5);
INSERT INTO pipe VALUES (3, '旧管', 3, 1, '15', NULL);
CREATE TABLE "ITS-90" (temperature REAL, density REAL);
INSERT INTO "ITS-90" VALUES (20.0, 998.2067);
)sql";

class DBTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = mervoxtest::MakeTempDir("db");
    plain_ = QDir(dir_).filePath("plain.db");
    enc_ = QDir(dir_).filePath("enc.db");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(plain_, kSql), "");
  }
  // The key derivation makes an encrypted file slow to build: only the tests that need it do.
  void MakeEncrypted() { ASSERT_EQ(mervoxtest::MakeFixtureDb(enc_, kSql, kTestKey), ""); }
  void TearDown() override {
    FreeDB();
    GetOptionFunc()->Path_DB.clear();
  }
  QString dir_, plain_, enc_;
};

TEST_F(DBTest, MissingFileAnswersEveryQueryWithError) {
  TDB db(QDir(dir_).filePath("absent.db"), {});
  EXPECT_FALSE(db.IsOpen());
  TDBTable t;
  t.Columns = {"keep"};
  EXPECT_TRUE(db.Query("SELECT 1", t).startsWith(kPrefix));
  EXPECT_EQ(t.Columns, QStringList{"keep"});  // left unchanged
  int rows = 5;
  EXPECT_TRUE(db.ExecSQL("SELECT 1", rows).startsWith(kPrefix));
  EXPECT_EQ(rows, 0);
}

TEST_F(DBTest, ReadsWholeResultWithBoundParametersAndCaseInsensitiveColumns) {
  TDB db(plain_, {});
  ASSERT_TRUE(db.IsOpen()) << db.OpenError().toStdString();
  TDBTable t;
  ASSERT_EQ(db.Query("SELECT id,PipeName,HW_Supply FROM pipe WHERE deleted IS NULL OR deleted=0 ORDER BY Sortid", t),
            "");
  ASSERT_EQ(t.RowCount(), 2);
  EXPECT_EQ(t.AsString(0, "pipename"), QStringLiteral("铜管"));
  EXPECT_EQ(t.AsInteger(1, "ID"), 1);
  EXPECT_DOUBLE_EQ(t.AsFloat(0, "hw_supply"), 130.5);
  EXPECT_EQ(t.ColumnIndex("nothing"), -1);
  EXPECT_THROW(t.Value(0, "nothing"), TCalcError);
  EXPECT_THROW(t.Value(2, "id"), TCalcError);

  TDBTable byName;
  ASSERT_EQ(db.Query("SELECT Diamter FROM pipe WHERE PipeName=?", byName, {QStringLiteral("钢管")}), "");
  ASSERT_EQ(byName.RowCount(), 1);
  EXPECT_EQ(byName.AsString(0, "Diamter"), "15|20");

  // A value is only ever data, never part of the statement.
  TDBTable injected;
  ASSERT_EQ(db.Query("SELECT id FROM pipe WHERE PipeName=?1", injected, {QStringLiteral("x' OR '1'='1")}), "");
  EXPECT_TRUE(injected.IsEmpty());

  TDBTable quoted;
  ASSERT_EQ(db.Query("SELECT density FROM \"ITS-90\" WHERE temperature=?", quoted, {20.0}), "");
  ASSERT_EQ(quoted.RowCount(), 1);
  EXPECT_DOUBLE_EQ(quoted.AsFloat(0, "DENSITY"), 998.2067);
}

TEST_F(DBTest, NestedQueryCannotDisturbRowsAlreadyRead) {
  TDB db(plain_, {});
  TDBTable outer, inner;
  ASSERT_EQ(db.Query("SELECT id FROM pipe ORDER BY id", outer), "");
  ASSERT_EQ(db.Query("SELECT PipeName FROM pipe WHERE id=?", inner, {3}), "");
  EXPECT_EQ(outer.RowCount(), 3);
  EXPECT_EQ(outer.AsInteger(2, "id"), 3);
  EXPECT_EQ(inner.AsString(0, "PipeName"), QStringLiteral("旧管"));
}

TEST_F(DBTest, EmptyResultAndStatementErrors) {
  TDB db(plain_, {});
  TDBTable t;
  ASSERT_EQ(db.Query("SELECT id FROM pipe WHERE id=?", t, {99}), "");
  EXPECT_TRUE(t.IsEmpty());
  EXPECT_EQ(t.Columns, QStringList{"id"});

  const struct {
    const char* sql;
    QList<TValue> params;
  } bad[] = {
      {"SELECT * FROM nosuchtable", {}},
      {"SELECT nosuchcolumn FROM pipe", {}},
      {"SELECT id FROM pipe WHERE id=?", {}},
      {"SELECT id FROM pipe", {1}},
      {"SELECT 1; SELECT 2", {}},
  };
  for (const auto& c : bad) {
    MERVOX_TRACE_ROW(bad, c);
    TDBTable keep;
    keep.Columns = {"keep"};
    const QString err = db.Query(c.sql, keep, c.params);
    EXPECT_TRUE(err.startsWith(kPrefix)) << c.sql << " -> " << err.toStdString();
    EXPECT_EQ(keep.Columns, QStringList{"keep"}) << c.sql;
  }
  int rows = 7;
  EXPECT_TRUE(db.ExecSQL("DELETE FROM pipe", rows).startsWith(kPrefix));  // the file is read-only
  EXPECT_EQ(rows, 0);
}

TEST_F(DBTest, EncryptedFileNeedsTheRightKeyAndNeverShowsIt) {
  MakeEncrypted();
  for (const QByteArray& wrong : {QByteArray(), QByteArray("not-the-key")}) {
    TDB db(enc_, wrong);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_TRUE(db.OpenError().startsWith(kPrefix)) << db.OpenError().toStdString();
    EXPECT_GT(db.OpenError().size(), kPrefix.size());
    EXPECT_FALSE(db.OpenError().contains(QString::fromUtf8(kTestKey)));
    EXPECT_FALSE(db.OpenError().contains(QString::fromUtf8(wrong)) && !wrong.isEmpty());
    TDBTable t;
    EXPECT_TRUE(db.Query("SELECT id FROM pipe", t).startsWith(kPrefix));
  }
  TDB good(enc_, kTestKey);
  ASSERT_TRUE(good.IsOpen()) << good.OpenError().toStdString();
  EXPECT_EQ(good.OpenError(), "");
  TDBTable t;
  ASSERT_EQ(good.Query("SELECT count(*) AS n FROM pipe", t), "");
  EXPECT_EQ(t.AsInteger(0, "N"), 3);
}

// A file that is damaged or incomplete in any way is refused before a value is read from it, with
// the one message that tells the user what to do; so is a data file without the builder's seal.
TEST_F(DBTest, ADamagedOrIncompleteFileIsRefusedWithTheDamageMessage) {
  const QString kDamaged = QStringLiteral("数据文件已损坏，请重新安装");
  QFile f(plain_);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const qsizetype size = f.size();
  f.close();
  ASSERT_GT(size, 8192);
  struct TDamage {
    QString what;
    std::function<void(QByteArray&)> damage;
  };
  std::vector<TDamage> damages = {
      {"one byte short", [](QByteArray& b) { b.chop(1); }},
      {"cut to its first page", [](QByteArray& b) { b.truncate(4096); }},
      {"empty", [](QByteArray& b) { b.clear(); }},
      {"the second page zeroed", [](QByteArray& b) { b.replace(4096, 4096, QByteArray(4096, '\0')); }},
      {"a byte added", [](QByteArray& b) { b.append('\n'); }},
      {"no seal (a bare SQLite file)", [](QByteArray& b) { b.chop(48); }},
  };
  // One flipped bit anywhere: in the header, in the rows, in the seal itself.
  for (int i = 0; i < 24; ++i) {
    const qsizetype at = (size - 1) * i / 23;
    damages.push_back({QStringLiteral("bit %1 of byte %2 flipped").arg(i % 8).arg(at),
                       [at, i](QByteArray& b) { b[at] = char(b[at] ^ (1 << (i % 8))); }});
  }
  const QString damaged = QDir(dir_).filePath("damaged.db");
  for (const TDamage& d : damages) {
    SCOPED_TRACE(d.what.toStdString());
    mervoxtest::WriteDamagedCopy(plain_, damaged, d.damage);
    TDB db(damaged, {});
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(db.OpenError(), kDamaged);
    TDBTable t;
    t.Columns = {"keep"};
    EXPECT_EQ(db.Query("SELECT id FROM pipe", t), kDamaged);
    EXPECT_EQ(t.Columns, QStringList{"keep"});
  }
  // The intact file still opens, plain or encrypted: the seal does not depend on the key.
  TDB intact(plain_, {});
  EXPECT_TRUE(intact.IsOpen()) << intact.OpenError().toStdString();
  MakeEncrypted();
  mervoxtest::WriteDamagedCopy(enc_, damaged, [](QByteArray& b) { b[100] = char(b[100] ^ 4); });
  EXPECT_EQ(TDB(damaged, kTestKey).OpenError(), kDamaged);
  EXPECT_TRUE(TDB(enc_, kTestKey).IsOpen());
}

// A sound data file this user may not read is not called damaged: the message says it cannot be
// read and gives the system's reason, and DataFileDamage() passes it on for every calculator. An
// all-powerful user reads any file, so the test takes the file-access rights of an ordinary user
// (nobody) for the open when it runs as one.
TEST_F(DBTest, AFileThisUserMayNotReadSaysSoWithTheReason) {
  ASSERT_TRUE(QFile::setPermissions(plain_, QFileDevice::Permissions()));  // mode 000
  const auto openAsUser = [](const QString& path) {
    const bool root = geteuid() == 0;
    if (root) setfsuid(65534);
    TDB db(path, {});
    if (root) setfsuid(0);
    return db.OpenError();
  };
  const QString expected =
      QStringLiteral("数据库错误：无法读取数据文件“%1”：%2").arg(plain_, QString::fromLocal8Bit(strerror(EACCES)));
  EXPECT_EQ(openAsUser(plain_), expected);
  EXPECT_FALSE(expected.contains(QStringLiteral("重新安装")));
  // Readable again, the same file opens: it was never damaged.
  ASSERT_TRUE(QFile::setPermissions(plain_, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  TDB db(plain_, {});
  EXPECT_TRUE(db.IsOpen()) << db.OpenError().toStdString();
}

TEST_F(DBTest, GetDBOpensPathDBAndRetriesAfterFailedOpen) {
  MakeEncrypted();
  GetOptionFunc()->Path_DB = QDir(dir_).filePath("absent.db");
  FreeDB();
  TDBTable t;
  EXPECT_TRUE(GetDB()->Query("SELECT 1", t).startsWith(kPrefix));

  // The build's key is empty in tests: the encrypted file fails to open ...
  GetOptionFunc()->Path_DB = enc_;
  FreeDB();
  EXPECT_TRUE(GetDB()->Query("SELECT id FROM pipe", t).startsWith(kPrefix));
  // ... and a failed open is not kept: the next GetDB tries again.
  QFile::remove(enc_);
  ASSERT_TRUE(QFile::copy(plain_, enc_));
  ASSERT_EQ(GetDB()->Query("SELECT id FROM pipe WHERE id=?", t, {2}), "");
  EXPECT_EQ(t.RowCount(), 1);
  EXPECT_EQ(GetDB(), GetDB());
}
}  // namespace
