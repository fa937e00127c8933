#include "calculators/special/CulvertPanels.h"

#include "UnitDBFunc.h"
#include "UnitQKButtons.h"
#include "UnitTemplate.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace culvert {

namespace {
constexpr int kCaptionWidth = 120;
}  // namespace

void AddPanelWidget(TLookupPanel* panel, const QString& caption, QWidget* control) {
  auto* row = new QWidget();
  auto* lay = new QHBoxLayout(row);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(caption);
  // The captions line up at one width; a longer caption keeps its whole text.
  label->setFixedWidth(std::max(kCaptionWidth, label->sizeHint().width()));
  lay->addWidget(label);
  lay->addWidget(control, 1);
  panel->Body()->addWidget(row);
}

TPanelNames QueryANames() {
  return {.panel = QStringLiteral("Layout_QueryA"),
          .title = QStringLiteral("lbl_Query_Title"),
          .close = QStringLiteral("btn_CloseA"),
          .bar = QStringLiteral("Layout_QueryButtons"),
          .cancel = QStringLiteral("btn_CancleA"),
          .ok = QStringLiteral("btn_OKA")};
}

QComboBox* AddPanelCombo(TLookupPanel* panel, const QString& caption, const QString& name) {
  auto* combo = new QComboBox();
  combo->setObjectName(name);
  AddPanelWidget(panel, caption, combo);
  return combo;
}

QLabel* AddPanelLabel(TLookupPanel* panel, const QString& caption, const QString& name) {
  auto* label = new QLabel();
  label->setObjectName(name);
  AddPanelWidget(panel, caption, label);
  return label;
}

QLabel* AddPanelNote(TLookupPanel* panel, const QString& name, const QString& text) {
  auto* note = new QLabel(text);
  note->setObjectName(name);
  note->setWordWrap(true);
  panel->Body()->addWidget(note);
  return note;
}

TQKColorButton* AddDotsButton(const TRowRef& row, const QString& name, const QString& symbol) {
  auto* button = new TQKColorButton();
  button->setObjectName(name);
  button->setText(QStringLiteral("..."));
  button->setToolTip(symbol);
  button->setFixedSize(30, 25);
  button->SetCornerRadius(4, 4);
  button->setProperty("tag", RowTag::Unit);
  row.Row()->Add(button);
  return button;
}

bool TableHasRows(const QString& table, const QString& where) {
  TDBTable rows;
  const QString filter = where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where;
  const QString err = GetDB()->Query(QStringLiteral("SELECT 1 FROM \"%1\"%2 LIMIT 1").arg(table, filter), rows);
  return !err.isEmpty() || rows.RowCount() > 0;
}

bool Query(TFormTemplate* form, const QString& sql, TDBTable& out, const QList<TValue>& params) {
  const QString err = GetDB()->Query(sql, out, params);
  if (err.isEmpty()) return true;
  form->Toast(err);
  return false;
}

}  // namespace culvert
