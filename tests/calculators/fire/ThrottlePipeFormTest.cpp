// The three throttle pipe calculators end to end on the shipped data file through the form
// driver. Expected numbers are worked by hand with the formulas of ThrottlePipeRoutineTest.cpp
// for the data file's sizes (steel DN65 68.1 mm, DN32 35.4 mm, DN150 159.3 mm, DN80 80.9 mm;
// stainless DN150 161.5 mm, DN125 134.5 mm), rounded as shown.

#include <gtest/gtest.h>

#include "CalcExpect.h"
#include "FormDriverClient.h"

namespace {

using mervoxtest::Drive;
using mervoxtest::Gets;
using mervoxtest::TDriven;

using mervoxtest::kBlack;
using mervoxtest::kRed;
const QString kSizeRule = QStringLiteral("节流管管径不能大于或等于上游管段管径!");

TEST(ThrottlePipeForms, LengthForTheWantedDropAtCreation) {
  const struct {
    const char *id, *material, *upstream, *inner, *throttle, *dg, *v, *length;
  } cases[] = {
      // Nearest half the upstream diameter: 34.05 mm -> DN32 (35.4).
      {"5009", "热浸镀锌钢管", "DN65", "68.1", "DN32", "34.4", "5.38", "9.69"},
      // 79.65 mm -> DN80 (80.9).
      {"6006", "热浸镀锌钢管", "DN150", "159.3", "DN80", "79.9", "6.98", "16.70"},
      // One size smaller.
      {"7007", "不锈钢管", "DN150", "161.5", "DN125", "133.5", "2.50", "270.24"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const TDriven d = Drive(QStringList{c.id} + Gets({"Cbb_PipeName", "cbb_Diamter", "edt_InnerDiamter",
                                                      "cbb_ThrottlePipeDiameter", "edt_ThrottlePipeInnerDiameter",
                                                      "edt_FlowSpeed", "edt_ThrottlePipeLength_Out", "Memo_CalcBook"}));
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("Cbb_PipeName"), QString::fromUtf8(c.material));
    EXPECT_EQ(d.Get("cbb_Diamter"), c.upstream);
    EXPECT_EQ(d.Get("edt_InnerDiamter"), c.inner);
    EXPECT_EQ(d.Get("cbb_ThrottlePipeDiameter"), c.throttle);
    EXPECT_EQ(d.Get("edt_ThrottlePipeInnerDiameter"), c.dg);
    EXPECT_EQ(d.Get("edt_FlowSpeed"), c.v);
    EXPECT_EQ(d.Color("edt_FlowSpeed"), kBlack);
    EXPECT_EQ(d.Get("edt_ThrottlePipeLength_Out"), c.length);
    EXPECT_EQ(d.Color("edt_ThrottlePipeLength_Out"), kBlack);
    const QString book = d.Get("Memo_CalcBook");
    EXPECT_FALSE(book.contains("<--")) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("根据减压值计算节流管长度")));
    EXPECT_FALSE(book.contains(QStringLiteral("根据节流管长度计算减压值")));
  }
}

TEST(ThrottlePipeForms, DropOfALengthAndTheLengthRule) {
  // dg 39 mm at 5 L/s: Vg 4.19 m/s; 8 m: 0.108016 MPa; 1 m: 0.0189729 MPa.
  const TDriven d =
      Drive(QStringList{"5009", "cbb_CalcType=#0", "edt_ThrottlePipeInnerDiameter=39", "edt_ThrottlePipeLength=0.5",
                        "click:Btn_CalcNow", "edt_ThrottlePipeLength=1", "click:Btn_CalcNow", "get:edt_PressureLossMPa",
                        "edt_ThrottlePipeLength=8", "click:Btn_CalcNow", "get:edt_FlowSpeed", "get:Memo_CalcBook"} +
            Gets({"edt_FlowLS", "edt_FlowM3h"}));
  EXPECT_EQ(d.toasts, QStringList{QStringLiteral("节流管长度输入有误！\r\n注意:节流管长度不宜小于1m")});
  EXPECT_EQ(d.Get("edt_FlowSpeed"), "4.19");
  EXPECT_EQ(d.Get("edt_FlowLS"), "5.00");
  EXPECT_EQ(d.Get("edt_FlowM3h"), "18.00");
  const QString book = d.Get("Memo_CalcBook");
  EXPECT_TRUE(book.contains(QStringLiteral("=0.1080 (MPa)\n=11.01 (mH2O)\n"))) << book.toStdString();
  EXPECT_FALSE(book.contains(QStringLiteral("根据减压值计算节流管长度")));

  const TDriven one = Drive({"5009", "cbb_CalcType=#0", "edt_ThrottlePipeInnerDiameter=39", "edt_ThrottlePipeLength=1",
                             "click:Btn_CalcNow", "get:edt_PressureLossMPa"});
  EXPECT_EQ(one.Get("edt_PressureLossMPa"), "0.02");
}

