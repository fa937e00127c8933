// The extinguisher configuration (9001) and the steel pipe tools (12001, 12002, 12003) through
// the form driver: on the shipped data file, and 9001's class filter on a small fixture table.
// Expected numbers are worked by hand as in ExtinguisherSteelRoutineTest.cpp, rounded as shown.

#include <gtest/gtest.h>

#include "DBFixture.h"
#include "CalcExpect.h"
#include "FormDriverClient.h"
#include "TestSupport.h"

#include <QDir>

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::kBlack;
using mervoxtest::kRed;
using mervoxtest::TDriven;

const QString kTooFew = QStringLiteral("一个计算单元内的灭火器数量不应少于2具");
const QString kTooMany = QStringLiteral("每个设置点的灭火器数量不宜多于5具");
const QString kTooLow = QStringLiteral("选择的灭火器灭火级别太低！");

const auto kResults = {"edt_ZuiDaBaoHuJuLi",
                       "edt_DanJuMieHuoQiZuiXiaoJiBie",
                       "edt_DanYuanZuiXiaoMieHuoJiBie",
                       "edt_SheZhiDianZuiXiaoMieHuoJiBie",
                       "edt_SheZhiDianShiJiMieHuoJiBie",
                       "edt_SheZhiDianieHuoQiShuLiang",
                       "edt_DanYuanMieHuoQiZongShu"};

QStringList ResultTexts(const TDriven& d) {
  QStringList l;
  for (const char* n : kResults) l << d.Get(QString::fromUtf8(n));
  return l;
}

TEST(ExtinguisherForm, DefaultsOnTheShippedTable) {
  const TDriven d = Drive(QStringList{"9001"} +
                          Gets({"cbb_MieHuoQiGuiGe", "lbl_MieHuoQiXingHao", "lbl_UnitDanYuanZuiXiaoMieHuoJiBie",
                                "edt_ZuiDaBaoHuJuLi", "edt_DanJuMieHuoQiZuiXiaoJiBie", "edt_DanYuanZuiXiaoMieHuoJiBie",
                                "edt_SheZhiDianZuiXiaoMieHuoJiBie", "edt_SheZhiDianShiJiMieHuoJiBie",
                                "edt_SheZhiDianieHuoQiShuLiang", "edt_DanYuanMieHuoQiZongShu", "Memo_CalcBook"}));
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  // Index 13 of the A list: the 4 kg ammonium-phosphate powder extinguisher, 2A.
  EXPECT_EQ(d.Get("cbb_MieHuoQiGuiGe"), QStringLiteral("手提4kg干粉(磷酸铵盐)(2A|55B)"));
  EXPECT_EQ(d.Get("lbl_MieHuoQiXingHao"), QStringLiteral("型号：MF/ABC4"));
  EXPECT_EQ(d.Get("lbl_UnitDanYuanZuiXiaoMieHuoJiBie"), "A");
  EXPECT_EQ(ResultTexts(d), (QStringList{"20", "2.0", "12.00", "1.20", "2.00", "1", "10"}));
  for (const char* e : {"edt_DanYuanMieHuoQiZongShu", "edt_SheZhiDianieHuoQiShuLiang", "edt_DanJuMieHuoQiZuiXiaoJiBie"})
    EXPECT_EQ(d.Color(e), kBlack) << e;
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_FALSE(book.contains("<--")) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("Q=K·S/U\n"))) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral(" =0.90 · 1000.00 / 75.00\n =12.00 (A)\n"))) << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("1.3·K"))) << book.toStdString();
  // The label shows "型号：" before the model; the book line has its own caption.
  EXPECT_TRUE(book.contains(QStringLiteral("\n灭火器型号：MF/ABC4\n"))) << book.toStdString();
  EXPECT_TRUE(book.contains(QStringLiteral("计算单元灭火器总数：1×10 = 10（具）"))) << book.toStdString();
}

