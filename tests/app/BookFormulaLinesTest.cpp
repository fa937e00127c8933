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
  // 1005: two sections of 5.5 and 3 equivalents with a flush valve; one of 12 without.
  const char* const withFlushValve = "click:btn_Add edt_DL=3 click:btn_Add";
  const char* const noFlushValve = "chk_YanShiZiBiFa=0 edt_DL=12 click:btn_Add";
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
      // A legend gives each symbol in the unit its formula takes. Vg=4Q/(π·dg^2)·1000 gives m/s
      // from Q in L/s only with dg in mm (4×5/(π×34.4^2)×1000 = 5.38 m/s); the loss term's
      // (dg)^1.3 takes it in metres, as substituted (34.4/1000).
      // The stop pressure adds and removes the atmosphere, 0.1 MPa, as Hg.
      {5012, "式中：Hg——大气压力，取0.1(MPa)。"},
      {6008, "式中：Hg——大气压力，取0.1(MPa)。"},
      // The area's diameter goes in as mm/1000.
      {1013, "A——管嘴断面面积(m2)，A=π·(d/2)^2，d为管嘴计算内径(m)。"},
      {1014, "A——孔口断面面积(m2)，A=π·(d/2)^2，d为孔口内径(m)。"},
      {5009, "dg——节流管的计算内径(mm)，取值应按节流管内径减1mm确定，(dg)^1.3中的dg以m计；"},
      {6006, "dg——节流管的计算内径(mm)，取值应按节流管内径减1mm确定，(dg)^1.3中的dg以m计；"},
      {7007, "dg——节流管的计算内径(mm)，取值应按节流管内径减1mm确定，(dg)^1.3中的dg以m计；"},
      // v=q/[π×(dj/2)^2] with q in m3/s gives m/s with dj in m (0.03/[π×0.0797^2] = 1.50 m/s).
      {5010, "dj——管道的计算内径(m)。"},
      // The velocity names the diameter its legend defines (di), as the book's other lines do.
      {5001, "v=q/[π×(di/2)^2]"},
      {5002, "v=q/[π×(di/2)^2]"},
      // The hot-water temperature is the user's (any value, not a fixed 60 ℃), and the design
      // temperature of qrh is that same tr, as substituted.
      {2001, "tr——热水温度(℃)；"},
      {2001, "tr2——设计热水温度(℃)，此处取热水温度tr。"},
      // Symbols as the parameters above the formula name them.
      {2003, "Ac = Qw×ρw×Cw×(tend-t0)×f/[JT×ηcd×(1-ηL)]"},
      {2004, "小时变化系数 Kh="},
      {2004, "qxh=k2×Qg/(3600×C×ρr×Δt)"},
      {4001, "总雨水流量Q = k*ψ*q*F/10000"},
      // Ω=B·H names the gutter's width and depth, which the legend defines.
      {4003, "Ω——天沟断面面积(m2)，Ω=B·H，B、H为天沟断面的宽度和深度(m)；"},
      // The legend's n is the count the sum runs over.
      {60004, "E=Σ ( Ei × ki )，i=1,2,…,n"},
      // v=(R^(2/3)*i^(1/2))/n takes the slope as a ratio (substituted as 5.00/1000), not in ‰.
      {3004, "i——沟渠坡度；", "cbb_CalcType=#1"},
      // n=h/D0 divides the segment height h (mm) by the pipe's inner diameter.
      {7005, "h——圆缺孔板的圆缺高度(mm)；", "cbb_CalcType=#0"},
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
      // The summed rated flows, 0.2 L/s an equivalent, and with a flush valve its 1.2 L/s less the
      // 0.1 L/s of its 0.5 equivalent already counted: 0.2 × (5.5 + 3) + 1.1 = 1.70 + 1.1 = 2.80;
      // without one 0.2 × 12 = 2.40.
      {1005, "卫生器具给水额定流量累加所得流量值=0.2×Ng+1.1", withFlushValve},
      {1005, "=0.2×8.50+1.1", withFlushValve},
      {1005, "=2.80 L/s", withFlushValve},
      {1005, "1.1——大便器延时自闭冲洗阀的附加流量：其额定流量1.2L/s扣除按当量0.5已计入的0.1L/s（L/s）。",
       withFlushValve},
      {1005, "=0.2×12.00", noFlushValve},
      {1005, "=2.40 L/s", noFlushValve},
      {1005, "式中：0.2——一个卫生器具给水当量的额定流量（L/s）。", noFlushValve},
      // The cast-iron drainage pipe spelled as shown (stored as 球磨, looked up by that name).
      {4001, "管材：球墨铸铁排水管", "RadioButton3=1 cbb_PipeName=球墨铸铁排水管"},
      {3008, "球墨铸铁排水管\tDN50\t51.00\t1", "cbb_PipeName=球墨铸铁排水管 click:btn_AddSubPipe click:btn_AddSubPipe"},
      // The heading names the quantity below it; the symbol divided is the one computed above.
      {11002, "必需汽蚀余量:", "cbb_HaveKnown=#1"},
      {2003, "AB=Ac/Rs"},
      {3007, "《室外排水设计标准》GB50014-2021第5.2.1条、第5.2.2条"},
      {3003, "排水配件名称"},
      // The quotient as computed, 100 / 161.5 = 0.619195, is the n both tables are read at,
      // between their rows.
      {7005, "=100.000000/161.500000", "cbb_CalcType=#0", 6},
      {7005, "=0.619195", "cbb_CalcType=#0", 6},
      {7005,
       "根据《水喷雾灭火系统技术规范》GB 50219-2014 条文说明表13“流量系数及函数 X "
       "与圆缺孔板相对高度的关系”查得(按n在相邻两行之间线性插值)：",
       "cbb_CalcType=#0", 6},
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
