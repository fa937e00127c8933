#include "FixturePanel.h"

#include "CalcRow.h"
#include "FilterEdit.h"
#include "Semantics.h"
#include "UnitDBFunc.h"
#include "UnitQKButtons.h"
#include "UnitStrGridCustomEditor.h"
#include "UnitTemplate.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>

QTableWidget* NewFittingGrid(const QString& name, const QStringList& headers,
                             const QList<QPair<int, TGridColumnKind>>& numberColumns) {
  auto* grid = new QTableWidget(0, int(headers.size()));
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(headers);
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  // Tab passes through the grid as through one control; the arrows move inside it.
  grid->setTabKeyNavigation(false);
  TStrGridEditor* editor = CreateStrGridEditor(grid);
  for (const auto& [column, kind] : numberColumns) editor->SetColumnKind(column, kind);
  return grid;
}

TFixturePanel::TFixturePanel(TFormTemplate* form, const TFixturePanelSetup& setup)
    : TSidePanel(form->PanelSite(), setup.names, setup.title), form_(form), setup_(setup) {
  QStringList headers{setup.nameHeading, QStringLiteral("当量"), QStringLiteral("数量")};
  QList<QPair<int, TGridColumnKind>> numbers{{ColEquivalent, TGridColumnKind::Float},
                                             {ColCount, TGridColumnKind::Integer}};
  const bool flow = !setup.flowColumn.isEmpty();
  if (flow) {
    headers << QStringLiteral("排水流量");
    numbers.append({ColFlow, TGridColumnKind::Float});
  }
  StrGrid_CalcDL = NewFittingGrid(QStringLiteral("StrGrid_CalcDL"), headers, numbers);
  if (flow) StrGrid_CalcDL->setColumnHidden(ColFlow, true);
  StrGrid_CalcDL->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
  StrGrid_CalcDL->setColumnWidth(ColEquivalent, 60);
  StrGrid_CalcDL->setColumnWidth(ColCount, 40);
  SetGrid(StrGrid_CalcDL);
  // The name column is not for editing: a press there hands the focus to the close picture.
  connect(StrGrid_CalcDL, &QTableWidget::cellPressed, this, [this](int, int column) {
    if (column == ColName) CloseImage()->setFocus();
  });

  auto* row = new QWidget(this);
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* caption = new QLabel(QStringLiteral("相同管段数："), row);
  caption->setObjectName(QStringLiteral("lbl_NumSamePipe"));
  edt_NumSamePipe = new TFilterEdit(row);
  edt_NumSamePipe->setObjectName(QStringLiteral("edt_NumSamePipe"));
  edt_NumSamePipe->SetFilterChars(QStringLiteral("1234567890.-"));
  edt_NumSamePipe->setText(QStringLiteral("1"));
  lay->addWidget(caption);
  lay->addWidget(edt_NumSamePipe, 1);
  if (!setup.singleWaterColumn.isEmpty()) {
    chk_OnlySingleWater = new QCheckBox(QStringLiteral("单算热水或冷水"), row);
    chk_OnlySingleWater->setObjectName(QStringLiteral("chk_OnlySingleWater"));
    lay->addWidget(chk_OnlySingleWater);
    form->OnSignal(chk_OnlySingleWater, &QCheckBox::toggled, [this] { Fill(); });
  }
  Body()->addWidget(row);

  TQKColorButton* clear = AddButton(QStringLiteral("btn_ClearAll"), setup.clearText);
  TQKColorButton* ok = AddButton(QStringLiteral("btn_ReturnAllDL"), QStringLiteral("确  定"));
  form->OnSignal(clear, &QAbstractButton::clicked, [this] { ClearCounts(); });
  form->OnSignal(ok, &QAbstractButton::clicked, [this] { Accept(); });
}

TQKColorButton* TFixturePanel::AddOpenButton(QLineEdit* edit, const QString& buttonName) {
  auto* button = new TQKColorButton();
  button->setObjectName(buttonName);
  button->setText(QStringLiteral("..."));
  button->setFixedSize(30, 25);
  qobject_cast<TCalcRow*>(edit->parentWidget())->Add(button);
  if (form_) form_->OnSignal(button, &QAbstractButton::clicked, [this] { Open(); });
  return button;
}

