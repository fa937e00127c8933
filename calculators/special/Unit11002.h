#pragma once
// Calculator 11002: 水泵吸上高度计算, the highest installation of a pump above the water level,
// with two look-up panels: the site's atmospheric pressure from its altitude, and the saturation
// pressure of water from its temperature.

#include "UnitTemplate.h"

class QLabel;

class TForm11002 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm11002();

  // Hs or NPSHr known: shows the rows of that case and its hint; no recalculation.
  void cbb_HaveKnownChange();
  // Refresh the panels' four pressure lines from the altitude and the water temperature.
  void edt_AltitudeKeyUp();
  void edt_TemperatureKeyUp();

 protected:
  void FormCreate() override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Adds a pressure input with its "..." look-up button (when given) and its unit combo.
  TRowRef AddPressureInput(const QString& caption, const QString& editName, const QString& defaultText,
                           const QString& key, const QString& comboName, const QString& message,
                           const QString& lookupButton = QString());
  // Four lines "caption value unit" (Pa, KPa, MPa, mH2O) whose value labels are prefix + unit.
  void AddPressureLines(class TLookupPanel* panel, const QString& caption, const QString& prefix);
  // Writes a pressure in Pa into the four value labels of prefix.
  void ShowPressureLines(const QString& prefix, double pa);
  void ClearPressureLines(const QString& prefix);
  QLabel* lbl_List = nullptr;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HaveKnown = nullptr;
};
