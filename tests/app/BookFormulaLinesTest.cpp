// A book's formula lines state what the routine computes: its symbols, brackets, constants and
// units, and each book is headed and cited by what it computes. Every book is read at its default
// inputs, as a reviewer gets it, unless a case names the steps that reach the branch it reads.

#include "DefaultBooks.h"
#include "FakeCalculator.h"
#include "Semantics.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"

#include <gtest/gtest.h>

namespace {

// Whether every bracket of `line` ( ) [ ] { } and the full-width （ ） closes the one opened last,
// and none is left open.
bool BracketsMatch(const QString& line) {
  static const QString opening = QStringLiteral("([{（");
  static const QString closing = QStringLiteral(")]}）");
  QString open;
  for (const QChar c : line) {
    if (opening.contains(c)) {
      open.append(c);
    } else if (const qsizetype k = closing.indexOf(c); k >= 0) {
      if (open.isEmpty() || open.back() != opening[k]) return false;
      open.chop(1);
    }
  }
  return open.isEmpty();
}

TEST(BookBrackets, MatchedOnlyWhenEachClosesTheLastOpened) {
  const struct {
    const char* line;
    bool matched;
  } cases[] = {
      {"Ps/p*={2C/[-B+(B^2-4AC)^0.5]}^4", true},
      {"qxh=μ(π·df^2/4)·√（2·g·Hq）/ 1000", true},
      {"ψ = Ts/T*+n9/[Ts/T*)-n10]", false},            // closed by the wrong kind
      {"D1/1000·ln[D1/(60.00/1000])=2·0.039", false},  // crossed
      {"1/(√λ)=-2×lg((2.51", false},                   // left open
      {"hz=hi+hf)", false},                            // closed before opened
  };
  for (const auto& c : cases) EXPECT_EQ(BracketsMatch(QString::fromUtf8(c.line)), c.matched) << c.line;
}

class BookFormulaLines : public ::testing::Test {
 protected:
  void SetUp() override {
    fakecalc::ResetAppState();
    RegisterAllPlugins();
  }
  void TearDown() override {
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    FreeOptionFunc();
  }
  static QStringList BookLines(int id) { return BookLines(id, 2, defaultbooks::FirstRowSteps(id)); }
  static QStringList BookLines(int id, int digits, const QStringList& steps) {
    const mervoxtest::TDriven d = defaultbooks::DriveBook(id, digits, steps);
    EXPECT_EQ(d.code, 0) << qPrintable(d.err);
    EXPECT_TRUE(d.toasts.isEmpty()) << id << ": " << d.toasts.join(u'|').toStdString();
    return d.Get(QStringLiteral("Memo_CalcBook")).split(u'\n');
  }
};

TEST_F(BookFormulaLines, EveryBracketOfEveryFormulaLineIsMatched) {
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_GE(ids.size(), 75);
  int formulas = 0;
  for (int id : ids) {
    const QStringList lines = BookLines(id);
    ASSERT_GT(lines.size(), 1) << id;
    for (const QString& line : lines) {
      if (!line.contains(u'=')) continue;
      ++formulas;
      EXPECT_TRUE(BracketsMatch(line)) << id << ": " << line.toStdString();
    }
  }
  EXPECT_GT(formulas, 500);  // the books are really read
}

// Per calculator, a line its book must hold (a line that begins so, spaces around it ignored); the
// book at its defaults, or after the steps given (space-separated) and at the decimals given.
TEST_F(BookFormulaLines, EachLineReadsAsItIsComputed) {
  // 1006: 洗脸盆、盥洗槽水嘴 ×10, 大便器：冲洗水箱 ×4, 大便器：自闭式冲洗阀 ×5, two like sections.
  const char* const supplySections =
      "StrGrid_CalcDL[0,1]=10 StrGrid_CalcDL[3,1]=4 StrGrid_CalcDL[5,1]=5 "
      "edt_NumSamePipe=2";
  // 3003: 洗脸盆 ×10, two like sections.
  const char* const drainSections = "StrGrid_CalcDL[0,1]=10 edt_NumSamePipe=2";
  // 1004: two branches at the default row values, of 10 and of 2 dwellings.
  const char* const dwellings = "edt_SameHouseNum=10 click:btnAdd edt_SameHouseNum=2 click:btnAdd";
  const struct {
    int id;
    const char* line;
    const char* steps = nullptr;  // none: the default book
    int digits = 2;
  } cases[] = {
      // Colebrook-White as stepped: 2.51/(Re·√λ) and 3.71.
      {1010, "1/(√λ)=-2×lg[2.51/(Re×√λ)+△/(3.71×dj)]"},
      // The local loss is a percentage m of the friction loss.
      {1010, "hj=hy×m"},
      {1011, "hj=hy×m"},
      {1012, "hj=hy×m"},
      {5001, "Pp=Pf×m"},
      {5002, "Pp=Pf×m"},
      {5003, "Pp=Pf×m"},
      {7001, "Pp=Pf×m"},
      {1001, "hf=hi×m"},
      {1001, "式中：m——局部水头损失占沿程水头损失的百分数。"},
      // The total loss has a symbol of its own.
      {1001, "hz=hi+hf"},
      {1002, "hz=hi+hf"},
      {6001, "hz=hi+hf"},
      {7003, "总水头损失 ∑h=∑Pf+∑Pp"},
      {6003, "P=(1.20~1.40)×(∑Pf+∑Pp)+P0+Z-hc"},
      {1001, "i=105×Ch^(-1.85)×dj^(-4.87)×q^(1.85)"},
      {12001, "t=P·D/(1.75·S)+2.54"},
      // IAPWS-IF97 region 4, bracketed as computed.
      {60003, "ψ = Ts/T*+n9/[(Ts/T*)-n10]"},
      {60003, "Ps/p*={2C/[-B+(B^2-4AC)^0.5]}^4"},
      // The outer diameter's equation in metres throughout (D0 of the default pipe in mm, /1000).
      {10001, "D1·ln[D1/(60.00/1000)]=2·"},
      {10002, "D1·ln[D1/(50.00/1000)]=2·"},
      {10003, "D1·ln[D1/(60.00/1000)]=2·"},
      {10004, "D1·ln[D1/(50.00/1000)]=2·"},
      // The shaft power is N, in kW.
      {11001, "N=ρ·g·Q·H/η/1000"},
      {11001, "式中：N——泵的轴功率(kW)；"},
      {11001, "ρ——液体密度(kg/m3)；"},
      {11001, "式中：P——配用电机功率(kW)；"},
      {5006, "式中：F——水枪的反作用力(kgf)；"},
      {3009, "E——锅炉蒸发量(t/h)。"},
      // The sprinkler pipe's Ch as the pipe table holds them (GB 50084-2017 table 9.2.2).
      {6001, "镀锌钢管取120；"},
      {6001, "铜管、不锈钢管取140；"},
      {6001, "涂覆钢管、氯化聚氯乙烯(PVC-C)管取150。"},
      // Headings and citations.
      {10001, "金属管道保温厚度计算过程："},
      {10002, "塑料管道保温厚度计算过程："},
      {10003, "金属管道防结露绝热层厚度计算过程："},
      {10004, "塑料管道防结露绝热层厚度计算过程："},
      {6001, "《自动喷水灭火系统设计规范》GB50084-2017第9.2条"},
      {6001, "自动喷水灭火系统管道水力计算过程："},
      {3006, "《建筑给水排水设计手册》第三版 第2.9.1节"},
      {3006, "《全国民用建筑工程设计技术措施-给水排水》2009年版 第4.15.6节"},
      {4002, "计算依据："},
      // The like sections multiply every row; the book prints their count and the factor.
      {1006, "相同管段数ns=2", supplySections},
      {1006, "qg=∑qgo×no×bg×ns", supplySections},
      {1006, "=0.12×2", supplySections},    // flush valves: 5 × 1.2 × 2 % = 0.12 L/s per section
      {1006, "=0.24 L/s", supplySections},  // 0.12 × 2
      {1006, "=1.78×2", supplySections},    // others: 10 × 0.15 × 100 % + 4 × 0.1 × 70 % = 1.5 + 0.28
      {1006, "=3.56 L/s", supplySections},  // 1.78 × 2
      {3003, "相同管段数ns=2", drainSections},
      {3003, "qp=Σqpo*no*bp*ns", drainSections},
      {3003, "=2.50×2", drainSections},    // 10 × 0.25 × 100 %
      {3003, "=5.00 L/s", drainSections},  // 2.50 × 2
      // The dwellings of a branch multiply its equivalents: 4 × 10 + 4 × 2 = 48; with
      // U0i = 100 × 130 × 3.5 × 2.8 / (0.2 × 4 × 24 × 3600) = 1.843171 % for both branches,
      // ∑(U0i × NGi × ni) = 1.843171 × 48 = 88.47.
      {1004, "Ng=∑(NGi×ni)", dwellings},
      {1004, "=48.00", dwellings},
      {1004, "U0=∑(U0i×NGi×ni)/∑(NGi×ni)", dwellings},
      {1004, "=88.47/48.00", dwellings},
      // The heading names the quantity below it; the symbol divided is the one computed above.
      {11002, "必需汽蚀余量:", "cbb_HaveKnown=#1"},
      {2003, "AB=Ac/Rs"},
      {3007, "《室外排水设计标准》GB50014-2021第5.2.1条、第5.2.2条"},
      {3003, "排水配件名称"},
      // The quotient as computed, then the table row taken: 100 / 161.5 = 0.619195, row 0.62.
      {7005, "=100.000000/161.500000", "cbb_CalcType=#0", 6},
      {7005, "=0.619195", "cbb_CalcType=#0", 6},
      {7005, "查表取n=0.620000", "cbb_CalcType=#0", 6},
  };
  QMap<QString, QStringList> books;
  for (const auto& c : cases) {
    const QStringList steps =
        c.steps ? QString::fromUtf8(c.steps).split(u' ', Qt::SkipEmptyParts) : defaultbooks::FirstRowSteps(c.id);
    const QString book = QStringLiteral("%1 %2 %3").arg(c.id).arg(c.digits).arg(steps.join(u' '));
    if (!books.contains(book)) books.insert(book, BookLines(c.id, c.digits, steps));
    const QString want = QString::fromUtf8(c.line);
    bool found = false;
    for (const QString& line : books.value(book)) found |= TrimWs(line).startsWith(want);
    EXPECT_TRUE(found) << c.id << " book lacks a line " << c.line;
  }
}

}  // namespace