TEST(ThrottlePipeForms, SizeRuleAndInputMessages) {
  const TDriven d = Drive(
      QStringList{"5009",
                  // The throttle size equal to the upstream size, then a later one.
                  "cbb_ThrottlePipeDiameter=DN65", "click:Btn_CalcNow", "cbb_ThrottlePipeDiameter=DN80",
                  "edt_ThrottlePipeInnerDiameter=30", "click:Btn_CalcNow",
                  // A smaller size whose dg is not below the upstream inner diameter.
                  "cbb_ThrottlePipeDiameter=DN32", "edt_ThrottlePipeInnerDiameter=68.1", "click:Btn_CalcNow",
                  "edt_ThrottlePipeInnerDiameter=34.4",
                  // The input messages in form order.
                  "edt_Flow=", "click:Btn_CalcNow", "edt_Flow=5", "edt_InnerDiamter=.", "click:Btn_CalcNow",
                  "edt_InnerDiamter=68.1", "edt_ThrottlePipeInnerDiameter=", "click:Btn_CalcNow",
                  "edt_ThrottlePipeInnerDiameter=34.4", "edt_PressureLoss_IN=", "click:Btn_CalcNow",
                  "edt_PressureLoss_IN=0.25", "cbb_CalcType=#0", "edt_ThrottlePipeLength=-", "click:Btn_CalcNow"} +
      Gets({"edt_ThrottlePipeLength_Out"}));
  EXPECT_EQ(d.toasts, (QStringList{kSizeRule, kSizeRule, kSizeRule, QStringLiteral("流量输入有误！"),
                                   QStringLiteral("上游管段计算内径输入有误！"),
                                   QStringLiteral("节流管计算内径输入有误！"), QStringLiteral("节流管减压值输入有误！"),
                                   QStringLiteral("节流管长度输入有误！\r\n注意:节流管长度不宜小于1m")}));
  // No result of the inputs before stays beside the refused length.
  EXPECT_EQ(d.Get("edt_ThrottlePipeLength_Out"), "");

  // The water-spray form proposes one size smaller: the first size proposes itself and is refused.
  const TDriven first = Drive({"7007", "cbb_Diamter=#0", "click:Btn_CalcNow", "get:cbb_ThrottlePipeDiameter"});
  EXPECT_EQ(first.Get("cbb_ThrottlePipeDiameter"), "DN15");
  EXPECT_EQ(first.toasts, QStringList{kSizeRule});
}

TEST(ThrottlePipeForms, UpstreamSizeChangeProposesAThrottleWithoutRecalculating) {
  // DN100 steel (106.3 mm): half 53.15 mm -> DN50 (52.7), dg 51.7.
  const TDriven d = Drive({"5009", "cbb_Diamter=DN100", "get:cbb_ThrottlePipeDiameter",
                           "get:edt_ThrottlePipeInnerDiameter", "get:edt_ThrottlePipeLength_Out"});
  EXPECT_EQ(d.Get("cbb_ThrottlePipeDiameter"), "DN50");
  EXPECT_EQ(d.Get("edt_ThrottlePipeInnerDiameter"), "51.7");
  EXPECT_EQ(d.Get("edt_ThrottlePipeLength_Out"), "9.69");
  // 5 L/s in dg 51.7 mm at 0.25 MPa: 86.85 m.
  const TDriven after = Drive({"5009", "cbb_Diamter=DN100", "click:Btn_CalcNow", "get:edt_ThrottlePipeLength_Out"});
  EXPECT_EQ(after.Get("edt_ThrottlePipeLength_Out"), "86.85");
}

TEST(ThrottlePipeForms, VelocityJudgedAsShown) {
  // 5 L/s: dg 17.8414 mm gives 19.99964 m/s, shown as 20.00 and black; 17.83 mm gives 20.03 (red).
  // Both need lengths below 1 m (0.13 m), shown in red.
  const struct { const char *dg, *v, *color; } cases[] = {{"17.8414", "20.00", kBlack}, {"17.83", "20.03", kRed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dg);
    const TDriven d = Drive({"5009", QStringLiteral("edt_ThrottlePipeInnerDiameter=") + c.dg, "click:Btn_CalcNow",
                             "get:edt_FlowSpeed", "get:edt_ThrottlePipeLength_Out"});
    EXPECT_TRUE(d.toasts.isEmpty()) << d.toasts.join('|').toStdString();
    EXPECT_EQ(d.Get("edt_FlowSpeed"), c.v);
    EXPECT_EQ(d.Color("edt_FlowSpeed"), c.color);
    EXPECT_EQ(d.Get("edt_ThrottlePipeLength_Out"), "0.13");
    EXPECT_EQ(d.Color("edt_ThrottlePipeLength_Out"), kRed);
  }
}

}  // namespace
