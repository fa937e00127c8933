// Pipe tables, velocity rules, pipe selection and the Hazen-Williams and Manning hydraulics.

#include "HydraulicKeys.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

namespace {

const QString kPipeDataError = QStringLiteral("管材数据出错：");
const QString kNotDeleted = QStringLiteral("(deleted IS NULL OR deleted=0)");

// Columns of the pipe table that the program may name at run time; nothing else reaches a statement.
const QStringList& PipeColumns() {
  static const QStringList cols = {"id",
                                   "PipeName",
                                   "Sortid",
                                   "deleted",
                                   "Diamter",
                                   "InnerDiamter",
                                   "Prefix",
                                   "HW_Supply",
                                   "HW_Hydrant",
                                   "HW_Sprinkler",
                                   "CrudeRadio_Supply",
                                   "CrudeRadio_Hydrant",
                                   "DangLiangCuCaoDu_Hydrant",
                                   "PipeType",
                                   "Thickness"};
  return cols;
}

// The program's own spelling of a pipe column, or empty when the name is not one of them.
QString OwnPipeColumn(const QString& name) {
  for (const QString& c : PipeColumns())
    if (SameTextAZ(c, TrimWs(name))) return c;
  return QString();
}

using Range = std::pair<int, int>;

bool InRanges(int id, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges)
    if (id >= r.first && id <= r.second) return true;
  return false;
}

bool PipeTypeHasId(TPipeType t, int id) {
  switch (t) {
    case TPipeType::Pipe_All: return true;
    case TPipeType::Pipe_Supply: return InRanges(id, {{1, 76}});
    case TPipeType::Pipe_Drainage: return InRanges(id, {{4, 9}, {77, 108}, {117, 118}});
    case TPipeType::Pipe_Sprinkler: return InRanges(id, {{1, 9}, {15, 20}, {31, 33}});
    case TPipeType::Pipe_Hydrant: return false;
    case TPipeType::Pipe_Hydrant_DangLiangCuCaoDuNotEmpty:
    case TPipeType::Pipe_Hydrant_HW_HydrantNotEmpty: return InRanges(id, {{1, 9}, {15, 20}, {23, 29}, {31, 33}});
    case TPipeType::Pipe_Hydrant_NeiChenShuiNiZhuTieGuan: return id == 3;
    case TPipeType::Pipe_WaterSpray: return InRanges(id, {{4, 9}, {15, 20}});
    case TPipeType::Pipe_OutsideSupply_SuLiaoGuan: return InRanges(id, {{1, 2}, {10, 14}, {21, 29}, {31, 76}});
    case TPipeType::Pipe_OutsideSupply_HunNingTuGuan: return InRanges(id, {{3, 3}, {109, 116}});
    case TPipeType::Pipe_OutsideSupply: return InRanges(id, {{1, 76}, {109, 116}});
    case TPipeType::Pipe_Hydrant_OnlyForStopPumpPress: return InRanges(id, {{3, 9}, {23, 29}});
  }
  return false;
}

// Runs a name query and copies the PipeName column; read errors keep the names read so far.
QString ReadNameList(const QString& sql, const QList<TValue>& params, QStringList& list) {
  TDBTable t;
  const QString err = GetDB()->Query(sql, t, params);
  if (!err.isEmpty()) return err;
  list.clear();
  try {
    for (int r = 0; r < t.RowCount(); ++r) list.append(t.AsString(r, "PipeName"));
  } catch (const std::exception& e) {
    return kPipeDataError + QString::fromUtf8(e.what());
  }
  return QString();
}

// One pipe's row and its sizes, read once for the selection routines.
struct PipeRow {
  bool found = false;
  TDBTable table;
  QStringList sizes;   // nominal sizes as written
  QStringList inners;  // inner diameters as written, same count
};

QStringList SplitSizes(const QString& text) {
  // An empty cell means no sizes, not one empty size.
  if (text.isEmpty()) return {};
  return text.split('|');  // empty pieces are kept so the two lists stay in step
}

QString ReadPipeRow(const QString& sql, const QList<TValue>& params, PipeRow& row) {
  row = PipeRow();
  const QString err = GetDB()->Query(sql, row.table, params);
  if (!err.isEmpty()) return err;
  if (row.table.IsEmpty()) return QString();
  row.found = true;
  try {
    row.sizes = SplitSizes(row.table.AsString(0, "Diamter"));
    row.inners = SplitSizes(row.table.AsString(0, "InnerDiamter"));
  } catch (const std::exception& e) {
    return kPipeDataError + QString::fromUtf8(e.what());
  }
  if (row.inners.size() < row.sizes.size()) return kPipeDataError + QStringLiteral("内径个数少于管径个数");
  return QString();
}

