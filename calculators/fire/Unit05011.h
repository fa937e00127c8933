#pragma once
// Calculator 5011: 消防车吸水高度, the local atmospheric pressure and the highest suction lift of a
// fire engine at an altitude. It renders no calculation book: the book view keeps its fixed
// explanatory text.

#include "UnitTemplate.h"

class TForm05011 : public TFormTemplate {
  Q_OBJECT
 public:
  TForm05011();

  // Reads the altitude, runs the routine and writes the results; the book view is left alone.
  void MyCalcNow() override;

 protected:
  void FormCreate() override;
};

// The fixed text of the book view.
QString FireEngineSuctionNote();
// The picture of the altitude table beside the results (723 × 129), drawn here from the
// routine's own tables.
QPixmap DrawSuctionHeightTable();
