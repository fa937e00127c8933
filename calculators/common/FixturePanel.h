#pragma once
// The fixture-equivalent panel of the design-flow calculators: a side panel whose grid lists
// the supply fittings of a data-file table with their equivalents and a count per fitting, a
// "相同管段数" multiplier, the "单算热水或冷水" box that switches to the equivalents of cold or hot
// water alone, "清  零"/"清  空" (every count back to 0) and "确  定", which hands the counted rows
// to the calculator and closes the panel.
//
//   TFixturePanel* dl = new TFixturePanel(this, {.names = {.panel = "Layout_CalcDLPerHouse"},
//                                                .title = "户均当量统计"});
//   dl->OnAccept = [this](const QList<TFixturePanel::TRow>& rows, double same) { ... };
//   connect(button, &QAbstractButton::clicked, dl, &TPanelHost::Open);
//   // in FormCreate: dl->Fill();
//
// A drainage table (one equivalent, a flow per fitting) names its columns in the setup:
//   {.table = "DrainageWaterFlowDL", .equivalentColumn = "dangliang", .singleWaterColumn = "",
//    .flowColumn = "flow"}

#include "PanelHosts.h"

#include "UnitStrGridCustomEditor.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QString>

#include <functional>

class QCheckBox;
class QLineEdit;
class TQKColorButton;
class TFilterEdit;
class TFormTemplate;

// A row of a simultaneous-use grid (a count of fittings, each one's flow, the percentage used at
// once) as the one reader reads it: counts and percentages whole, none negative, a percentage at
// most 100. False when a cell is no such number (a cell the user emptied too): the row is then
// said to be wrong rather than counted as nothing.
bool ReadSimultaneousUseRow(const QString& count, const QString& flow, const QString& percent, double& n, double& q,
                            double& pct);

// The editable grid of a fitting list: headers as given, no row numbers, one cell selected at a
// time, the cell editor's digit filter on the number columns (the first column, the fitting's
// name, is made read-only by whoever fills it).
QTableWidget* NewFittingGrid(const QString& name, const QStringList& headers,
                             const QList<QPair<int, TGridColumnKind>>& numberColumns);

struct TFixturePanelSetup {
  TPanelNames names;
  QString title;
  QString clearText = QStringLiteral("清  零");
  // The heading of the name column: a drainage list names its fixtures as drainage ones.
  QString nameHeading = QStringLiteral("给水配件名称");
  // Table with the columns name, dangliang1 and dangliang2 (the equivalent of cold or hot
  // water alone), read in id order.
  QString table = QStringLiteral("UseWaterFlowDL");
  QString equivalentColumn = QStringLiteral("dangliang1");
  // The column "单算热水或冷水" switches to; without one the panel has no such box.
  QString singleWaterColumn = QStringLiteral("dangliang2");
  // When given, a hidden fourth grid column "排水流量" holds this column of each row.
  QString flowColumn{};
};

class TFixturePanel : public TSidePanel {
  Q_OBJECT
 public:
  TFixturePanel(TFormTemplate* form, const TFixturePanelSetup& setup);

  // Grid columns: fitting name (read-only), equivalent (number), count (whole number), and
  // with a flow column the fitting's flow (number, hidden).
  enum { ColName = 0, ColEquivalent = 1, ColCount = 2, ColFlow = 3 };
  QTableWidget* StrGrid_CalcDL = nullptr;
  TFilterEdit* edt_NumSamePipe = nullptr;
  // Null when the setup names no single-water column.
  QCheckBox* chk_OnlySingleWater = nullptr;

  // The table's equivalent text as the grid shows it: a range "0.75~1.00" shows its three
  // characters from the sixth on ("1.0"), as the standard's ranges keep two decimals a side.
  static QString EquivalentText(const QString& dangliang);

  // The "..." button that opens the panel, at the end of the row of `edit` (the edit the
  // panel's result goes to).
  TQKColorButton* AddOpenButton(QLineEdit* edit, const QString& buttonName);

  // Refills the grid from the table (the box chooses the column); every count "0". A data
  // error is toasted and the grid kept as it was. Runs again whenever the box changes.
  void Fill();
  // Runs after each successful Fill (a calculator overriding a row's equivalent).
  std::function<void()> OnFilled;
  // Every count back to "0".
  void ClearCounts();

  struct TRow {
    QString name;
    double equivalent = 0;
    int count = 0;
    double flow = 0;  // with a flow column only
  };
  // Receives every row of the grid and the multiplier "相同管段数".
  std::function<void(const QList<TRow>& rows, double sameSections)> OnAccept;
  // "确  定": ends the cell editing and reads the grid; a cell or a multiplier that is not a
  // number toasts "请输入正确的数字！" and leaves the panel open with nothing handed over.
  // Otherwise OnAccept, then the panel closes.
  void Accept();

 private:
  QPointer<TFormTemplate> form_;
  TFixturePanelSetup setup_;
};
