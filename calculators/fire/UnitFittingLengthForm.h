#pragma once
// The form shared by the fire fitting calculators (5004 hydrant, 6002 sprinkler, 7002 water
// spray): a fitting, its size (a reducer: its two sizes) and the pipe material give the unit
// equivalent length from the calculator's table, scaled by the material factor; rows of fitting,
// length and count are collected with "添  加" and "计  算" sums them.

#include "calculators/common/UnitRowListForm.h"

#include <QMap>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class TFittingLengthForm : public TRowListForm {
  Q_OBJECT
 public:
  // One material of the material combo and the factor its lengths are multiplied by; a factor
  // below 0 is the user's own, typed into edt_K1.
  struct TMaterial {
    QString name;
    double factor = 1;
    QString factorText;  // shown in edt_K1 ("" when the form has none)
  };
  // What the three calculators differ in, given by each in its constructor with designated
  // initializers.
  struct Setup {
    TFormulaRoutine routine;  // UnitNNNNNFunc::Calc
    QString table;            // the data-file table of equivalent lengths
    QStringList fittings;     // fitting k reads column L(k+1)
    std::function<bool(const QString&)> isReducer;
    QStringList reducerSizes;  // the two-size combos' list (empty: no reducer)
    int reducerIndex1 = 0;
    int reducerIndex2 = 0;
    QStringList sizes;  // the size list offered after a fitting change
    std::vector<TMaterial> materials;
    int defaultMaterial = 0;
    bool userFactor = false;  // "系数K1：" edt_K1 beside the material
  };
  explicit TFittingLengthForm(Setup setup);
  // The materials of the sprinkler and water-spray lists (GB 50084-2017 附录C, C = 120 in the
  // table): 镀锌钢管 1, 铜管或不锈钢管 1.33, 涂覆钢管、氯化聚氯乙烯(PVC-C)管 1.51.
  static std::vector<TMaterial> SprinklerFittingMaterials();

  // One table row: element 0 is 0, element k the column Lk (empty or no number: 0).
  using TDL = std::array<double, 10>;
  // Size text -> its row, filled at creation.
  QMap<QString, TDL> Dic_DL;

  // cbb_GJNameChange: the two-size row for a reducer, else the sizes that have a length for the
  // fitting; then the unit length.
  void cbb_GJNameChange();
  // cbb_DiameterChange: the unit length of the chosen fitting, size(s) and material into edt_PipeL.
  void cbb_DiameterChange();

 protected:
  void FormCreate() override;
  bool FillDictionary(TParamDict& dict) override;

 private:
  bool IsReducer() const;
  // The row's cells for "添  加" (false after a refused edit).
  bool MakeRow(QStringList& cells);
  Setup setup_;
  bool refreshing_ = false;

 private:
  // Controls read more than once, kept from where they are made.
  QComboBox* cbb_Diameter = nullptr;
  QComboBox* cbb_Diameter1 = nullptr;
  QComboBox* cbb_Diameter2 = nullptr;
  QComboBox* cbb_GJName = nullptr;
};
