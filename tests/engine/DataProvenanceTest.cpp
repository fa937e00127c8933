// Every row the data file ships says where it comes from, in the SQL source itself:
//   a block marker on a comment line of its own, for every following INSERT of the file
//     -- @rows CONFIRMED <standard, table> — <public copy address / page it was checked at>
//     -- @rows UNCONFIRMED <standard, table> — <why it could not be checked>
//     -- @rows GENERATED <tool path> — <formula and its published source>
//   or a status comment on the INSERT itself, which wins over the block for that row
//     INSERT ... ;  -- CONFIRMED <where> | -- UNCONFIRMED <why> | -- GENERATED <tool>
// A row with neither fails here, naming file and line; a CONFIRMED row must name where it was
// checked. The counts per status and file are printed on every run, so the state of the data
// can be read off a test log.
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

enum Status { kConfirmed, kUnconfirmed, kGenerated, kStatusCount };
const char* const kStatusNames[kStatusCount] = {"CONFIRMED", "UNCONFIRMED", "GENERATED"};

struct Provenance {
  int rows[kStatusCount] = {0, 0, 0};
  int unmarked = 0;
  std::vector<std::string> problems;  // "file:line: what is wrong"
  std::set<std::string> tablesCreated;
  std::set<std::string> tablesFilled;
};

// The status a comment's first word names (after "--" or after "@rows"), -1 for none.
int StatusWord(const QString& word) {
  for (int s = 0; s < kStatusCount; ++s)
    if (word == QLatin1String(kStatusNames[s])) return s;
  return -1;
}

// The first word of a comment's text and the rest after it; a word ends at a space or at
// punctuation, so "UNCONFIRMED: why" reads as UNCONFIRMED.
void SplitWord(const QString& text, QString* word, QString* rest) {
  static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z@]+)(.*)$"),
                                     QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(text);
  *word = m.hasMatch() ? m.captured(1) : QString();
  *rest = m.hasMatch() ? m.captured(2) : QString();
}

// A confirmation names a place a reader can go to: a web address or a page.
bool NamesWhereChecked(const QString& text) {
  static const QRegularExpression address(QStringLiteral("[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}(/\\S*)?"));
  static const QRegularExpression page(QStringLiteral("页|\\bpage\\b|\\bp\\.\\s*\\d"),
                                       QRegularExpression::CaseInsensitiveOption);
  return address.match(text).hasMatch() || page.match(text).hasMatch();
}

bool HasText(const QString& rest) {
  QString t = rest;
  static const QRegularExpression lead(QStringLiteral("^[\\s:—–-]+"));
  t.remove(lead);
  return !t.trimmed().isEmpty();
}