QString TFixturePanel::EquivalentText(const QString& dangliang) {
  // A range counts with its upper end, written as the table writes it: cut to three characters
  // it would read "1.0" among the "0.75" and "1.00" of the other rows.
  const qsizetype tilde = dangliang.indexOf(u'~');
  return tilde < 0 ? dangliang : dangliang.mid(tilde + 1).trimmed();
}

void TFixturePanel::Fill() {
  TDBTable rows;
  const QString err = GetDB()->Query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY id").arg(setup_.table), rows);
  if (!err.isEmpty()) {
    if (form_) form_->Toast(err);
    return;
  }
  const QString column =
      chk_OnlySingleWater && chk_OnlySingleWater->isChecked() ? setup_.singleWaterColumn : setup_.equivalentColumn;
  const QSignalBlocker quiet(StrGrid_CalcDL);
  StrGrid_CalcDL->setRowCount(0);
  StrGrid_CalcDL->setRowCount(rows.RowCount());
  for (int r = 0; r < rows.RowCount(); ++r) {
    auto* name = new QTableWidgetItem(rows.AsString(r, QStringLiteral("name")));
    name->setFlags(Qt::ItemIsEnabled);
    name->setToolTip(name->text());  // a long name is cut in a narrow panel
    StrGrid_CalcDL->setItem(r, ColName, name);
    StrGrid_CalcDL->setItem(r, ColEquivalent, new QTableWidgetItem(EquivalentText(rows.AsString(r, column))));
    StrGrid_CalcDL->setItem(r, ColCount, new QTableWidgetItem(QStringLiteral("0")));
    if (!setup_.flowColumn.isEmpty())
      StrGrid_CalcDL->setItem(r, ColFlow, new QTableWidgetItem(rows.AsString(r, setup_.flowColumn)));
  }
  if (OnFilled) OnFilled();
}

void TFixturePanel::ClearCounts() {
  for (int r = 0; r < StrGrid_CalcDL->rowCount(); ++r)
    StrGrid_CalcDL->setItem(r, ColCount, new QTableWidgetItem(QStringLiteral("0")));
}

bool ReadSimultaneousUseRow(const QString& count, const QString& flow, const QString& percent, double& n, double& q,
                            double& pct) {
  const TNumberRule whole{TSign::NotNegative, 0, true}, amount{TSign::NotNegative, 0, false};
  return ReadTypedNumber(count, whole, n) && ReadTypedNumber(flow, amount, q) && ReadTypedNumber(percent, whole, pct) &&
         pct <= 100;
}

void TFixturePanel::Accept() {
  // The rows come from the data file: from a damaged one they are no counts to write back.
  if (const QString damage = DataFileDamage(); !damage.isEmpty()) {
    if (form_) form_->Toast(damage);
    return;
  }
  // A cell still being edited counts with what was typed into it: leaving the current cell
  // commits its editor.
  StrGrid_CalcDL->setCurrentIndex(QModelIndex());
  // Every cell and the edit through the one reader: equivalents, flows and counts are never
  // negative, a count is whole, and nothing absurdly large or small gets into the sum.
  const TNumberRule amount{TSign::NotNegative, 0, false}, count{TSign::NotNegative, 0, true};
  auto read = [this](int r, int c, const TNumberRule& rule, double& v) {
    const QTableWidgetItem* item = StrGrid_CalcDL->item(r, c);
    return ReadTypedNumber(item ? item->text() : QString(), rule, v);
  };
  QList<TRow> rows;
  bool ok = true;
  for (int r = 0; ok && r < StrGrid_CalcDL->rowCount(); ++r) {
    TRow row;
    const QTableWidgetItem* name = StrGrid_CalcDL->item(r, ColName);
    row.name = TrimWs(name ? name->text() : QString());
    double n = 0;
    ok = read(r, ColEquivalent, amount, row.equivalent) && read(r, ColCount, count, n) &&
         (setup_.flowColumn.isEmpty() || read(r, ColFlow, amount, row.flow));
    row.count = int(n);
    rows << row;
  }
  double same = 0;
  if (!ok || !ReadTypedNumber(edt_NumSamePipe->text(), amount, same)) {
    if (form_) form_->Toast(QStringLiteral("请输入正确的数字！"));
    return;
  }
  if (OnAccept) OnAccept(rows, same);
  Close();
}