QString PipeByNameSql() {
  return QStringLiteral("SELECT * FROM pipe WHERE PipeName=? AND ") + kNotDeleted +
         QStringLiteral(" ORDER BY Sortid LIMIT 1");
}

// A size or diameter of the pipe table as a number (mm).
double SizeNumber(const QString& text) {
  double v = 0;
  if (!TryParseStrictDouble(TrimWs(text), v))
    throw TCalcError(kPipeDataError + QStringLiteral("\"%1\" 不是有效的管径").arg(text));
  return v;
}

// The velocity rules of the national standards by pipe usage.
struct SpeedRule {
  int code;
  const char* text;
  bool (*ok)(double D, double v);
};

const SpeedRule kSpeedRules[] = {
    {101, "DN=15~20,v≤1.0;DN=25~40,v≤1.2;DN=50~70,v≤1.5;\r\nDN≥80,v≤1.8m/s",
     [](double D, double v) {
       if (D >= 15 && D <= 20) return v <= 1.0;
       if (D >= 25 && D <= 40) return v <= 1.2;
       if (D >= 50 && D <= 70) return v <= 1.5;
       return v <= 1.8;
     }},
    {102, "DN=15~20,v≤0.8;DN=25~40,v≤1.0;DN≥50,v≤1.2m/s",
     [](double D, double v) {
       if (D >= 15 && D <= 20) return v <= 0.8;
       if (D >= 25 && D <= 40) return v <= 1.0;
       return v <= 1.2;
     }},
    {103, "0.7m/s≤v≤2.0m/s", [](double, double v) { return v >= 0.7 && v <= 2.0; }},
    {104, "v≤2.5m/s", [](double, double v) { return v <= 2.5; }},
    {105, "v≤5.0m/s(必要时可以超过5m/s,但不得大于10m/s)", [](double, double v) { return v <= 10; }},
    {106, "DN≤250, 1.0m/s≤v≤1.2m/s;DN>250, 1.2m/s≤v≤1.6m/s",
     [](double D, double v) { return D <= 250 ? (v >= 1.0 && v <= 1.2) : (v >= 1.2 && v <= 1.6); }},
    {107, "DN≤250, 1.5m/s≤v≤2.0m/s;DN>250, 2.0m/s≤v≤2.5m/s",
     [](double D, double v) { return D <= 250 ? (v >= 1.5 && v <= 2.0) : (v >= 2.0 && v <= 2.5); }},
    {108, "v≤1.2m/s", [](double, double v) { return v <= 1.2; }},
    {109, "1.0m/s≤v≤1.2m/s", [](double, double v) { return v >= 1.0 && v <= 1.2; }},
    {110, "0.7m/s≤v≤1.5m/s", [](double, double v) { return v >= 0.7 && v <= 1.5; }},
    {111, "0.8m/s≤v≤2.5m/s", [](double, double v) { return v >= 0.8 && v <= 2.5; }},
    {112, "v≤5m/s", [](double, double v) { return v <= 5; }},
    {113, "D<250mm,1.0~1.2m/s;250≤D<1000mm,1.2~1.6m/s;D≥1000mm,1.5~2.0m/s",
     [](double D, double v) {
       if (D < 250) return v > 1.0 && v < 1.2;
       if (D < 1000) return v > 1.2 && v < 1.6;
       return v > 1.5 && v < 2.0;
     }},
    {114, "D<250mm,1.5~2.0m/s;250≤D<1000mm,2.0~2.5m/s;D≥1000mm,2.0~3.0m/s",
     [](double D, double v) {
       if (D < 250) return v > 1.5 && v < 2.0;
       if (D < 1000) return v > 2.0 && v < 2.5;
       return v > 2.0 && v < 3.0;
     }},
    {115, "DN≤500,0.5~1.0m/s;DN>500,1.0~1.5m/s",
     [](double D, double v) { return D <= 500 ? (v > 0.5 && v <= 1.0) : (v > 1.0 && v < 1.5); }},
    {201, "0.6m/s≤v≤5.0m/s", [](double, double v) { return v >= 0.6 && v <= 5.0; }},
    {202, "0.6m/s≤v≤10m/s", [](double, double v) { return v >= 0.6 && v <= 10; }},
    {203, "0.75m/s≤v≤5.0m/s", [](double, double v) { return v >= 0.75 && v <= 5.0; }},
    {204, "0.75m/s≤v≤10m/s", [](double, double v) { return v >= 0.75 && v <= 10; }},
};

