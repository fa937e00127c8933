// Every registered calculator's book, re-computed as a reviewer would: each line that is an
// expression of numbers ("=0.01/[π×(32.4/1000/2)^2]") followed by a line holding one number
// ("=6.06 (m/s)") must evaluate to that number within 3 % at the default two decimals. The
// expression goes through the program's own evaluator once the book's notation is rewritten
// into its syntax, so the check needs nothing outside the repository.

#include "DefaultBooks.h"
#include "FakeCalculator.h"
#include "Semantics.h"
#include "UnitFormula.h"
#include "UnitHostFunc.h"
#include "UnitOptionFunc.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <QMap>

#include <cmath>
#include <numbers>
#include <optional>

namespace {

const QString kNum = QStringLiteral(R"([-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?)");

// Index of the bracket closing the one at `open`, or -1.
qsizetype MatchingBracket(const QString& s, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < s.size(); ++i) {
    if (s[i] == u'(') ++depth;
    if (s[i] == u')' && --depth == 0) return i;
  }
  return -1;
}

// The book's notation in the evaluator's syntax: ×·÷− as operators, [ ] { } as brackets, π as
// its value, √ as ^0.5, "30.00%" as a fraction, log/ln through the logarithm operator, implicit
// products made explicit and a leading minus as "0-". Empty when a name is left (a formula
// still written in symbols).
QString ToFormulaSyntax(QString e) {
  e = TrimWs(e);
  e.replace(u'×', u'*').replace(u'·', u'*').replace(u'÷', u'/').replace(u'−', u'-');
  e.replace(u'[', u'(').replace(u']', u')').replace(u'{', u'(').replace(u'}', u')');
  e.remove(u' ');
  e.replace(QRegularExpression(QStringLiteral("(\\d+(?:\\.\\d+)?)%")), QStringLiteral("(\\1/100)"));
  e.replace(QStringLiteral("π"), QStringLiteral("(%1)").arg(std::numbers::pi, 0, 'g', 17));
  e.replace(QStringLiteral("log("), QStringLiteral("(10)g("));
  e.replace(QStringLiteral("ln("), QStringLiteral("(%1)g(").arg(std::numbers::e, 0, 'g', 17));
  // √x and √(...) become (x^0.5), innermost (rightmost) first.
  for (qsizetype r = e.lastIndexOf(u'√'); r >= 0; r = e.lastIndexOf(u'√')) {
    qsizetype end = r + 1;
    if (end < e.size() && e[end] == u'(') {
      end = MatchingBracket(e, end);
      if (end < 0) return {};
      ++end;
    } else {
      while (end < e.size() && (e[end].isDigit() || e[end] == u'.')) ++end;
      if (end == r + 1) return {};
    }
    e = e.left(r) + u'(' + e.mid(r + 1, end - r - 1) + QStringLiteral("^0.5)") + e.mid(end);
  }
  e.replace(QRegularExpression(QStringLiteral(R"(([\d)])\()")), QStringLiteral("\\1*("));
  e.replace(QRegularExpression(QStringLiteral(R"(\)(\d))")), QStringLiteral(")*\\1"));
  // The evaluator has no unary minus.
  e.replace(QRegularExpression(QStringLiteral(R"(([(*/^+\-g])-)")), QStringLiteral("\\1(0-1)*"));
  if (e.startsWith(u'-') || e.startsWith(u'+')) e.prepend(u'0');
  if (e.contains(QRegularExpression(QStringLiteral(R"([^\d.+\-*/^()g])")))) return {};
  return e;
}

// The value of the expression; nothing for a bare number or a text the evaluator refuses.
std::optional<double> Evaluate(const QString& expr) {
  const QString e = ToFormulaSyntax(expr);
  if (e.isEmpty() || !e.mid(1).contains(QRegularExpression(QStringLiteral(R"([-+*/^g])")))) return std::nullopt;
  try {
    TFormula f;
    return f.Calc(e);
  } catch (const TCalcError&) {
    return std::nullopt;
  }
}

struct TBookCheck {
  int checked = 0;
  int unparsed = 0;
  QStringList mismatches;
};

