#include "ParamDict.h"
#include "Semantics.h"

#include <gtest/gtest.h>

TEST(ParamDict, KeysCompareByLatinUpperCaseAndKeepInsertionOrder) {
  TParamDict d;
  EXPECT_TRUE(d.TryAdd(QStringLiteral("流量_ls"), 1.5));
  EXPECT_FALSE(d.TryAdd(QStringLiteral("流量_LS"), 2.0));
  d.AddOrSetValue(QStringLiteral("b"), 1);
  d.AddOrSetValue(QStringLiteral("流量_Ls"), 3.0);
  EXPECT_EQ(d.Keys(), (QStringList{QStringLiteral("流量_ls"), "b"}));
  EXPECT_DOUBLE_EQ(d.F(QStringLiteral("流量_LS")), 3.0);
  EXPECT_THROW(d.Items(QStringLiteral("missing")), TCalcError);
  EXPECT_THROW(d.Add(QStringLiteral("B"), 2), TCalcError);
}

TEST(ParamDict, ValuesPrintByKind) {
  EXPECT_EQ(TValue(true).toText(), QStringLiteral("是"));
  EXPECT_EQ(TValue(false).toText(), QStringLiteral("否"));
  EXPECT_EQ(TValue(42).toText(), "42");
  EXPECT_EQ(TValue(2.5).toText(), "2.5");
  EXPECT_EQ(TValue(QStringLiteral(" 7 ")).toDouble(), 7.0);
  EXPECT_THROW(TValue(QStringLiteral("x")).toDouble(), TCalcError);
}

// Removing a key keeps every other key findable at its place, however many there are.
TEST(ParamDict, RemoveKeepsTheOthersFindableInOrder) {
  TParamDict d;
  for (int i = 1; i <= 1000; ++i) d.Add(QStringLiteral("数量%1_m").arg(i), i);
  EXPECT_TRUE(d.Remove(QStringLiteral("数量1_M")));
  EXPECT_TRUE(d.Remove(QStringLiteral("数量500_m")));
  EXPECT_FALSE(d.Remove(QStringLiteral("数量500_m")));
  EXPECT_EQ(d.Count(), 998);
  EXPECT_EQ(d.Keys().first(), QStringLiteral("数量2_m"));
  EXPECT_EQ(d.I(QStringLiteral("数量999_M")), 999);
  EXPECT_EQ(d.IndexOf(QStringLiteral("数量501_m")), 498);
  EXPECT_FALSE(d.ContainsKey(QStringLiteral("数量500_m")));
  d.AddOrSetValue(QStringLiteral("数量500_M"), 5);  // back at the end
  EXPECT_EQ(d.Keys().last(), QStringLiteral("数量500_M"));
  EXPECT_EQ(d.IndexOf(QStringLiteral("数量500_m")), 998);
  const TParamDict copy = d;
  d.Clear();
  EXPECT_FALSE(d.ContainsKey(QStringLiteral("数量2_m")));
  EXPECT_EQ(copy.I(QStringLiteral("数量2_M")), 2);
}

// Removing several keys at once leaves what removing them one by one leaves: the same keys in
// the same order, each findable; absent and repeated keys count once or not at all.
TEST(ParamDict, RemovingKeysTogetherEqualsRemovingThemOneByOne) {
  TParamDict together, single;
  for (int i = 1; i <= 300; ++i) {
    together.Add(QStringLiteral("容积_m3%1").arg(i), i);
    single.Add(QStringLiteral("容积_m3%1").arg(i), i);
  }
  const QStringList gone{QStringLiteral("容积_M3300"), QStringLiteral("容积_m31"), QStringLiteral("容积_m3150"),
                         QStringLiteral("容积_m3150"), QStringLiteral("没有的键")};
  EXPECT_EQ(together.RemoveKeys(gone), 3);
  for (const QString& k : gone) single.Remove(k);
  EXPECT_EQ(together.Keys(), single.Keys());
  EXPECT_EQ(together.Count(), 297);
  EXPECT_EQ(together.IndexOf(QStringLiteral("容积_m32")), 0);
  EXPECT_EQ(together.IndexOf(QStringLiteral("容积_m3299")), 296);
  EXPECT_EQ(together.I(QStringLiteral("容积_m3151")), 151);
  EXPECT_FALSE(together.ContainsKey(QStringLiteral("容积_m3150")));
  EXPECT_EQ(together.RemoveKeys({QStringLiteral("没有的键")}), 0);
}

// A row key read in two parts finds what the joined key finds, Latin letters in any case, and
// a missing one fails with the joined key's name; room made in advance changes nothing seen.
TEST(ParamDict, RowKeysReadInPartsAndRoomMadeInAdvance) {
  TParamDict d;
  d.Reserve(5000);
  d.Add(QStringLiteral("总行数"), 3);
  for (int i = 1; i <= 1000; ++i) d.Add(JoinedKey(u"流量_ls", QString::number(i)), i * 0.5);
  d.Reserve(10);  // never shrinks
  EXPECT_EQ(JoinedKey(u"流量_ls", u"12"), QStringLiteral("流量_ls12"));
  EXPECT_EQ(JoinedKey(u"", u""), QString());
  EXPECT_EQ(d.Count(), 1001);
  EXPECT_EQ(d.Keys().at(1), QStringLiteral("流量_ls1"));
  const struct {
    const char16_t* name;
    const char16_t* row;
    double value;
  } found[] = {{u"流量_ls", u"1", 0.5}, {u"流量_LS", u"1000", 500}, {u"流量_", u"ls7", 3.5}, {u"", u"流量_Ls10", 5}};
  for (const auto& f : found) {
    EXPECT_DOUBLE_EQ(d.RowF(f.name, f.row), f.value);
    EXPECT_DOUBLE_EQ(d.RowF(f.name, f.row), d.F(JoinedKey(f.name, f.row)));
  }
  EXPECT_TRUE(d.RowB(u"总行", u"数"));
  try {
    d.RowF(u"流量_ls", u"1001");
    ADD_FAILURE() << "a missing row key was read";
  } catch (const TCalcError& e) {
    EXPECT_EQ(e.text(), QStringLiteral("找不到参数：流量_ls1001"));
  }
  EXPECT_THROW(TParamDict().RowF(u"a", u"1"), TCalcError);
}

// Keys are hashed four characters at a time: a Latin letter in any place of any length of key
// is found in either case, and the characters beside a-z and A-Z, or with the same low byte,
// are not taken for letters.
TEST(ParamDict, LettersFoldInEveryPlaceAndNothingElseDoes) {
  TParamDict d;
  QStringList keys;
  for (int length = 1; length <= 9; ++length)
    for (int at = 0; at < length; ++at)
      for (char16_t letter : {u'a', u'm', u'z'}) {
        QString key(length, QChar(u'流'));
        key[at] = QChar(letter);
        if (d.TryAdd(key, int(keys.size()))) keys << key;
      }
  for (int i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(d.IndexOf(UpperAZ(keys[i])), i) << keys[i].toStdString();
  }
  const char16_t neighbours[] = {u'`', u'{', u'@', u'[', 0x8061, 0xFF41, 0x0161};
  TParamDict n;
  for (char16_t c : neighbours) n.Add(QStringLiteral("键") + QChar(c) + QStringLiteral("值"), int(c));
  n.Add(QStringLiteral("键A值"), 0);  // none of them is an "a"
  for (char16_t c : neighbours) {
    EXPECT_EQ(n.I(QStringLiteral("键") + QChar(c) + QStringLiteral("值")), int(c));
  }
}