double Velocity(double q_m3s, double d_mm) { return PipeVelocity(q_m3s, d_mm); }

// Manning's formula for a circular pipe partly full; throws TCalcError on what it cannot compute.
struct ManningResult {
  double a, P, R, v, q;
};

ManningResult Manning(double d, double h_d, double I, double n) {
  if (!(d > 0)) throw TCalcError(QStringLiteral("管径应大于0"));
  if (!(h_d > 0 && h_d <= 1)) throw TCalcError(QStringLiteral("充满度应大于0且不大于1"));
  if (n == 0) throw TCalcError(QStringLiteral("粗糙系数n不能为0"));
  if (I < 0) throw TCalcError(QStringLiteral("坡度不能为负"));
  const double D = d / 1000;
  ManningResult m{};
  if (h_d != 1) {
    const double c = 1 - 2 * h_d;
    const double theta = std::acos(c);
    const double sinTheta = std::sqrt(1 - c * c);
    m.a = D * D * (2 * theta - 2 * c * sinTheta) / 8;
    m.P = D * theta;
  } else {
    m.a = std::numbers::pi * (D / 2) * (D / 2);
    m.P = std::numbers::pi * D;
  }
  m.R = CheckFinite(m.a / m.P);
  m.v = CheckFinite(std::pow(m.R, 2.0 / 3.0) * std::sqrt(I / 1000) / n);
  m.q = CheckFinite(m.a * m.v);
  return m;
}

enum class LossFormula { Supply, Sprinkler };

QString PipeLosses(LossFormula formula, double C, double q, double dn, double dInner, double L, double localPct,
                   bool byInner, double& outD, double& outV, double& outI, double& outFriction, double& outLocal,
                   double& outTotal) {
  double dj = 0, v = 0, i = 0, hf = 0, hl = 0;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        dj = byInner ? dInner : dn;
        if (!(dj > 0)) throw TCalcError(QStringLiteral("计算管径应大于0"));
        if (C == 0) throw TCalcError(QStringLiteral("海澄威廉系数不能为0"));
        if (formula == LossFormula::Supply) {
          i = 105 * std::pow(C, -1.85) * std::pow(dj / 1000, -4.87) * std::pow(q, 1.85) / 1000;
        } else {
          const double qL = q * 1000 * 60;
          i = 6.05 * std::pow(qL, 1.85) / (std::pow(C, 1.85) * std::pow(dj, 4.87)) * 1e7 / 1000;
        }
        CheckFinite(i);
        v = Velocity(q, dj);
        hf = CheckFinite(L * i);
        hl = CheckFinite(localPct * hf / 100);
        CheckFinite(hf + hl);
        return QString();
      },
      QStringLiteral("出错："));
  if (!err.isEmpty()) {
    outD = outV = outI = outFriction = outLocal = outTotal = 0;
    return err;
  }
  outD = dj;
  outV = v;
  outI = i;
  outFriction = hf;
  outLocal = hl;
  outTotal = hf + hl;
  return QString();
}
}  // namespace

QString TSubFunc::GetPipeNameListByType(TPipeType FPipeType, QStringList& StringList) const {
  TDBTable t;
  const QString err = GetDB()->Query(
      QStringLiteral("SELECT id,PipeName FROM pipe WHERE deleted IS NULL OR deleted=0 ORDER BY Sortid"), t);
  if (!err.isEmpty()) return err;
  StringList.clear();
  try {
    for (int r = 0; r < t.RowCount(); ++r) {
      const long long id = t.AsInteger(r, "id");
      if (id >= INT32_MIN && id <= INT32_MAX && PipeTypeHasId(FPipeType, int(id)))
        StringList.append(t.AsString(r, "PipeName"));
    }
  } catch (const std::exception& e) {
    return kPipeDataError + QString::fromUtf8(e.what());
  }
  return QString();
}

QString TSubFunc::GetPipeNameListByFieldNameNotEmpty(const QString& FFieldName, QStringList& StringList) const {
  const QString col = OwnPipeColumn(FFieldName);
  if (col.isEmpty()) return kPipeDataError + QStringLiteral("无效的字段名：") + FFieldName;
  return ReadNameList(QStringLiteral("SELECT PipeName FROM pipe WHERE ") + kNotDeleted +
                          QStringLiteral(" AND \"%1\" IS NOT NULL AND \"%1\"<>'' ORDER BY Sortid").arg(col),
                      {}, StringList);
}

