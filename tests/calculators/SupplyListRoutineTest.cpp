// Formula routines of the two list calculators of water supply: fitting equivalent lengths
// (1003, L = Σ l × n) and the highest-day water demand (1007). Expected values worked by hand.

#include <gtest/gtest.h>

#include "UnitSubFunc.h"
#include "calculators/supply/Unit01003Func.h"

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
    Unit01003Func::Calc(d, err);
    ASSERT_EQ(err, "");
    EXPECT_NEAR(d.F("管件总折算管长_m"), c.L, 1e-12);
  }
  TParamDict missing;
  missing.Add("总行数", 1);
  QString err;
  Unit01003Func::Calc(missing, err);
  EXPECT_EQ(err, "出错：找不到参数：单个管件折算管长_m1");
}

TEST(Supply01003Book, OneLinePerFitting) {
  TParamDict d = FittingRows({{0.6, 2}, {1.2, 1}});
  QString err;
  Unit01003Func::Calc(d, err);
  QFile f(":/books/supply/Unit01003.txt");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList repeat{"管件列表=2"};
  const QString book = GetSubFunc()->GetCalcBook(QString::fromUtf8(f.readAll()), d, nullptr, &repeat, &err);
  EXPECT_EQ(err, "");
  EXPECT_FALSE(book.contains("<--"));
  EXPECT_TRUE(book.contains("90°标准弯头(DN15)无凹口螺纹        0.60        2.00\n"
                            "90°标准弯头(DN15)无凹口螺纹        1.20        1.00\n"
                            "总折算长度：\nL=Σ ( l × n ) = 2.40 (m)\n"))
      << book.toStdString();
}

}  // namespace
