#pragma once
// 太阳能热水系统: collector area, storage volume and circulation flow of a solar hot-water
// system (GB50364-2018), with a sub-panel offering the city radiation look-up (which proposes
// the solar fraction), the recommended values of f, b1 and qrjd, and the indirect factor K.

#include "UnitTemplate.h"
#include "ComboFill.h"

#include <memory>

class QStackedWidget;

class TForm02003 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm02003();

  // Shows the K row for the indirect system and names the area; keeps the results as they are.
  void cbb_SystemTypeChange();
  // Opens the sub-panel on the page of a "..." button's Tag (1 radiation, 2 f, 3 b1, 4 qrjd, 5 K).
  void btn_XieMian_YearSunBrowserClick(int tag);
  void cbb_CityChange();
  void cbb_UChange();
  // K = U / (Uhx × Ahx), 6 decimals; cleared when it cannot be computed.
  void edt_UKeyUp();
  // "确  定": the city's radiation into JT and the proposed f, or K into its edit.
  void btn_OKMouseUp();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  bool Indirect() const;
  // The use type's unit (and the quantity's unit from it), average-day quota and b1.
  void FillFromRow(const TDBTable& row);
  std::unique_ptr<TQuotaCascade> cascade_;
  QWidget* BuildCityPage();
  QWidget* BuildKPage();
  TLookupPanel* sub_ = nullptr;
  QStackedWidget* pages_ = nullptr;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_City = nullptr;
  QComboBox* cbb_SystemType = nullptr;
  QLineEdit* edt_f = nullptr;
  QLabel* lbl_UserWaterQuantityUnit = nullptr;
  QLabel* txt_Unit = nullptr;
};