QString TSubFunc::GetPipeNameListByWhere(const QString& FFieldNameValue, QStringList& StringList) const {
  // "column=value": the column must be the pipe table's own, the value is always bound.
  const qsizetype eq = FFieldNameValue.indexOf('=');
  const QString col = eq < 0 ? QString() : OwnPipeColumn(FFieldNameValue.left(eq));
  if (col.isEmpty()) return kPipeDataError + QStringLiteral("无效的条件：") + FFieldNameValue;
  return ReadNameList(QStringLiteral("SELECT PipeName FROM pipe WHERE ") + kNotDeleted +
                          QStringLiteral(" AND \"%1\"=? ORDER BY Sortid").arg(col),
                      {TrimWs(FFieldNameValue.mid(eq + 1))}, StringList);
}

QString TSubFunc::GetPipeInfoByName(const QString& PipeName, QStringList* List_Diamter,
                                    QStringList* List_PipeInfo) const {
  return GetPipeInfo(PipeByNameSql(), {PipeName}, List_Diamter, List_PipeInfo);
}

QString TSubFunc::GetPipeInfoByID(int ID, QStringList* List_Diamter, QStringList* List_PipeInfo) const {
  return GetPipeInfo(
      QStringLiteral("SELECT * FROM pipe WHERE id=? AND ") + kNotDeleted + QStringLiteral(" ORDER BY Sortid LIMIT 1"),
      {ID}, List_Diamter, List_PipeInfo);
}

QString TSubFunc::GetPipeInfo(const QString& SQL, const QList<TValue>& Params, QStringList* List_Diamter,
                              QStringList* List_PipeInfo) const {
  PipeRow row;
  const QString err = ReadPipeRow(SQL, Params, row);
  if (!err.isEmpty() && !row.found) return err;
  if (List_PipeInfo) {
    List_PipeInfo->clear();
    if (row.found)
      for (int c = 0; c < int(row.table.Columns.size()); ++c)
        List_PipeInfo->append(row.table.Columns.at(c) + '=' + row.table.Rows.at(0).at(c).toText());
  }
  if (!err.isEmpty()) return err;  // the row was read, its size lists are not usable
  if (List_Diamter) {
    List_Diamter->clear();
    for (int i = 0; i < int(row.sizes.size()); ++i) List_Diamter->append(row.sizes.at(i) + '=' + row.inners.at(i));
  }
  return QString();
}

bool TSubFunc::IsGoodSpeed(const QString& S_PreFix, double D_Diamter, int I_SystemType, double D_Speed,
                           QString& S_SpeedRule) const {
  double D = std::trunc(D_Diamter);
  if (!S_PreFix.isEmpty() && GetAlphaFromStr(S_PreFix, true) != QStringLiteral("DN")) {
    // An outside diameter (De, dn ...): the rules are written for nominal sizes.
    if (D == 20) D = 15;
    else if (D == 25) D = 20;
    else if (D == 32) D = 25;
    else if (D == 40) D = 32;
    else if (D == 63) D = 50;
    else D = D - 10;
  }
  for (const SpeedRule& r : kSpeedRules) {
    if (r.code != I_SystemType) continue;
    S_SpeedRule = QString::fromUtf8(r.text);
    return r.ok(D, D_Speed);
  }
  return false;
}

QString TSubFunc::CalcGoodSupplyPipe(int IN_系统类型, const QString& IN_管材, double IN_流量_m3s, QString& OUT_管径符号,
                                     double& OUT_最优管径_mm, double& OUT_最优流速, bool IN_按内径计算) const {
  PipeRow row;
  QString prefix;
  double size = 0, speed = 0;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        const QString e = ReadPipeRow(PipeByNameSql(), {IN_管材}, row);
        if (!e.isEmpty()) return e;
        if (!row.found) return QString();
        prefix = row.table.AsString(0, "Prefix");
        for (int i = 0; i < int(row.sizes.size()); ++i) {
          const double nominal = SizeNumber(row.sizes.at(i));
          const double d = IN_按内径计算 ? SizeNumber(row.inners.at(i)) : nominal;
          const double v = Velocity(IN_流量_m3s, d);
          QString rule;
          if (IsGoodSpeed(prefix, std::trunc(nominal), IN_系统类型, v, rule)) {
            size = nominal;
            speed = v;
            return QString();
          }
        }
        return QString();  // no size fits: 0 and 0
      },
      QString());
  if (!err.isEmpty()) return err;
  OUT_管径符号 = prefix;
  OUT_最优管径_mm = size;
  OUT_最优流速 = speed;
  return QString();
}