TEST(ExtinguisherForm, WarningsColourAndToastButResultsStand) {
  const struct {
    const char* name;
    QStringList steps;
    QStringList results;
    QStringList toasts;
    const char* red;
  } cases[] = {
      // A 1A extinguisher: ⌈1.2/1⌉ = 2 per point, below the 2A minimum.
      {"1A extinguisher",
       {"cbb_MieHuoQiGuiGe=手提2kg干粉(磷酸铵盐)(1A|21B)"},
       {"20", "2.0", "12.00", "1.20", "2.00", "2", "20"},
       {kTooLow},
       "edt_DanJuMieHuoQiZuiXiaoJiBie"},
      // One point on 10 m²: Q 0.12 A, one extinguisher in all.
      {"one in all",
       {"edt_DanYuanBaoHuMianJi=10", "edt_MieHuoQiSheZhiDianShu=1"},
       {"20", "2.0", "0.12", "0.12", "2.00", "1", "1"},
       {kTooFew},
       "edt_DanYuanMieHuoQiZongShu"},
      // One point on 1000 m² with 1A: 12 per point, and too low.
      {"twelve per point",
       {"edt_MieHuoQiSheZhiDianShu=1", "cbb_MieHuoQiGuiGe=手提2kg干粉(磷酸铵盐)(1A|21B)"},
       {"20", "2.0", "12.00", "12.00", "12.00", "12", "12"},
       {kTooMany, kTooLow},
       "edt_SheZhiDianieHuoQiShuLiang"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList args{"9001"};
    for (const QString& s : c.steps) args << s;
    args << "click:Btn_CalcNow";
    for (const char* n : kResults) args << QStringLiteral("get:") + n;
    args << "get:Memo_CalcBook";
    const TDriven d = Drive(args);
    EXPECT_EQ(d.toasts, c.toasts);
    EXPECT_EQ(ResultTexts(d), c.results);
    EXPECT_EQ(d.Color(c.red), kRed);
    EXPECT_FALSE(d.Get("Memo_CalcBook").isEmpty());
  }
}

TEST(ExtinguisherForm, SecondBuildingTypeWheeledAndClassB) {
  const TDriven d = Drive(QStringList{
      "9001", "cbb_JianZhuLeiXing=#1", "cbb_MieHuoQiGuiGe=推车20kg干粉(磷酸铵盐)(6A|183B)", "click:Btn_CalcNow",
      "get:edt_ZuiDaBaoHuJuLi", "get:edt_DanYuanZuiXiaoMieHuoJiBie", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_ZuiDaBaoHuJuLi"), "40");
  EXPECT_EQ(d.Get("edt_DanYuanZuiXiaoMieHuoJiBie"), "15.60");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral(" =1.3 · 0.90 · 1000.00 / 75.00\n =15.60 (A)\n"))) << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("Q=K·S/U"))) << book.toStdString();

  // Class B, 中危险级: 0.9 × 1000 / 1.0 = 900 B over 10 points; 55B each: ⌈90/55⌉ = 2.
  const TDriven b = Drive(QStringList{"9001", "cbb_HuoZaiZhongLei=#1", "get:cbb_MieHuoQiGuiGe", "click:Btn_CalcNow",
                                      "get:lbl_UnitSheZhiDianShiJiMieHuoJiBie"} +
                          Gets({"edt_ZuiDaBaoHuJuLi", "edt_DanJuMieHuoQiZuiXiaoJiBie", "edt_DanYuanZuiXiaoMieHuoJiBie",
                                "edt_SheZhiDianZuiXiaoMieHuoJiBie", "edt_SheZhiDianShiJiMieHuoJiBie",
                                "edt_SheZhiDianieHuoQiShuLiang", "edt_DanYuanMieHuoQiZongShu"}));
  // Index 13 of the B list: the first B items are the three water types with additive, four
  // foams and six sodium-bicarbonate powders, then MF8.
  EXPECT_EQ(b.Get("cbb_MieHuoQiGuiGe"), QStringLiteral("手提8kg干粉(碳酸氢钠)(144B)"));
  EXPECT_EQ(b.Get("lbl_UnitSheZhiDianShiJiMieHuoJiBie"), "B");
  // 144B: ⌈90/144⌉ = 1, and 144 is above the 55B minimum.
  EXPECT_EQ(ResultTexts(b), (QStringList{"12", "55.0", "900.00", "90.00", "144.00", "1", "10"}));
  EXPECT_TRUE(b.toasts.isEmpty()) << b.toasts.join('|').toStdString();
}

TEST(ExtinguisherForm, InputMessagesAndRoutineErrorsEmptyTheResults) {
  const TDriven d = Drive({"9001", "edt_DanYuanBaoHuMianJi=", "click:Btn_CalcNow", "edt_DanYuanBaoHuMianJi=1.2.3",
                           "click:Btn_CalcNow", "edt_DanYuanBaoHuMianJi=1000",
                           "edt_MieHuoQiSheZhiDianShu=", "click:Btn_CalcNow", "edt_MieHuoQiSheZhiDianShu=0",
                           "click:Btn_CalcNow", "get:edt_DanYuanMieHuoQiZongShu", "get:Memo_CalcBook"});
  EXPECT_EQ(d.toasts,
            (QStringList{QStringLiteral("计算单元保护面积输入有误！"), QStringLiteral("计算单元保护面积输入有误！"),
                         QStringLiteral("灭火器设置点数输入有误！"), QStringLiteral("灭火器设置点数输入有误！")}));
  EXPECT_EQ(d.Get("edt_DanYuanMieHuoQiZongShu"), "");
  EXPECT_EQ(d.Get("Memo_CalcBook"), "");
}

