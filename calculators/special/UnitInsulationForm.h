#pragma once
// The form of the four insulation calculators: 10001/10002 size insulation by the maximum allowed
// heat loss, 10003/10004 anti-condensation insulation, each for a steel ("DN", outer diameter) or
// a plastic pipe ("dn", inner diameter). A city look-up panel fills the ambient temperature (and
// for anti-condensation the dew point) from the climate table.

#include "UnitTemplate.h"

class QLabel;

class TInsulationForm : public TFormTemplate {
  Q_OBJECT
 public:
  struct Setup {
    bool plastic = false;           // "dn" sizes with the inner diameter, T0 through the wall
    bool antiCondensation = false;  // dew point, condensation test, K; else maximum heat loss
  };
  explicit TInsulationForm(const Setup& setup);

  // objectNames of the look-up panel's parts.
  TLookupPanel* LookupPanel() const { return lookup_; }
  QComboBox* cbb_Province = nullptr;
  QComboBox* cbb_City = nullptr;
  // The annual mean (heat loss) or the summer dry bulb (anti-condensation), and the dew point.
  QLabel* lbl_TemptureResult1 = nullptr;
  QLabel* lbl_TemptureResult2 = nullptr;

  // Fills the cities of the chosen province (in stored order) and selects the first.
  void cbb_ProvinceChange();
  // Looks up the chosen city's values into the panel's labels.
  void cbb_CityChange();
  void cbb_DiamterChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // Adds a temperature input with its unit combo (℃, ℉, K) routing it to base + "_C", "_F", "_K".
  TRowRef AddTemperatureInput(const QString& caption, const QString& editName, const QString& defaultText,
                              const QString& unitName, const QString& base, const QString& message);
  QString TemperatureUnitLetter(const QString& unitName) const;
  Setup setup_;
  TLookupPanel* lookup_ = nullptr;
  // province=city, one per row of the climate table, in stored order.
  QList<QPair<QString, QString>> List_Area;
  QList<QPair<QString, QString>> List_Diamter;
  QString S_PreFix;
  // The data file's error met while filling the form: every calculation says it, and only it.
  QString dataError_;
  // False while the chosen city's row has no dew point; "确  定" then leaves the dew-point edit.
  bool dewPointKnown_ = true;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_Diamter = nullptr;
  QComboBox* cbb_Material = nullptr;
  QLineEdit* edt_IFWillDew = nullptr;
};
