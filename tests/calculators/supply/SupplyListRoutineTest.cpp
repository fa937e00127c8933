// Formula routines of the two list calculators of water supply: fitting equivalent lengths
// (1003, L = Σ l × n) and the highest-day water demand (1007). Expected values worked by hand.

#include "FormulaRoutine.h"
#include <gtest/gtest.h>

#include "UnitSubFunc.h"
#include "calculators/supply/Unit01003Func.h"
#include "calculators/supply/Unit01007Func.h"

#include <QFile>

namespace {

TParamDict FittingRows(const QList<std::pair<double, double>>& rows) {
  TParamDict d;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("管件名称" + k, QStringLiteral("90°标准弯头(DN15)无凹口螺纹"));
    d.Add("单个管件折算管长_m" + k, rows[i].first);
    d.Add("管件数量" + k, rows[i].second);
  }
  d.Add("总行数", int(rows.size()));
  return d;
}

TEST(Supply01003Routine, TotalIsTheSumOfLengthTimesCount) {
  struct Case {
    const char* name;
    QList<std::pair<double, double>> rows;
    double L;
  };
  const Case cases[] = {
      {"two rows", {{0.6, 2}, {1.2, 1}}, 2.4},
      {"one row", {{0.45, 100}}, 45},
      {"no rows", {}, 0},
      {"negative count as typed", {{2.1, -1}, {0.3, 3}}, -1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = FittingRows(c.rows);
    QString err = "old";
    err = RunFormulaRoutine(Unit01003Func::Calc, d);
    ASSERT_EQ(err, "");
    EXPECT_NEAR(d.F("管件总折算管长_m"), c.L, 1e-12);
  }
  TParamDict missing;
  missing.Add("总行数", 1);
  QString err;
  err = RunFormulaRoutine(Unit01003Func::Calc, missing);
  EXPECT_EQ(err, "出错：找不到参数：单个管件折算管长_m1");
}

TEST(Supply01003Book, OneLinePerFitting) {
  TParamDict d = FittingRows({{0.6, 2}, {1.2, 1}});
  QString err;
  err = RunFormulaRoutine(Unit01003Func::Calc, d);
  QFile f(":/books/supply/Unit01003.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList repeat{"管件列表=2"};
  const QString book = GetSubFunc()->GetCalcBook(QString::fromUtf8(f.readAll()), d, nullptr, &repeat, &err);
  EXPECT_EQ(err, "");
  EXPECT_FALSE(book.contains("<--"));
  EXPECT_TRUE(
      book.contains("90°标准弯头(DN15)无凹口螺纹\t0.60\t2.00\n"
                    "90°标准弯头(DN15)无凹口螺纹\t1.20\t1.00\n"
                    "总折算长度：\nL=Σ ( l × n ) = 2.40 (m)\n"))
      << book.toStdString();
}

struct UserRow {
  const char* quota;
  const char* unit;
  const char* hours;
  const char* kh;
  const char* count;
};

// The rows as the form stores them: every cell as its text.
TParamDict UserRows(const QList<UserRow>& rows, const char* unforeseen) {
  TParamDict d;
  for (int i = 0; i < rows.size(); ++i) {
    const QString k = QString::number(i + 1);
    d.Add("建筑类型" + k, "住宅");
    d.Add("用水类型" + k, "普通住宅");
    d.Add("最高日用水定额" + k, QString::fromUtf8(rows[i].quota));
    d.Add("定额单位" + k, QString::fromUtf8(rows[i].unit));
    d.Add("用水小时_h" + k, QString::fromUtf8(rows[i].hours));
    d.Add("时变化系数kh" + k, QString::fromUtf8(rows[i].kh));
    d.Add("数量" + k, QString::fromUtf8(rows[i].count));
  }
  d.Add("总行数", int(rows.size()));
  d.Add("未预见水量_百分之", QString::fromUtf8(unforeseen));
  return d;
}

TEST(Supply01007Routine, DayMaximumHourAndAverageHourWithTheUnforeseenShare) {
  struct Case {
    const char* name;
    QList<UserRow> rows;
    const char* unforeseen;
    double Qd, Qh, Qp;  // without the unforeseen share
    double factor;
  };
  const Case cases[] = {
      // 200 L/(人·d) × 1000 = 200 m3/d; /24 × 2.5 = 20.8333 m3/h; /24 = 8.3333 m3/h.
      {"dwellings", {{"200", "L/(人·d)", "24", "2.5", "1000"}}, "10%", 200, 20.833333333, 8.333333333, 1.1},
      // 5 % of a 400 m3 pool = 20 m3/d; /10 × 1.0 = 2 m3/h.
      {"pool make-up", {{"5", "%", "10", "1.0", "400"}}, "8%", 20, 2, 2, 1.08},
      // Both together; 12 % multiplies every total by 1.12.
      {"two rows",
       {{"200", "L/(人·d)", "24", "2.5", "1000"}, {"5", "%", "10", "1.0", "400"}},
       "12%",
       220,
       22.833333333,
       10.333333333,
       1.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TParamDict d = UserRows(c.rows, c.unforeseen);
    QString err = "old";
    err = RunFormulaRoutine(Unit01007Func::Calc, d, QString());
    ASSERT_EQ(err, "");
    EXPECT_NEAR(d.F("不含未预见最高日用水量_m3d"), c.Qd, 1e-8);
    EXPECT_NEAR(d.F("不含未预见最大时用水量_m3h"), c.Qh, 1e-8);
    EXPECT_NEAR(d.F("不含未预见平均时用水量_m3h"), c.Qp, 1e-8);
    EXPECT_NEAR(d.F("最高日用水量_m3d"), c.Qd * c.factor, 1e-8);
    EXPECT_NEAR(d.F("最大时用水量_m3h"), c.Qh * c.factor, 1e-8);
    EXPECT_NEAR(d.F("平均时用水量_m3h"), c.Qp * c.factor, 1e-8);
  }
}

TEST(Supply01007Routine, ZeroHoursIsAnErrorTextNotInfinity) {
  TParamDict d = UserRows({{"200", "L/(人·d)", "0", "2.5", "1000"}}, "10%");
  QString err;
  err = RunFormulaRoutine(Unit01007Func::Calc, d, QString());
  EXPECT_EQ(err, "除数为零");  // this calculator's errors have no "出错：" before them
  EXPECT_FALSE(d.ContainsKey("最高日用水量_m3d"));
}

TEST(Supply01007Book, OneLinePerUserAndTheUnforeseenShareAsTyped) {
  TParamDict d = UserRows({{"200", "L/(人·d)", "24", "2.5", "1000"}}, "10%");
  QString err;
  err = RunFormulaRoutine(Unit01007Func::Calc, d, QString());
  QFile f(":/books/supply/Unit01007.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList repeat{"管段列表=1"};
  const QString book = GetSubFunc()->GetCalcBook(QString::fromUtf8(f.readAll()), d, nullptr, &repeat, &err);
  EXPECT_EQ(err, "");
  EXPECT_FALSE(book.contains("<--"));
  // The stored book separates the columns with tabs; the book view lines them up.
  EXPECT_TRUE(book.contains("住宅\t普通住宅\t200\tL/(人·d)\t24\t2.5\t1000\n")) << book.toStdString();
  EXPECT_TRUE(book.contains("  qd=∑qL*n=200.00 m3/d\n"));
  EXPECT_TRUE(book.contains("  qhd*(1+10%)=22.92 m3/h\n"));
}

}  // namespace
