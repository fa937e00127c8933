#include "TestSupport.h"
#include "UnitCommonFunc.h"

#include <gtest/gtest.h>

#include <QTimeZone>

TEST(CommonFunc, IntToChineseNum) {
  struct Case {
    int n;
    const char* text;
  };
  const Case cases[] = {
      {1, "一"},
      {10, "十"},
      {12, "十二"},
      {105, "一百零五"},
      {110, "一百一十"},
      {1001, "一千零一"},
      {0, "零"},
      {20, "二十"},
      {1010, "一千零一十"},
      {10010, "一万零一十"},
      {100000, "十万"},
      {110000, "十一万"},
      {123456, "十二万三千四百五十六"},
      {100100, "十万零一百"},
      {1000001, "一百万零一"},
      {1010000, "一百零一万"},
      {100000000, "一亿"},
      {100001000, "一亿零一千"},
      {101000000, "一亿零一百万"},
      {2147483647, "二十一亿四千七百四十八万三千六百四十七"},
      {-12, "负十二"},
  };
  for (const auto& c : cases) EXPECT_EQ(IntToChineseNum(c.n), QString::fromUtf8(c.text)) << c.n;
}

TEST(CommonFunc, YesNoAndBooleanText) {
  EXPECT_EQ(BoolToYesNo(true), QStringLiteral("是"));
  EXPECT_EQ(BoolToYesNo(false), QStringLiteral("否"));
  struct Case {
    const char* text;
    bool ok;
    bool value;
  };
  const Case cases[] = {{"-1", true, true},     {"0", true, false},    {"1", true, true},   {"TRUE", true, true},
                        {"false", true, false}, {"是", true, true},    {"否", true, false}, {" 0 ", true, false},
                        {"", false, false},     {"yes", false, false}, {"2x", false, false}};
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    bool v = !c.value;
    EXPECT_EQ(TryStrToBool(QString::fromUtf8(c.text), v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(CommonFunc, GetTextBetween) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* result;
  };
  const Case cases[] = {
      {"L/(人 · d)", "(", "·", "人 "}, {"a[b]c[d]", "[", "]", "b"},
      {"key=value", "=", "", "value"}, {"abc", "x", "c", ""},  // from absent
      {"a(b", "(", ")", ""},                                   // to absent after from
      {")a(b)", "(", ")", "b"},                                // to only counts after from
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    EXPECT_EQ(GetTextBetween(QString::fromUtf8(c.text), QString::fromUtf8(c.from), QString::fromUtf8(c.to)),
              QString::fromUtf8(c.result))
        << c.text;
  }
}

TEST(CommonFunc, Base64UrlDecode) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"YWI", "ab"},        {"YWJj", "abc"},   {"YQ", "a"}, {"YQ==", "a"},
      {"5byg5bel", "张工"}, {"Pz8-", "\?\?>"}, {"", ""},    {"Y", ""},  // a length no padding can mend
      {"YW!j", ""},                                                     // character outside the alphabet
      {"_-8", ""},                                                      // decodes to bytes that are not UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(Base64UrlDecode(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(CommonFunc, HttpDateReadsAsGmtPlusEightAndRoundTrips) {
  struct Case {
    const char* http;
    int y, mo, d, h, mi, s;
  };
  const Case cases[] = {
      {"Wed, 21 Oct 2015 07:28:00 GMT", 2015, 10, 21, 15, 28, 0},
      {"Sun, 06 Nov 1994 08:49:37 GMT", 1994, 11, 6, 16, 49, 37},
      {"Thu, 31 Dec 2026 20:00:00 GMT", 2027, 1, 1, 4, 0, 0},  // crosses the year
      {"Tue, 29 Feb 2000 23:59:59 GMT", 2000, 3, 1, 7, 59, 59},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const QDateTime d = HttpDateToDateTime(QString::fromLatin1(c.http));
    ASSERT_TRUE(d.isValid()) << c.http;
    EXPECT_EQ(d.offsetFromUtc(), 8 * 3600);
    EXPECT_EQ(d.date(), QDate(c.y, c.mo, c.d)) << c.http;
    EXPECT_EQ(d.time(), QTime(c.h, c.mi, c.s)) << c.http;
    EXPECT_EQ(DateTimeToHttpDate(d), QString::fromLatin1(c.http));
  }
  // The same instant given in UTC prints the same text.
  EXPECT_EQ(DateTimeToHttpDate(QDateTime(QDate(2015, 10, 21), QTime(7, 28), QTimeZone::utc())),
            QStringLiteral("Wed, 21 Oct 2015 07:28:00 GMT"));
  // Month names ignore case; a piece that is not a number counts as 0.
  EXPECT_EQ(HttpDateToDateTime(QStringLiteral("wed, 21 OCT 2015 07:28:xx GMT")).time(), QTime(15, 28, 0));
  for (const char* bad : {"", "Wed, 21 Oct 2015", "Wed, 21 Foo 2015 07:28:00 GMT", "Wed, 32 Oct 2015 07:28:00 GMT",
                          "Wed, 21 Oct 2015 25:00:00 GMT"}) {
    EXPECT_FALSE(HttpDateToDateTime(QString::fromLatin1(bad)).isValid()) << bad;
  }
  EXPECT_EQ(DateTimeToHttpDate(QDateTime()), QString());
}

// Vectors worked out once with an independent script of the documented codec.
TEST(CommonFunc, TokenCodecMatchesTheDocumentedSteps) {
  struct Case {
    const char* json;
    const char* key;
    const char* scrambled;
  };
  const Case cases[] = {
      {"{\"uid\":1234,\"name\":\"13800138000\",\"nick\":\"张工\",\"avatar\":\"https://a.example/1234.png\"}",
       "AbCdEfGh",
       "AbCdEfGh8OBSbVyhynC019SZSWERmfe0DVZrds0JK_cwviCPQmmORQb2CGXy5L1XEd0_eTIbpeB-elnz8bGk3sLVn3cgn8yBApVoqQ16ZTZp6x-"
       "QQHqWURj7DC0N"},
      {"{\"uid\":7,\"name\":\"n\",\"nick\":\"\",\"avatar\":\"\"}", "k3y-_0Zz",
       "k3y-_0ZzVuDVa5MD0iDWNp8tFBBrbS95YvDXzAi8xOi6olktOFMA960NmtVj1ydo"},
  };
  for (const auto& c : cases) {
    MERVOX_TRACE_ROW(cases, c);
    const QString json = QString::fromUtf8(c.json);
    EXPECT_EQ(ScrambleToken(json, QString::fromLatin1(c.key)), QString::fromLatin1(c.scrambled));
    EXPECT_EQ(UnscrambleToken(QString::fromLatin1(c.scrambled)), json);
  }
  EXPECT_EQ(BuildCodeAlphabet().size(), 64);
  EXPECT_EQ(UnscrambleToken(QStringLiteral("AbCdEfGh")), QString());          // key material only
  EXPECT_EQ(UnscrambleToken(QStringLiteral("AbCdEfGh8OB=")), QString());      // outside the alphabet
  EXPECT_EQ(UnscrambleToken(QStringLiteral("AbC.EfGh8OBSbVyh")), QString());  // key outside the alphabet
  EXPECT_EQ(ScrambleToken(QStringLiteral("{}"), QStringLiteral("short")), QString());
}