// Rows made for the class filter. A list: ids 1, 2, 4, 5; B list: ids 2, 3, 5 (id 5 names a B in
// its agent but has no B rating, against the table's rule; id 4's B rating is a blank).
const char* const kFilterSql = R"sql(
CREATE TABLE FireExtinguisher (id INTEGER PRIMARY KEY, IsShouTi INTEGER, GuiGe TEXT, GuiGeDanWei TEXT,
  LeiXing TEXT, JiBie_A TEXT, JiBie_B TEXT, XingHao TEXT);
INSERT INTO FireExtinguisher VALUES (1, 1, '2', 'kg', '甲', '1', '', 'X1');
INSERT INTO FireExtinguisher VALUES (2, 1, '4', 'kg', '乙', '2', '55', 'X2');
INSERT INTO FireExtinguisher VALUES (3, 0, '20', 'kg', '丙', '', '183', 'X3');
INSERT INTO FireExtinguisher VALUES (4, 0, '50', 'kg', '丁', '8', ' ', 'X4');
INSERT INTO FireExtinguisher VALUES (5, 1, '6', 'kg', 'B戊', '3', '', 'X5');
)sql";

class ExtinguisherFilter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    db_ = QDir(mervoxtest::MakeTempDir("extinguisher-filter")).filePath("data.dll");
    ASSERT_EQ(mervoxtest::MakeFixtureDb(db_, kFilterSql), "");
  }
  static TDriven Drive(const QStringList& args) { return mervoxtest::Drive(db_, args); }
  static inline QString db_;
};

TEST_F(ExtinguisherFilter, ClassSwitchKeepsThePositionWhileItExists) {
  const QString noB = QStringLiteral("所选灭火器没有可用的B类灭火级别！");
  const struct {
    const char* name;
    QStringList steps;
    const char *item, *model;
    QStringList toasts;  // after the creation-time warning (1A below the 2A minimum)
  } cases[] = {
      // Four A items: creation selects the first.
      {"creation", {}, "手提2kg甲(1A)", "型号：X1", {}},
      {"third A item to B", {"cbb_MieHuoQiGuiGe=#2", "cbb_HuoZaiZhongLei=#1"}, "手提6kgB戊(3A)", "型号：X5", {}},
      {"fourth A item to B", {"cbb_MieHuoQiGuiGe=#3", "cbb_HuoZaiZhongLei=#1"}, "手提4kg乙(2A|55B)", "型号：X2", {}},
      {"second B item to A",
       {"cbb_HuoZaiZhongLei=#1", "cbb_MieHuoQiGuiGe=#1", "cbb_HuoZaiZhongLei=#0"},
       "手提4kg乙(2A|55B)",
       "型号：X2",
       {}},
      // A B item without a B rating stops the calculation with a toast.
      {"no B rating",
       {"cbb_MieHuoQiGuiGe=#2", "cbb_HuoZaiZhongLei=#1", "click:Btn_CalcNow"},
       "手提6kgB戊(3A)",
       "型号：X5",
       {noB}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TDriven d = Drive(QStringList{"9001"} + c.steps +
                            Gets({"cbb_MieHuoQiGuiGe", "lbl_MieHuoQiXingHao", "edt_DanYuanMieHuoQiZongShu"}));
    EXPECT_EQ(d.toasts, QStringList{kTooLow} + c.toasts);
    EXPECT_EQ(d.Get("cbb_MieHuoQiGuiGe"), QString::fromUtf8(c.item));
    EXPECT_EQ(d.Get("lbl_MieHuoQiXingHao"), QString::fromUtf8(c.model));
    // The creation-time result (two 1A per point) stands until a calculation is refused.
    EXPECT_EQ(d.Get("edt_DanYuanMieHuoQiZongShu"), c.toasts.isEmpty() ? "20" : "");
  }
}

TEST(SteelPipeForms, DefaultsAndTheirBooks) {
  const struct {
    const char* id;
    QStringList gets;
    QStringList want;
    const char* bookLines;
  } cases[] = {
      {"12001", {"edt_t", "edt_SCH"}, {"3.12", "Sch9"}, " =1.00×114.30/(1.75×113.00)+2.54\n =3.118 (mm)\n"},
      {"12002", {"edt_t"}, {"5.15"}, "Sch--管表号, Sch40;\n"},
      {"12003", {"cbb_K", "edt_M"}, {"其他钢管 1.0", "4.48"}, " =1.00×0.02466×3.18×(60.30-3.18)×1.00\n =4.479 (kg)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    QStringList args{c.id};
    for (const QString& g : c.gets) args << "get:" + g;
    args << "get:Memo_CalcBook";
    const TDriven d = Drive(args);
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    QStringList got;
    for (const QString& g : c.gets) got << d.Get(g);
    EXPECT_EQ(got, c.want);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_TRUE(book.contains(QString::fromUtf8(c.bookLines))) << book.toStdString();
  }
}

TEST(SteelPipeForms, ScheduleOfAWholeQuotientKeepsItsNumber) {
  const TDriven d = Drive({"12001", "edt_P=1.1", "edt_S=100", "click:Btn_CalcNow", "get:edt_SCH", "get:Memo_CalcBook"});
  EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
  EXPECT_EQ(d.Get("edt_SCH"), "Sch11");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral("   =1.10/100.00×1000\n   =11.00\n估计管表号为：Sch11")))
      << book.toStdString();

  const TDriven half = Drive({"12001", "edt_P=4.05", "edt_S=100", "click:Btn_CalcNow", "get:edt_SCH"});
  EXPECT_EQ(half.Get("edt_SCH"), "Sch41");
}

