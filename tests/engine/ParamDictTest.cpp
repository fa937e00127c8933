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
