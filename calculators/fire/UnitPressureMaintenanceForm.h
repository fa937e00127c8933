#pragma once
// The form of the pressure-maintenance equipment twins (5012 hydrant, 6008 sprinkler). They
// differ only in what they call the most unfavourable point (最不利消火栓栓口 / 最不利喷头), in
// the hints of the two height edits and in their schematic pictures: the data of TWenYaTwin.

#include "UnitTemplate.h"

#include <optional>

class QLabel;
class TSidePanel;

struct TWenYaTwin {
  QString book;  // another calculator's book template (empty: the calculator's own)
  TFormulaRoutine routine;
  QString point;         // "最不利消火栓栓口" or "最不利喷头"
  QString pictureTitle;  // "消火栓稳压设备" or "自喷稳压设备" (the pictures' names, + "上置"/"下置")
  QSize topSize, bottomSize;
  QString hintH, hintH1;  // hints of edt_H and edt_H1 ("" for none)
};

// The schematic of the equipment (bottom: mounted in the pump room), laid out for `size` with the
// heights H', H1 (top) or H'', H3 (bottom) and H2 marked and `caption` under it, shown `scale`
// times that size on a screen of `pixelRatio` device pixels per unit. Our own drawing.
QPixmap DrawWenYaSchematic(bool bottom, const QString& point, const QString& caption, QSize size, double scale = 1,
                           qreal pixelRatio = 1);

class TPressureMaintenanceForm : public TFormTemplate {
  Q_OBJECT
 public:
  explicit TPressureMaintenanceForm(TWenYaTwin twin);

  // Relabels the two height rows and swaps the P0 rows for the type chosen; no recalculation.
  void cbb_WenYaTypeChange();
  // Shows the schematic of the type chosen in place of the inputs.
  void btn_ShowShiYiTuMouseUp();
  // Draws the open schematic again for the room its panel has and the screen's pixel ratio.
  void FitSchematic();
  bool eventFilter(QObject* watched, QEvent* event) override;

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  bool Bottom() const;
  TWenYaTwin twin_;
  std::optional<TRowRef> rowH_, rowH1_;
  TSidePanel* schematic_ = nullptr;
  QLabel* legend_ = nullptr;
};
