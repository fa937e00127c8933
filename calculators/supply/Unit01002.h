#pragma once
// 生活给水管批量速算: for one material and one flow, the sizes around the first one whose
// velocity meets the usage's rule, with velocity and total loss.

#include "calculators/common/PipeCalcForm.h"

#include <QHash>
#include <QStringList>

class TForm01002 : public TPipeCalcForm {
  Q_OBJECT
 public:
  TForm01002();

 protected:
  void FormCreate() override;
  void ShowResults(const TParamDict& dict) override;
  void BuildBookLists(const TParamDict& dict, QStringList& List_special, QStringList& List_Repeat) override;

 private:
  // The material's row of the pipe table, read once per form and data file.
  QString ReadPipeRow(const QString& PipeName, QStringList* Sizes, QStringList* Info);

  TResultGrid* StringGrid1 = nullptr;
  struct TPipeRow {
    QStringList sizes, info;
  };
  QHash<QString, TPipeRow> pipeRows_;  // material -> its row, as read from the data file...
  QString pipeRowsStamp_;              // ...with this path, size and time of change
};