// Reads one .sql source. `name` is what problems are reported under.
void ReadSql(const std::string& name, const QString& text, Provenance& out) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  auto problem = [&](int line, const QString& what) {
    out.problems.push_back(name + ":" + std::to_string(line) + ": " + what.toStdString());
  };
  // The status of the current block marker, -1 before the first.
  int block = -1;
  // The statement being read: where it began, its text outside quotes, and its own status.
  bool inInsert = false, inOther = false;
  int insertLine = 0, own = -1;
  QString ownRest, bare;
  QChar quote;  // the open quote character, null outside quotes

  static const QRegularExpression insertStart(QStringLiteral("^\\s*INSERT\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression otherStart(QStringLiteral("^\\s*[A-Za-z]"));
  // A table name bare or quoted ("ITS-90").
  static const QString tableRe = QString::fromUtf8(R"re((?:"([^"]+)"|`([^`]+)`|\[([^\]]+)\]|(\w+)))re");
  static const QRegularExpression insertInto(QStringLiteral("^\\s*INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+") + tableRe,
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression createTable(
      QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?") + tableRe,
      QRegularExpression::CaseInsensitiveOption);
  auto tableName = [](const QRegularExpressionMatch& m) {
    for (int i = 1; i <= 4; ++i)
      if (m.hasCaptured(i)) return m.captured(i).toLower().toStdString();
    return std::string();
  };
  static const QRegularExpression values(QStringLiteral("\\bVALUES\\b"), QRegularExpression::CaseInsensitiveOption);

  auto finishInsert = [&] {
    const int status = own >= 0 ? own : block;
    // One INSERT may carry several rows: count the top-level tuples after VALUES.
    int tuples = 0;
    const auto m = values.match(bare);
    if (m.hasMatch()) {
      int depth = 0;
      for (int i = m.capturedEnd(); i < bare.size(); ++i) {
        if (bare[i] == QLatin1Char('(') && depth++ == 0) ++tuples;
        if (bare[i] == QLatin1Char(')')) --depth;
      }
    }
    if (tuples == 0) tuples = 1;  // INSERT ... SELECT: one statement, counted once
    if (status < 0) {
      out.unmarked += tuples;
      problem(insertLine, QStringLiteral("INSERT without a provenance (no \"-- @rows\" marker above it and no "
                                         "status comment on it)"));
    } else {
      out.rows[status] += tuples;
      if (own == kConfirmed && !NamesWhereChecked(ownRest))
        problem(insertLine, QStringLiteral("CONFIRMED row does not name where it was checked"));
    }
    const auto into = insertInto.match(lines[insertLine - 1]);
    if (into.hasMatch()) out.tablesFilled.insert(tableName(into));
    inInsert = false;
    own = -1;
    ownRest.clear();
    bare.clear();
  };

  for (int n = 0; n < lines.size(); ++n) {
    QString line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const int lineNo = n + 1;
    if (!inInsert && !inOther && quote.isNull()) {
      if (insertStart.match(line).hasMatch()) {
        inInsert = true;
        insertLine = lineNo;
      } else if (otherStart.match(line).hasMatch()) {
        inOther = true;
        const auto c = createTable.match(line);
        if (c.hasMatch()) out.tablesCreated.insert(tableName(c));
      }
    }
    bool ended = false;
    for (int i = 0; i < line.size(); ++i) {
      const QChar c = line[i];
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
        continue;
      }
      if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        quote = c;
        if (inInsert) bare += c;
        continue;
      }
      if (c == QLatin1Char('-') && i + 1 < line.size() && line[i + 1] == QLatin1Char('-')) {
        const QString comment = line.mid(i + 2);
        QString word, rest;
        SplitWord(comment, &word, &rest);
        if (inInsert) {
          const int s = StatusWord(word);
          if (s >= 0) {
            own = s;
            ownRest = rest;
          }
        } else if (word == QLatin1String("@rows")) {
          if (inOther) problem(lineNo, QStringLiteral("\"@rows\" marker must stand on a line of its own"));
          QString status, after;
          SplitWord(rest, &status, &after);
          const int s = StatusWord(status);
          if (s < 0) {
            problem(lineNo, QStringLiteral("\"@rows\" marker with unknown status \"%1\" "
                                           "(CONFIRMED, UNCONFIRMED or GENERATED)")
                                .arg(status));
            block = -1;
          } else {
            block = s;
            if (!HasText(after))
              problem(lineNo, QStringLiteral("\"@rows %1\" marker says nothing about the rows").arg(status));
            else if (s == kConfirmed && !NamesWhereChecked(after))
              problem(lineNo, QStringLiteral("\"@rows CONFIRMED\" marker does not name where it was checked"));
          }
        }
        break;
      }
      if (c == QLatin1Char(';')) ended = true;
      if (inInsert && !ended) bare += c;
    }
    if (inInsert) bare += QLatin1Char('\n');
    if (ended) {
      if (inInsert) finishInsert();
      inOther = false;
    }
  }
  if (inInsert) {
    problem(insertLine, QStringLiteral("INSERT never ends with ';'"));
    finishInsert();
  }
}

// ---- the reader itself, on small sources that show each rule -------------------------------

struct ReaderCase {
  const char* what;
  const char* sql;
  int confirmed, unconfirmed, generated, unmarked;
  std::vector<std::string> problems;  // each a substring of one reported problem, in order
};

TEST(DataProvenance, ReaderFollowsTheConvention) {
  const std::vector<ReaderCase> cases = {
      {"a block marker covers every following row",
       "CREATE TABLE t (a);\n"
       "-- @rows CONFIRMED GB 1 表1 — example.com/p/1.html\n"
       "INSERT INTO t VALUES (1);\nINSERT INTO t VALUES (2);\n",
       2,
       0,
       0,
       0,
       {}},
      {"a row with neither marker nor comment is named by file and line",
       "CREATE TABLE t (a);\n\nINSERT INTO t VALUES (1);\n",
       0,
       0,
       0,
       1,
       {"t.sql:3: INSERT without a provenance"}},
      {"the next marker ends the block; a status comment wins over the block",
       "-- @rows UNCONFIRMED GB 1 表1 — no public copy found\n"
       "INSERT INTO t VALUES (1);\n"
       "INSERT INTO t VALUES (2);  -- CONFIRMED example.com/x.html\n"
       "-- @rows GENERATED tools/datagen/x.py — formula (1.2) of GB 1\n"
       "INSERT INTO t VALUES (3);\n",
       1,
       1,
       1,
       0,
       {}},
      {"a confirmation must name where it was checked",
       "-- @rows CONFIRMED GB 1 表1\nINSERT INTO t VALUES (1);\n"
       "INSERT INTO t VALUES (2); -- CONFIRMED\n"
       "INSERT INTO t VALUES (3); -- CONFIRMED printed copy, 第12页\n",
       3,
       0,
       0,
       0,
       {"t.sql:1: \"@rows CONFIRMED\" marker does not name", "t.sql:3: CONFIRMED row does not name"}},
      {"dashes, semicolons and status words inside quotes are data, not comments",
       "INSERT INTO t VALUES ('a -- CONFIRMED example.com;', 'b''c');\n",
       0,
       0,
       0,
       1,
       {"t.sql:1: INSERT without"}},
      {"a statement over several lines takes the comment of any of its lines; tuples count as rows",
       "-- @rows UNCONFIRMED GB 1 — not found\n"
       "INSERT INTO t (a)\n  VALUES (1),\n  (2);  -- GENERATED tools/datagen/y.py\n"
       "INSERT INTO t (a)\n  VALUES ('x');\n",
       0,
       1,
       2,
       0,
       {}},
      {"DERIVED is not a status; an empty marker says nothing",
       "-- @rows DERIVED from column a\nINSERT INTO t VALUES (1);\n"
       "-- @rows GENERATED\nINSERT INTO t VALUES (2);\n",
       0,
       0,
       1,
       1,
       {"t.sql:1: \"@rows\" marker with unknown status \"DERIVED\"", "t.sql:2: INSERT without",
        "t.sql:3: \"@rows GENERATED\" marker says nothing"}},
      {"a status word later in an ordinary comment is no marker",
       "-- the rows below are UNCONFIRMED\nINSERT INTO t VALUES (1); -- Kh 3.2.2, CONFIRMED\n",
       0,
       0,
       0,
       1,
       {"t.sql:2: INSERT without"}},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    SCOPED_TRACE(c.what);
    Provenance p;
    ReadSql("t.sql", QString::fromUtf8(c.sql), p);
    EXPECT_EQ(p.rows[kConfirmed], c.confirmed);
    EXPECT_EQ(p.rows[kUnconfirmed], c.unconfirmed);
    EXPECT_EQ(p.rows[kGenerated], c.generated);
    EXPECT_EQ(p.unmarked, c.unmarked);
    ASSERT_EQ(p.problems.size(), c.problems.size()) << ::testing::PrintToString(p.problems);
    for (size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_NE(p.problems[i].find(c.problems[i]), std::string::npos)
          << p.problems[i] << "\n  expected to contain: " << c.problems[i];
  }
}

// ---- the shipped sources ---------------------------------------------------------------------

TEST(DataProvenance, EveryShippedRowStatesItsProvenance) {
  const QDir dir(QStringLiteral(MERVOX_SOURCE_DIR "/data"));
  const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty()) << "no data/*.sql under " << MERVOX_SOURCE_DIR;

  std::map<std::string, Provenance> perFile;
  std::set<std::string> created, filled;
  for (const QString& f : files) {
    QFile file(dir.filePath(f));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.toStdString();
    const std::string name = "data/" + f.toStdString();
    Provenance& p = perFile[name];
    ReadSql(name, QString::fromUtf8(file.readAll()), p);
    for (const auto& problem : p.problems) ADD_FAILURE() << problem;
    created.insert(p.tablesCreated.begin(), p.tablesCreated.end());
    filled.insert(p.tablesFilled.begin(), p.tablesFilled.end());
  }

  // The counts, for the log: one line per file, then the totals and the tables without rows.
  int total[kStatusCount] = {0, 0, 0}, unmarked = 0;
  std::printf("%-40s %10s %12s %10s %9s\n", "data file (rows)", "CONFIRMED", "UNCONFIRMED", "GENERATED", "unmarked");
  for (const auto& [name, p] : perFile) {
    std::printf("%-40s %10d %12d %10d %9d\n", name.c_str(), p.rows[kConfirmed], p.rows[kUnconfirmed],
                p.rows[kGenerated], p.unmarked);
    for (int s = 0; s < kStatusCount; ++s) total[s] += p.rows[s];
    unmarked += p.unmarked;
  }
  std::printf("%-40s %10d %12d %10d %9d\n", "total", total[kConfirmed], total[kUnconfirmed], total[kGenerated],
              unmarked);
  std::string empty;
  int emptyCount = 0;
  for (const auto& t : created)
    if (!filled.count(t)) {
      empty += (empty.empty() ? "" : ", ") + t;
      ++emptyCount;
    }
  std::printf("tables without rows (%d): %s\n", emptyCount, empty.c_str());
  std::fflush(stdout);
  EXPECT_EQ(unmarked, 0);
}

}  // namespace