TEST(SteelPipeForms, ScheduleBookPrintsTheNumberWithoutDecimals) {
  const TDriven d = Drive(
      {"12002", "edt_Sch=80", "edt_D=60.3", "click:Btn_CalcNow", "get:edt_t", "get:Txt_memo", "get:Memo_CalcBook"});
  // 80 × 60.3 / 1.75 / 1000 + 2.54 = 5.2966
  EXPECT_EQ(d.Get("edt_t"), "5.30");
  EXPECT_TRUE(d.Get("Txt_memo").startsWith(QStringLiteral("管表号(Sch)的意义\r\n--管表号(Sch)并不表示具体壁厚")));
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains(QStringLiteral(" =80×60.30/1.75/1000+2.54\n =5.297 (mm)\n")))
      << d.Get("Memo_CalcBook").toStdString();
}

TEST(SteelPipeForms, MassOfEachSteelAndAThicknessOfAnyText) {
  const TDriven d = Drive({"12003", "cbb_K=#0", "click:Btn_CalcNow", "get:edt_M", "get:Memo_CalcBook"});
  EXPECT_EQ(d.Get("edt_M"), "4.55");  // 4.546471 kg
  EXPECT_TRUE(d.Get("Memo_CalcBook").contains(QStringLiteral("K--奥氏体不锈钢钢管系数, 1.015;")))
      << d.Get("Memo_CalcBook").toStdString();
  const TDriven text = Drive({"12003", "edt_t=abc", "click:Btn_CalcNow", "get:edt_t", "get:edt_M"});
  EXPECT_EQ(text.Get("edt_t"), "abc");
  EXPECT_EQ(text.toasts, QStringList{QStringLiteral("公称壁厚t输入有误！")});
  EXPECT_EQ(text.Get("edt_M"), "");
}

TEST(SteelPipeForms, InputMessagesInParseOrder) {
  const struct {
    const char* id;
    QStringList edits;  // each emptied in turn, the others at their defaults
    QStringList messages;
  } cases[] = {
      {"12001",
       {"edt_P", "edt_D", "edt_S"},
       {"设计压力P输入有误！", "管道外径D输入有误！", "设计温度下的材料许用应力S输入有误！"}},
      {"12002", {"edt_Sch", "edt_D"}, {"管表号Sch输入有误！", "管道外径D输入有误！"}},
      {"12003", {"edt_t", "edt_D", "edt_L"}, {"公称壁厚t输入有误！", "钢管外径D输入有误！", "钢管长度L输入有误！"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    QStringList args{c.id};
    for (const QString& e : c.edits)
      args << e + "="
           << "click:Btn_CalcNow" << e + "=1";
    const TDriven d = Drive(args);
    EXPECT_EQ(d.toasts, c.messages);
  }
  // A stress of 0 would divide: refused as its field; no earlier result stays.
  const TDriven zero = Drive({"12001", "edt_S=0", "click:Btn_CalcNow", "get:edt_SCH"});
  EXPECT_EQ(zero.toasts, QStringList{QStringLiteral("设计温度下的材料许用应力S输入有误！")});
  EXPECT_EQ(zero.Get("edt_SCH"), "");
}

TEST(SteelPipeForms, StressAndPressureUnitsStayMPa) {
  const TDriven d = Drive(
      {"--option", "PressureMainUnit=KPa", "12001", "get:Label1_NOCHANGE", "get:Label2_NOCHANGE", "get:lbl_UnitD"});
  EXPECT_EQ(d.Get("Label1_NOCHANGE"), "MPa");
  EXPECT_EQ(d.Get("Label2_NOCHANGE"), "MPa");
  EXPECT_EQ(d.Get("lbl_UnitD"), "mm");
}

}  // namespace
