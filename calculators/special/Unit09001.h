#pragma once
// Calculator 9001: 灭火器配置, the extinguishers of one calculation unit. The extinguisher list
// comes from the data file and shows only the items rated for the chosen fire class.

#include "UnitTemplate.h"

#include <QStringList>

class QLabel;

class TForm09001 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm09001();

  // Display text of every extinguisher of the data file, in stored order.
  QStringList List_MieHuoQi;
  // Parallel to the extinguisher combo: each item's 1-based position in List_MieHuoQi (its id).
  QStringList List_MieHuoQiIDX;
  // The data file's error met while filling the form: every calculation says it, and only it.
  QString dataError_;

  // The display text of one extinguisher row.
  static QString ExtinguisherText(bool portable, const QString& GuiGe, const QString& GuiGeDanWei,
                                  const QString& LeiXing, const QString& JiBie_A, const QString& JiBie_B);

  void cbb_HuoZaiZhongLeiChange();
  void cbb_JianZhuLeiXingChange();
  void cbb_MieHuoQiGuiGeChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // "A" for the first fire class, "B" for the second.
  QString RatingUnit() const;
  // The id of the chosen extinguisher, or "" when none is chosen.
  QString ChosenId() const;
  QLabel* lbl_MieHuoQiXingHao = nullptr;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_HuoZaiZhongLei = nullptr;
  QComboBox* cbb_JianZhuLeiXing = nullptr;
  QComboBox* cbb_MieHuoQiGuiGe = nullptr;
};
