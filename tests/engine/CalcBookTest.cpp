#include "TestSupport.h"
#include "Semantics.h"
#include "UnitOptionFunc.h"
#include "UnitSubFunc.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// Every test starts and ends with the default options, whatever it changes.
class CalcBook : public ::testing::Test {
 protected:
  void SetUp() override { GetOptionFunc()->ResetOptionDefaults(); }
  void TearDown() override { GetOptionFunc()->ResetOptionDefaults(); }

  TSubFunc& sf = *GetSubFunc();
};

TEST_F(CalcBook, RoundFloatStrRoundsTheDecimalTextHalvesAwayFromZero) {
  struct Case {
    double f;
    int c;
    const char* text;
  };
  const Case cases[] = {
      {1.5, -1, "1.50"},
      {0, 2, "0.00"},
      {25, 2, "25.00"},
      {25, 0, "25"},
      {0.285, 2, "0.29"},
      {1.005, 2, "1.01"},
      {-0.285, 2, "-0.29"},
      {2.675, 2, "2.68"},
      {0.125, 2, "0.13"},
      {9.995, 2, "10.00"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.0123456789, 6, "0.012346"},
      {123.456, 6, "123.456000"},
      {0.1 + 0.2, 15, "0.300000000000000"},
      {1e20, 2, "100000000000000000000.00"},
      // A value that would read as zero shows its first significant decimal and one more.
      {0.004, 2, "0.0040"},
      {-0.004, 2, "-0.0040"},
      {0.0004, 2, "0.00040"},
      {5e-8, 2, "0.00000005"},
      {0.3, 0, "0.30"},
      {2e-12, 2, "0.0000000000020"},
      // Below 1E-12 a value counts as zero, and zero has no sign.
      {-1e-13, 2, "0.00"},
      {1e-12, 2, "0.00"},
      {-0.0, 2, "0.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(sf.GetRoundFloatStr(c.f, c.c), U(c.text)) << c.f << " C=" << c.c;
}

TEST_F(CalcBook, RoundFloatAgreesWithTheDisplayedText) {
  struct Case {
    double f;
    int c;
    double value;
  };
  const Case cases[] = {
      {0.285, 2, 0.29}, {1.005, 2, 1.01}, {-0.285, 2, -0.29},  {2.675, 2, 2.68},    {1.5, -1, 1.5},
      {25.4999, 0, 25}, {0, 2, 0},        {0.0004, 2, 0.0004}, {-0.004, 2, -0.004}, {1e-13, 2, 1e-13},
  };
  for (const auto& c : cases) EXPECT_EQ(sf.GetRoundFloat(c.f, c.c), c.value) << c.f << " C=" << c.c;
}

// The book keeps four significant digits wherever its decimals would cut a value shorter, so a
// reviewer can re-compute each line from the numbers printed in it; it adds no zeros beyond the
// value's own digits.
TEST_F(CalcBook, BookFloatKeepsFourSignificantDigitsWhereDigitsAreDropped) {
  struct Case {
    double f;
    int c;
    const char* text;
  };
  const Case cases[] = {
      // Cut below four significant digits: as many more decimals as give four.
      {0.0078125, 2, "0.007813"},
      {0.41234, 2, "0.4123"},
      {4.187, 2, "4.187"},  // the specific heat of water
      {1.1158, 2, "1.116"},
      {0.14172, 2, "0.1417"},
      {1.306e-6, 6, "0.000001306"},  // a kinematic viscosity
      {1.2345, 0, "1.235"},
      {12.345, 0, "12.35"},
      {123.45, 0, "123.5"},
      {1.2345, 2, "1.235"},
      {-0.0078125, 2, "-0.007813"},
      // ... or as many as the value has, when fewer: no padding zeros.
      {0.012, 2, "0.012"},
      {0.0051, 2, "0.0051"},
      {0.035, 2, "0.035"},
      {0.125, 2, "0.125"},
      {0.00999, 2, "0.00999"},
      {-0.012, 2, "-0.012"},
      // Rounding up into a new leading digit keeps four.
      {0.0099999, 2, "0.01000"},
      {0.99999, 2, "1.000"},
      // Four significant digits or more already, or nothing dropped: the plain rounded text.
      {999.96, 0, "1000"},
      {9.9996, 2, "10.00"},
      {0.0123456789, 6, "0.012346"},
      {3.0, 0, "3"},
      {0.5, 2, "0.50"},
      {0.01, 2, "0.01"},
      {-0.5, 2, "-0.50"},
      {0, 2, "0.00"},
      {25, 0, "25"},
      {-0.0, 2, "0.00"},
      // Values that would read as zero are a case of the same rule.
      {0.004, 2, "0.004"},
      {0.00412345, 2, "0.004123"},
      {-0.004, 2, "-0.004"},
      {5e-8, 2, "0.00000005"},
      {2e-12, 2, "0.000000000002"},
      // Below 1E-12 a value counts as zero, as in every field.
      {1e-12, 2, "0.00"},
      {-1e-13, 2, "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.f << " C=" << c.c);
    EXPECT_EQ(sf.GetBookFloatStr(c.f, c.c), U(c.text));
  }
  // Result fields keep their decimals.
  EXPECT_EQ(sf.GetRoundFloatStr(0.012, 2), "0.01");
  EXPECT_EQ(sf.GetRoundFloatStr(0.0078125, 2), "0.01");
}

TEST_F(CalcBook, BookPrintsEveryFloatByTheFourDigitRuleSpecialDecimalsIncluded) {
  TParamDict d;
  d.Add(U("糙率"), 0.012);
  d.Add(U("水力半径_m"), 0.0078125);
  d.Add(U("个数"), 3.0);
  d.Add(U("流量_ls"), 2.345);
  d.Add(U("数量"), 7);
  const QStringList special{U("个数=0"), U("流量=0")};
  EXPECT_EQ(sf.GetCalcBook(U("n=<--糙率--> R=<--水力半径_m--> N=<--个数--> q=<--流量_ls--> k=<--数量-->"), d, &special,
                           nullptr),
            U("n=0.012 R=0.007813 N=3 q=2.345 k=7\n"));
}

TEST_F(CalcBook, DecimalCountsComeFromTheOptionAndAreChecked) {
  GetOptionFunc()->DecimalDigits = 3;
  EXPECT_EQ(sf.GetRoundFloatStr(1.5, -1), "1.500");
  EXPECT_EQ(sf.GetRoundFloat(1.23456, -1), 1.235);
  EXPECT_THROW(sf.GetRoundFloatStr(1.5, 16), TCalcError);
  EXPECT_THROW(sf.GetRoundFloatStr(1.5, -2), TCalcError);
  EXPECT_THROW(sf.GetRoundFloat(1.5, 16), TCalcError);
  GetOptionFunc()->DecimalDigits = -5;
  EXPECT_THROW(sf.GetRoundFloatStr(1.5, -1), TCalcError);
}

TEST_F(CalcBook, PressureDicNameTakesTheMainUnit) {
  EXPECT_EQ(sf.GetPressureDicName(U("单位长度水头损失_%sm")), U("单位长度水头损失_MPam"));
  GetOptionFunc()->PressureMainUnit = "KPa";
  EXPECT_EQ(sf.GetPressureDicName(U("沿程水头损失_%s")), U("沿程水头损失_KPa"));
}

TEST_F(CalcBook, RepeatActions) {
  const QString src = U("a\n<--段开始-->\n<--*-->:<--数量*-->\n<--段结束-->\nz\n");
  struct Case {
    const char* action;
    const char* result;
  };
  const Case cases[] = {
      {"DeleteSignonly", "a\n<--*-->:<--数量*-->\nz\n"},
      {"DeleteAll", "a\nz\n"},
      {"3", "a\n1:<--数量1-->\n2:<--数量2-->\n3:<--数量3-->\nz\n"},
      {"1", "a\n1:<--数量1-->\nz\n"},
      {"0", "a\nz\n"},
      {"-2", "a\nz\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(sf.CalcBookRepeat(src, U("段"), U(c.action)), U(c.result)) << c.action;
}

TEST_F(CalcBook, RepeatKeepsTheWholeBodyAndHandlesEachSectionOfTheName) {
  // LF templates: exactly one line break is skipped after each marker, the body keeps its first character.
  EXPECT_EQ(sf.CalcBookRepeat(U("<--S开始-->\nbody\n<--S结束-->\n"), "S", "DeleteSignonly"), "body\n");
  EXPECT_EQ(sf.CalcBookRepeat(U("<--S开始-->\r\nbody\r\n<--S结束-->\r\nz"), "S", "DeleteSignonly"), "body\r\nz");
  EXPECT_EQ(sf.CalcBookRepeat(U("x<--S开始-->body<--S结束-->y"), "S", "DeleteSignonly"), "xbodyy");
  const QString two = U("<--S开始-->\nA<--*-->\n<--S结束-->\nmid\n<--S开始-->\nB<--*-->\n<--S结束-->\n");
  EXPECT_EQ(sf.CalcBookRepeat(two, "S", "2"), "A1\nA2\nmid\nB1\nB2\n");
  EXPECT_EQ(sf.CalcBookRepeat(two, "S", "DeleteAll"), "mid\n");
}

TEST_F(CalcBook, RepeatFindsASectionThatTheRemovedOneCompletes) {
  // Taking the first section out joins "<--" before it with "S开始-->" after it into a new
  // start marker, which is then handled as well.
  EXPECT_EQ(sf.CalcBookRepeat(U("<--<--S开始-->b<--S结束-->S开始-->c<--S结束-->d"), "S", "DeleteAll"), "d");
  EXPECT_EQ(sf.CalcBookRepeat(U("<--<--S开始-->b<--S结束-->S开始-->c<--S结束-->d"), "S", "DeleteSignonly"),
            U("<--bS开始-->c<--S结束-->d"));
  // Rows longer and shorter than the section they replace, the text after them moved along.
  EXPECT_EQ(sf.CalcBookRepeat(U("x<--S开始-->a<--*-->b<--S结束-->y"), "S", "10"), "xa1ba2ba3ba4ba5ba6ba7ba8ba9ba10by");
  EXPECT_EQ(sf.CalcBookRepeat(U("x<--S开始-->\n<--*-->,\n<--S结束-->\ny<--S开始-->=<--S结束-->z"), "S", "2"),
            "x1,\n2,\ny==z");
}

TEST_F(CalcBook, RepeatLeavesTextAloneWithoutACompleteSection) {
  const QString cases[] = {
      U("<--S开始-->\nbody\n"),               // no end marker
      U("body\n<--S结束-->\n"),               // no start marker
      U("<--S开始-->\n<--S结束-->\n"),        // empty body
      U("<--s开始-->\nbody\n<--s结束-->\n"),  // markers are matched with their case
  };
  for (const auto& src : cases) EXPECT_EQ(sf.CalcBookRepeat(src, "S", "DeleteAll"), src) << src.toStdString();
  // An action is read only when there is a section to apply it to.
  EXPECT_EQ(sf.CalcBookRepeat(U("no section\n"), "S", "abc"), U("no section\n"));
  EXPECT_THROW(sf.CalcBookRepeat(U("<--S开始-->\nb\n<--S结束-->\n"), "S", "deleteall"), TCalcError);
  EXPECT_THROW(sf.CalcBookRepeat(U("<--S开始-->\nb\n<--S结束-->\n"), "S", "2.5"), TCalcError);
}

TEST_F(CalcBook, PlaceholdersPrintByKind) {
  TParamDict d;
  d.Add(U("流量_ls"), 1.5);
  d.Add(U("数量"), 42);
  d.Add(U("是否满足"), true);
  d.Add(U("不满足"), false);
  d.Add(U("名称"), U("钢管"));
  d.Add(U("微小值"), 0.0004);
  QString err = "stale";
  const QString book = sf.GetCalcBook(
      U("q=<--流量_LS-->L/s "
        "<--流量_ls-->\nn=<--数量-->\n<--是否满足-->/<--不满足-->\n<--名称-->\n<--微小值-->\n<--未知-->\n"),
      d, nullptr, nullptr, &err);
  EXPECT_TRUE(err.isEmpty());
  EXPECT_EQ(book, U("q=1.50L/s 1.50\nn=42\n是/否\n钢管\n0.0004\n<--未知-->\n"));
}

// A negative number written after an operator or before a power is bracketed, so the line reads
// as the formula computed; elsewhere, and for texts, it stands as it is. Both ways of filling (in
// one pass, and key by key when a value holds "<") agree.
TEST_F(CalcBook, NegativeNumbersAfterAnOperatorOrBeforeAPowerAreBracketed) {
  TParamDict d;
  d.Add(U("Ts"), 28.3);
  d.Add(U("T0"), -30.0);
  d.Add(U("n"), -2);
  d.Add(U("说明"), U("-1号管"));
  const struct {
    const char* tpl;
    const char* book;
  } cases[] = {
      {"=(<--Ts-->+<--T0-->)/2", "=(28.30+(-30.00))/2"},
      {"=<--Ts-->-<--T0-->", "=28.30-(-30.00)"},
      {"=0.034+0.00013×<--T0-->", "=0.034+0.00013×(-30.00)"},
      {"=<--T0-->^2", "=(-30.00)^2"},
      {"=10^<--n-->", "=10^(-2)"},
      {"=1/<--T0-->", "=1/(-30.00)"},
      {"T0=<--T0-->", "T0=-30.00"},
      {"=(<--T0-->)", "=(-30.00)"},
      {"=<--T0-->+<--Ts-->", "=-30.00+28.30"},
      {"=<--Ts-->+<--Ts-->", "=28.30+28.30"},
      {"号：×<--说明-->", "号：×-1号管"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tpl);
    const QString tpl = U(c.tpl) + U("\n");
    EXPECT_EQ(sf.GetCalcBook(tpl, d, nullptr, nullptr), U(c.book) + U("\n"));
    // A half-written marker after it sends the text the key-by-key way.
    EXPECT_EQ(sf.GetCalcBook(tpl + U("<--甲<--Ts-->\n"), d, nullptr, nullptr), U(c.book) + U("\n<--甲28.30\n"));
  }
}

// Keys fill one after the other in dictionary order, each over the text as the keys before it
// left it: a value that writes another key's placeholder, or completes a half-written one, is
// filled when that key comes later and left when it came before.
TEST_F(CalcBook, KeysFillInDictionaryOrderOverTheTextSoFar) {
  const struct {
    const char* name;
    const char* tpl;
    const char* firstKey;
    const char* firstValue;
    const char* book;
  } rows[] = {
      {"value names a later key", "x=<--A-->;\n", "A", "<--B-->", "x=1.50;\n"},
      {"value names an earlier key", "x=<--C-->;\n", "C", "<--B-->", "x=<--B-->;\n"},
      {"value completes an opening", "x=<-<--A-->B-->;\n", "A", "-", "x=1.50;\n"},
      {"value completes a closing", "x=<--B<--A-->>;\n", "A", "--", "x=1.50;\n"},
      {"plain value beside text", "x=-<--A-->-;\n", "A", "7", "x=-7-;\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TParamDict d;
    if (QString(r.firstKey) == "C") d.Add(U("B"), 1.5);
    d.Add(U(r.firstKey), U(r.firstValue));
    if (!d.ContainsKey(U("B"))) d.Add(U("B"), 1.5);
    QString err;
    EXPECT_EQ(sf.GetCalcBook(U(r.tpl), d, nullptr, nullptr, &err), U(r.book));
    EXPECT_TRUE(err.isEmpty());
  }
}

TEST_F(CalcBook, SpecialDecimalsFollowThePressureUnitIntoTheKey) {
  GetOptionFunc()->PressureMainUnit = "KPa";
  TParamDict d;
  d.Add(U("单位长度水头损失_KPam"), 0.0123456789);
  d.Add(U("流速_ms"), 1.23456);
  const QStringList special{U("单位长度水头损失=6")};
  const QString book = sf.GetCalcBook(
      U("i=<--单位长度水头损失_<--压力主单位-->m--> <--压力主单位-->/m\nv=<--流速_ms-->\n"), d, &special, nullptr);
  // The options' "KPa" is written "kPa"; the key it names ignores case.
  EXPECT_EQ(book, U("i=0.012346 kPa/m\nv=1.235\n"));
}

TEST_F(CalcBook, FirstMatchingSpecialEntryWins) {
  TParamDict d;
  d.Add(U("流量_ls"), 1.23456);
  const QStringList special{U("流量=3"), U("流量_LS=1")};
  EXPECT_EQ(sf.GetCalcBook(U("<--流量_ls-->"), d, &special, nullptr), "1.235\n");
}

TEST_F(CalcBook, DiameterPrintsPlainOnlyWhenASpecialListIsGiven) {
  TParamDict d;
  d.Add(U("管径_mm"), 25.0);
  d.Add(U("立管管径_mm"), 20.5);
  const QString tpl = U("DN<--管径_mm--> <--立管管径_mm-->");
  const QStringList empty;
  const QStringList other{U("流速=3")};
  EXPECT_EQ(sf.GetCalcBook(tpl, d, &empty, nullptr), U("DN25 20.5\n"));
  EXPECT_EQ(sf.GetCalcBook(tpl, d, &other, nullptr), U("DN25 20.5\n"));
  EXPECT_EQ(sf.GetCalcBook(tpl, d, nullptr, nullptr), U("DN25.00 20.50\n"));
}

// A book never writes a value in exponent form: a tiny or huge diameter prints all its digits.
TEST_F(CalcBook, DiametersNeverPrintInExponentForm) {
  const QStringList empty;
  const struct {
    double value;
    const char* printed;
  } cases[] = {{1e-7, "0.0000001"}, {2.5e-5, "0.000025"}, {1e20, "100000000000000000000"}, {12.7, "12.7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    TParamDict d;
    d.Add(U("管径_mm"), c.value);
    EXPECT_EQ(sf.GetCalcBook(U("(<--管径_mm-->/1000/2)"), d, &empty, nullptr),
              U("(") + QString::fromUtf8(c.printed) + U("/1000/2)\n"));
  }
}

TEST_F(CalcBook, RepeatedSectionFillsRowKeys) {
  TParamDict d;
  d.Add(U("数量1"), 7);
  d.Add(U("数量2"), 8.25);
  d.Add(U("数量3"), U("九"));
  const QStringList repeat{U("明细=3"), U("备注=DeleteAll")};
  const QString tpl =
      U("表：\n<--明细开始-->\n<--*-->:<--数量*-->\n<--明细结束-->\n<--备注开始-->\n备注\n<--备注结束-->\n完");
  EXPECT_EQ(sf.GetCalcBook(tpl, d, nullptr, &repeat), U("表：\n1:7\n2:8.25\n3:九\n完\n"));
}

TEST_F(CalcBook, RepeatedLinesCollapse) {
  struct Case {
    const char* tpl;
    const char* book;
  };
  const Case cases[] = {
      {"=3.00\n=3.00\n", "=3.00\n"}, {"=3.00\n=3.01\n", "=3.00\n=3.01\n"},
      {"a\n\n\n\nb", "a\n\nb\n"},    {"  =1 MPa\n=1 mpa\t\n", "  =1 MPa\n"},
      {"x\nx\n", "x\nx\n"},  // only blank and "=" lines collapse
      {"a\r\nb", "a\nb\n"},          {"", ""},
  };
  TParamDict d;
  for (const auto& c : cases) EXPECT_EQ(sf.GetCalcBook(U(c.tpl), d, nullptr, nullptr), U(c.book)) << c.tpl;
}

// A book is filled in one pass over its placeholders where the order of the keys cannot
// matter, and key by key over the whole text where it might; a book whose lines all end in LF
// drops its repeated lines in place, any other is split anew. Each pair must agree: a line that
// holds a placeholder written inside another sends the book key by key, and CR LF breaks send
// it to the other line splitter.
TEST_F(CalcBook, OnePassFillAndLfSplitterAgreeWithTheKeyByKeyPath) {
  TParamDict d;
  d.Add(U("流量_ls"), 1.23456);
  d.Add(U("数量"), 42);
  d.Add(U("名称"), U("钢管"));
  d.Add(U("是否满足"), true);
  d.Add(U("A"), 0.5);
  d.Add(U("管段1"), 3.25);
  d.Add(U("管段2"), 0.0078);
  d.Add(U("管段3"), U("丙"));
  d.Add(U("管径_mm"), 25.0);
  d.Add(U("说明"), U("一段比占位符更长的说明文字"));  // a value longer than its placeholder
  const char* books[] = {
      "<--说明-->\n<--A-->\n",
      "<--A--><--A--><--说明-->\n",
      "q=<--流量_LS-->L/s <--流量_ls-->\nn=<--数量-->\n",
      "<--A--><--A-->\n<--名称--><--是否满足-->\n",
      "<--未知-->\n<----><--A-->\n<--<--A-->\n<--A-->-->\n",
      "a\n\n\n\nb\n=<--A-->\n=0.50\n  =0.50 \n",
      "表：\n<--明细开始-->\n<--*-->:<--管段*-->\n\n\n<--明细结束-->\n完\n",
      "<--A-->",
      "=<--A-->\n=<--A-->\n\n\n",
      "DN<--管径_mm--> <--A-->\n<--缺-->=<--管段2-->\n",
  };
  const QStringList repeat{U("明细=3")};
  const QStringList special{U("流量=4")};
  const QString orderMatters = U("<--甲<--乙-->\n");
  for (const char* b : books) {
    SCOPED_TRACE(b);
    const QString tpl = U(b);
    for (const QStringList* sp : {static_cast<const QStringList*>(nullptr), &special}) {
      QString err;
      const QString onePass = sf.GetCalcBook(tpl, d, sp, &repeat, &err);
      ASSERT_TRUE(err.isEmpty()) << err.toStdString();
      const QString closed = onePass.isEmpty() || onePass.endsWith(u'\n') ? onePass : onePass + u'\n';
      EXPECT_EQ(sf.GetCalcBook(tpl + (tpl.endsWith(u'\n') ? QString() : U("\n")) + orderMatters, d, sp, &repeat),
                closed + orderMatters);
      QString crlf = tpl;
      crlf.replace(U("\n"), U("\r\n"));
      EXPECT_EQ(sf.GetCalcBook(crlf, d, sp, &repeat), onePass);
    }
  }
}

TEST_F(CalcBook, ShowAllVariantListsEveryKeyInOrder) {
  GetOptionFunc()->ShowAllVariant = true;
  TParamDict d;
  d.Add(U("流量_ls"), 1.0 / 3.0);
  d.Add(U("满足"), true);
  d.Add(U("行数"), 3);
  d.Add(U("名称"), U("钢管"));
  d.Add(U("极小"), 5e-8);
  EXPECT_EQ(sf.GetCalcBook(U("q=<--流量_ls-->\n"), d, nullptr, nullptr),
            U("q=0.3333\n\n==========所有数据列表==========\n<流量_ls>=0.333333333333333\n<满足>=是\n<行数>=3\n"
              "<名称>=钢管\n<极小>=0.00000005\n"));
}

TEST_F(CalcBook, BadListsAndValuesGiveAnErrorText) {
  TParamDict d;
  d.Add(U("流量_ls"), U("abc"));
  d.Add(U("管径_mm"), U("DN"));
  d.Add(U("流速_ms"), 1.5);
  const QStringList badRepeat{U("段=deleteall")};
  const QStringList special{U("流量=2")};
  const QStringList badDecimals{U("流速=abc")};
  const QStringList tooMany{U("流速=16")};
  const QString sec = U("<--段开始-->\nx\n<--段结束-->\n");
  struct Case {
    QString tpl;
    const QStringList* special;
    const QStringList* repeat;
  };
  const Case cases[] = {
      {sec, nullptr, &badRepeat},
      {U("<--流量_ls-->"), &special, nullptr},
      {U("<--管径_mm-->"), &special, nullptr},
      {U("<--流速_ms-->"), &badDecimals, nullptr},
      {U("<--流速_ms-->"), &tooMany, nullptr},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    QString err;
    EXPECT_EQ(sf.GetCalcBook(c.tpl, d, c.special, c.repeat, &err), QString()) << c.tpl.toStdString();
    EXPECT_FALSE(err.isEmpty()) << c.tpl.toStdString();
  }
  // A value nobody prints is never converted, and a repeat action without its section is never read.
  QString err;
  EXPECT_EQ(sf.GetCalcBook(U("v=<--流速_ms-->"), d, &special, &badRepeat, &err), U("v=1.50\n"));
  EXPECT_TRUE(err.isEmpty());
  EXPECT_EQ(sf.GetCalcBook(U("<--流量_ls-->"), d, nullptr, nullptr, &err), U("abc\n"));
}

TEST_F(CalcBook, NeverThrowsOutOfTheEngine) {
  GetOptionFunc()->DecimalDigits = 99;
  TParamDict d;
  d.Add(U("流速_ms"), 1.5);
  QString err;
  EXPECT_NO_THROW(EXPECT_EQ(sf.GetCalcBook(U("<--流速_ms-->"), d, nullptr, nullptr, &err), QString()));
  EXPECT_FALSE(err.isEmpty());
  EXPECT_NO_THROW(sf.GetCalcBook(U("<--流速_ms-->"), d, nullptr, nullptr));
}

}  // namespace
