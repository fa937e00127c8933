#include "UnitOptionFunc.h"

// Minimal store until the ini-backed one lands: defaults only.
class TIniFile {};

TOptionFunc::TOptionFunc() { ResetOptionDefaults(); }
TOptionFunc::~TOptionFunc() = default;

void TOptionFunc::ResetOptionDefaults() {
  DecimalDigits = 2;
  Mpa2Shuizhu = 101.972;
  Mpa2PSI = 145.0377439;
  Mpa2Kgfcm2 = 10.1971621;
  Const_g_ms2 = 9.80665;
  Const_P0_KPa = 101.325;
  PressureMainUnit = QStringLiteral("MPa");
  ShowAllVariant = false;
  AutoRestoreFormSize = true;
  Form_Height = 650;
  Form_Width = 618;
  AutoSyncOptions = false;
  ModifyTime = QDateTime();
}

QString TOptionFunc::ReadUser() { return QStringLiteral("未登录，请登录后重试"); }
QString TOptionFunc::WriteUserLic(const QString&) { return ReadUser(); }
QString TOptionFunc::WriteShowVfCode(const QString&, const QDate&, bool) { return {}; }
QString TOptionFunc::ReadOptions() { return {}; }
QString TOptionFunc::WriteOptions() { return {}; }
QString TOptionFunc::ReadOptionsFile(QString&) { return {}; }
QString TOptionFunc::WriteOptionsFile(const QString&) { return {}; }
QString TOptionFunc::WriteCustomStorm(const QStringList&) { return {}; }
QString TOptionFunc::ReadCustomStorm(QStringList& FList) {
  FList.clear();
  return {};
}

namespace {
TOptionFunc* g_options = nullptr;
}

TOptionFunc* GetOptionFunc() {
  if (!g_options) g_options = new TOptionFunc();
  return g_options;
}

void FreeOptionFunc() {
  delete g_options;
  g_options = nullptr;
}
