#pragma once
// Pieces the road culvert calculators' table panels share, and the insulation calculators' city
// panel with them: a captioned combo row and a captioned label row in a look-up panel's body, a
// "..." button beside a coefficient edit, and a query that toasts its data-file error.

#include "PanelHosts.h"
#include "ParamDict.h"

#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QWidget;
class TDBTable;
class TFormTemplate;
class TLookupPanel;
class TQKColorButton;
class TRowRef;

namespace culvert {
// The names of the one table panel of 15001 and 15003 (Layout_QueryA with btn_OKA, btn_CancleA and
// btn_CloseA).
TPanelNames QueryANames();
// A row "caption  combo" in the panel's body; the combo gets `name`.
QComboBox* AddPanelCombo(TLookupPanel* panel, const QString& caption, const QString& name);
// A row "caption  label" in the panel's body; the label gets `name`.
QLabel* AddPanelLabel(TLookupPanel* panel, const QString& caption, const QString& name);
// A row "caption  widget" in the panel's body.
void AddPanelWidget(TLookupPanel* panel, const QString& caption, QWidget* control);
// A word-wrapped note at the foot of the panel's body.
QLabel* AddPanelNote(TLookupPanel* panel, const QString& name, const QString& text = QString());
// The "..." button at the end of a declared row, `symbol` as its hint.
TQKColorButton* AddDotsButton(const TRowRef& row, const QString& name, const QString& symbol);
// Whether the data file's table holds a row. A failed query counts as rows: the panel then opens
// as it always did and its own query reports the error. With `where` (a condition built from the
// program's own column lists only), only the rows that meet it count.
bool TableHasRows(const QString& table, const QString& where = QString());
// Runs the query; a data-file error is toasted over the form and false returned.
bool Query(TFormTemplate* form, const QString& sql, TDBTable& out, const QList<TValue>& params = {});
}  // namespace culvert