QString TSubFunc::CalcDraingeFlow(double d, double h_d, double I, double n, double& a, double& P, double& R, double& v,
                                  double& q) const {
  ManningResult m{};
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        m = Manning(d, h_d, I, n);
        return QString();
      },
      QString());
  if (!err.isEmpty()) return err;
  a = m.a;
  P = m.P;
  R = m.R;
  v = m.v;
  q = m.q;
  return QString();
}

QString TSubFunc::CalcGoodDrainagePipe(const QString& in_PipeName, double in_PoDu, double IN_ChongManDu,
                                       double IN_q_Design, bool IN_CaleByInner, double& out_q_Max, double& OUT_v,
                                       double& OUT_Diameter_Design, double& OUT_Diameter_Calc,
                                       QString& OUT_Diameter_Pre) const {
  out_q_Max = OUT_v = OUT_Diameter_Design = OUT_Diameter_Calc = 0;
  OUT_Diameter_Pre.clear();
  double qMax = 0, v = 0, design = 0, calc = 0;
  QString prefix;
  bool fits = false;
  const QString err = RunFloatGuarded(
      [&]() -> QString {
        PipeRow row;
        const QString e = ReadPipeRow(PipeByNameSql(), {in_PipeName}, row);
        if (!e.isEmpty()) return e;
        if (!row.found) return QString();
        prefix = row.table.AsString(0, "Prefix");
        const double n = row.table.AsFloat(0, "CrudeRadio_Supply");
        for (int i = 0; i < int(row.sizes.size()); ++i) {
          design = SizeNumber(row.sizes.at(i));
          calc = IN_CaleByInner ? SizeNumber(row.inners.at(i)) : design;
          // A size that cannot be computed is a failure of the inputs, never "no pipe fits".
          const ManningResult m = Manning(calc, IN_ChongManDu, in_PoDu, n);
          qMax = m.q;
          v = m.v;
          if (qMax >= IN_q_Design) {
            fits = true;
            return QString();
          }
        }
        return QString();
      },
      QString());
  if (!err.isEmpty() || !fits) return err;
  out_q_Max = qMax;
  OUT_v = v;
  OUT_Diameter_Design = design;
  OUT_Diameter_Calc = calc;
  OUT_Diameter_Pre = prefix;
  return QString();
}

QString TSubFunc::CalcSupplyFlow(int, double IN_D_海澄威廉系数, double IN_D_流量_m3s, double IN_D_管径_mm,
                                 double IN_D_管道计算内径_mm, double IN_D_管长_m, double IN_D_局部水损_百分之,
                                 bool IN_B_按内径计算, double& OUT_D_实际计算管径_mm, double& OUT_D_平均流速_ms,
                                 double& OUT_D_单位长度水头损失_mpam, double& OUT_D_沿程水头损失_mpa,
                                 double& OUT_D_局部水头损失_mpa, double& OUT_D_全部水头损失_mpa) const {
  return PipeLosses(LossFormula::Supply, IN_D_海澄威廉系数, IN_D_流量_m3s, IN_D_管径_mm, IN_D_管道计算内径_mm,
                    IN_D_管长_m, IN_D_局部水损_百分之, IN_B_按内径计算, OUT_D_实际计算管径_mm, OUT_D_平均流速_ms,
                    OUT_D_单位长度水头损失_mpam, OUT_D_沿程水头损失_mpa, OUT_D_局部水头损失_mpa,
                    OUT_D_全部水头损失_mpa);
}

QString TSubFunc::CalcSprinklerFlow(int, double IN_D_海澄威廉系数, double IN_D_流量_m3s, double IN_D_管径_mm,
                                    double IN_D_管道计算内径_mm, double IN_D_管长_m, double IN_D_局部水损_百分之,
                                    bool IN_B_按内径计算, double& OUT_D_实际计算管径_mm, double& OUT_D_平均流速_ms,
                                    double& OUT_D_单位长度水头损失_mpam, double& OUT_D_沿程水头损失_mpa,
                                    double& OUT_D_局部水头损失_mpa, double& OUT_D_全部水头损失_mpa) const {
  return PipeLosses(LossFormula::Sprinkler, IN_D_海澄威廉系数, IN_D_流量_m3s, IN_D_管径_mm, IN_D_管道计算内径_mm,
                    IN_D_管长_m, IN_D_局部水损_百分之, IN_B_按内径计算, OUT_D_实际计算管径_mm, OUT_D_平均流速_ms,
                    OUT_D_单位长度水头损失_mpam, OUT_D_沿程水头损失_mpa, OUT_D_局部水头损失_mpa,
                    OUT_D_全部水头损失_mpa);
}