TBookCheck CheckBook(const QString& book, double tolerance) {
  static const QRegularExpression result(QStringLiteral(R"(^\s*[^=]*=\s*()") + kNum +
                                         QStringLiteral(R"()\s*(?:\(?[^\d()=]*\)?)?\s*$)"));
  static const QRegularExpression unit(QStringLiteral(R"(\s*\([^()]*[A-Za-z㎡³²\x{4e00}-\x{9fff}/·][^()]*\)\s*$)"));
  static const QRegularExpression operators(QStringLiteral(R"([×*/^+√-])"));
  static const QRegularExpression words(QStringLiteral(R"([A-Za-z\x{4e00}-\x{9fff}])"));
  TBookCheck out;
  const QStringList lines = book.split(u'\n');
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    const QString& a = lines[i];
    if (!a.contains(u'=')) continue;
    const QString t = TrimWs(a);
    QString rhs = t.startsWith(u'=') ? t.mid(1) : a.section(u'=', 1);
    rhs.remove(unit);
    const QRegularExpressionMatch m = result.match(lines[i + 1]);
    if (!m.hasMatch() || !rhs.contains(QRegularExpression(QStringLiteral("\\d")))) continue;
    double want = 0;
    if (!TryParseStrictDouble(m.captured(1), want)) continue;
    const std::optional<double> got = Evaluate(rhs);
    if (!got) {
      if (rhs.contains(operators) && !rhs.contains(words)) ++out.unparsed;
      continue;
    }
    ++out.checked;
    // The line under a formula may already be in the next unit (m3/s shown as L/s, MPa as mH2O).
    bool near = false;
    for (double f : {1.0, 1000.0, 1e-3, 3600.0, 1 / 3600.0, 3.6, 1 / 3.6, 101.972, 1 / 101.972, 1e6, 1e-6})
      near |= std::fabs(*got * f - want) <= std::max(std::fabs(want) * tolerance, 1.5e-6);
    if (!near)
      out.mismatches << QStringLiteral("%1  ->  %2, book says %3").arg(t).arg(*got, 0, 'g', 6).arg(m.captured(1));
  }
  return out;
}

TEST(BookRecomputeSyntax, BookNotationEvaluates) {
  struct Case {
    const char* expr;
    double value;
  };
  const Case cases[] = {
      {"0.01/[π×(32.4/1000/2)^2]", 0.01 / (std::numbers::pi * std::pow(0.0162, 2))},
      {"317.65×30.00%", 95.295},
      {"1.775×10^(-6)/(1+0.0337×10.00+0.000221×10.00^2)", 1.775e-6 / (1 + 0.337 + 0.0221)},
      {"√(2×9.81×3.00)", std::sqrt(2 * 9.81 * 3)},
      {"2√4", 4},
      {"-2.0×log(100)", -4},
      {"2(3+1)", 8},
      {"(1+2)(3+4)", 21},
      {"0.00700^(2/3)*(10.00/1000)^(1/2)/0.00900", std::pow(0.007, 2.0 / 3) * 0.1 / 0.009},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr);
    const std::optional<double> v = Evaluate(QString::fromUtf8(c.expr));
    ASSERT_TRUE(v.has_value()) << qPrintable(ToFormulaSyntax(QString::fromUtf8(c.expr)));
    EXPECT_NEAR(*v, c.value, std::fabs(c.value) * 1e-6);
  }
  for (const char* symbolic : {"q/[π×(dj/2)^2]", "12.5", "R^(2/3)"})
    EXPECT_FALSE(Evaluate(QString::fromUtf8(symbolic)).has_value()) << symbolic;
}

TEST(BookRecomputeSyntax, ChecksEachFormulaAgainstTheLineUnderIt) {
  const QString book = QString::fromUtf8(
      "v=q/[π×(dj/2)^2]\n=0.01/[π×(32.4/1000/2)^2]\n=12.13 (m/s)\n"  // 12.129: within 3 %
      "Pf=i×L\n=3.18×100.00\n=400.00 (MPa)\n"                        // 318: off
      "q=A*υ\n=0.000308 * 0.407\n=0.125 L/s\n"                       // the next unit
      "标题\n=0.5\n");
  const TBookCheck r = CheckBook(book, 0.03);
  EXPECT_EQ(r.checked, 3);
  ASSERT_EQ(r.mismatches.size(), 1);
  EXPECT_TRUE(r.mismatches[0].startsWith(QStringLiteral("=3.18×100.00"))) << qPrintable(r.mismatches[0]);
}

class BookRecompute : public ::testing::Test {
 protected:
  void SetUp() override { fakecalc::ResetAppState(); }
  void TearDown() override {
    GetHostFunc()->DestoryAllPluginForm();
    FreeHostFunc();
    FreeOptionFunc();
  }
};

TEST_F(BookRecompute, EveryCalculatorsBookAtItsDefaultsRecomputesWithinThreePercent) {
  RegisterAllPlugins();
  const QList<int> ids = GetHostFunc()->List_Plugin.keys();
  ASSERT_FALSE(ids.isEmpty());
  int checked = 0;
  for (int id : ids) {
    SCOPED_TRACE(id);
    const mervoxtest::TDriven d = defaultbooks::DriveDefaultBook(id, 2);
    ASSERT_EQ(d.code, 0) << qPrintable(d.err);
    const QString book = d.Get(QStringLiteral("Memo_CalcBook"));
    ASSERT_FALSE(book.isEmpty());
    const TBookCheck r = CheckBook(book, 0.03);
    EXPECT_TRUE(r.mismatches.isEmpty()) << qPrintable(r.mismatches.join(u'\n'));
    checked += r.checked;
  }
  EXPECT_GT(checked, 50);  // the books are really read, not skipped
}

}  // namespace
