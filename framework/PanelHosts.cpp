#include "PanelHosts.h"

#include "FormLook.h"
#include "UnitCommonWidgets.h"
#include "UnitDBFunc.h"
#include "UnitDialogs.h"
#include "UnitQKButtons.h"

#include <QBoxLayout>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

QString EmptyTableText() { return QStringLiteral("数据文件中没有此表的数据，请手动输入"); }

TPanelHost::TPanelHost(const TPanelSite& site, const TPanelNames& names, const QString& title)
    : QFrame(site.content), hostPanel_(site.content), inputs_(site.inputs), book_(site.book), buttons_(site.buttons) {
  setObjectName(names.panel);
  FillBackground(this, 0xFFFFFFFF);
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);

  // The title bar looks like the calculation book's.
  auto* head = new QFrame(this);
  head->setFixedHeight(24);
  FillBackground(head, 0xFFD7E7FA);
  auto* headLay = new QHBoxLayout(head);
  headLay->setContentsMargins(24, 0, 0, 0);
  headLay->setSpacing(0);
  title_ = new QLabel(title, head);
  title_->setObjectName(names.title);
  title_->setAlignment(Qt::AlignCenter);
  headLay->addWidget(title_, 1);
  close_ = new TQKImageButton(head);
  close_->setObjectName(names.close);
  close_->setFixedSize(24, 22);
  close_->SetImgList({FormImage(0), FormImage(1), FormImage(2), FormImage(3)});
  headLay->addWidget(close_);
  outer_->addWidget(head);

  // The body scrolls as a page does: at the smallest window (or a high scale on a small screen)
  // the rows above a list never squeeze it shut, and every control stays within reach.
  scroll_ = NewPageScroll(this, names.panel + QStringLiteral("_Scroll"), false);
  content_ = new QWidget();
  FillBackground(content_, 0xFFFFFFFF);
  body_ = new QVBoxLayout(content_);
  body_->setContentsMargins(8, 4, 8, 4);
  body_->setSpacing(4);
  scroll_->setWidget(content_);
  outer_->addWidget(scroll_, 1);

  emptyNote_ = new QLabel(EmptyTableText(), this);
  emptyNote_->setObjectName(QStringLiteral("lbl_EmptyTable"));
  emptyNote_->setAlignment(Qt::AlignCenter);
  emptyNote_->setWordWrap(true);
  emptyNote_->hide();
  outer_->addWidget(emptyNote_, 1);

  bar_ = new QFrame(this);
  bar_->setObjectName(names.bar);
  FillBackground(bar_, 0xFFD7E7FA);
  barLayout_ = new QHBoxLayout(bar_);
  outer_->addWidget(bar_);

  connect(close_, &QAbstractButton::clicked, this, [this] { Guarded([this] { Close(); }); });

  hide();
  // In the content panel, in place of the three parts it hides.
  if (auto* lay = qobject_cast<QBoxLayout*>(site.content->layout()))
    lay->insertWidget(lay->indexOf(site.buttons), this, 1);
}

void TPanelHost::Guarded(const std::function<void()>& fn) {
  if (hostPanel_) RunHandlerGuarded(hostPanel_, fn);
}

TQKColorButton* TPanelHost::NewBarButton(const QString& name, const QString& text) {
  auto* b = new TQKColorButton(bar_);
  b->setObjectName(name);
  b->setText(text);
  b->setFixedSize(100, 29);
  b->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
  b->SetCornerRadius(4, 4);
  return b;
}

void TPanelHost::ShowTableEmpty(bool empty) {
  tableEmpty_ = empty;
  damageShown_ = false;
  // A table read from a damaged data file is no empty table: the line says what to do instead.
  const QString damage = empty ? DataFileDamage() : QString();
  emptyNote_->setText(damage.isEmpty() ? EmptyTableText() : damage);
  scroll_->setVisible(!empty);
  emptyNote_->setVisible(empty);
}

void TPanelHost::Open() {
  if (!FormAlive() || open_) return;
  inputsWereShown_ = !inputs_->isHidden();
  bookWasShown_ = !book_->isHidden();
  buttonsWereShown_ = !buttons_->isHidden();
  inputs_->hide();
  book_->hide();
  buttons_->hide();
  // The panel's bar is the calculator's button bar in look: same height, margins and spacing.
  QFrame* buttons = buttons_;
  bar_->setFixedHeight(buttons->minimumHeight() == buttons->maximumHeight() ? buttons->maximumHeight()
                                                                            : buttons->sizeHint().height());
  if (QLayout* l = buttons_->layout()) {
    barLayout_->setContentsMargins(l->contentsMargins());
    barLayout_->setSpacing(l->spacing());
  }
  // A look-up over a damaged data file has nothing to offer (what it shows would be a value read
  // from no table): it opens with the damage message in place of its list, and "确  定" hands
  // nothing over.
  if (dynamic_cast<TLookupPanel*>(this)) {
    if (!DataFileDamage().isEmpty()) {
      ShowTableEmpty(true);
      damageShown_ = true;
    } else if (damageShown_) {
      ShowTableEmpty(false);  // a panel its calculator never empties shows its list again
    }
  }
  open_ = true;
  show();
  raise();
  if (OnOpen) OnOpen();
  KeepRoomForListRows();
}

void TPanelHost::KeepRoomForListRows() {
  for (QAbstractItemView* list : content_->findChildren<QAbstractItemView*>()) {
    // A combo box's drop-down list is a window of its own; a list of fixed height is its
    // calculator's choice.
    if (list->window() != window() || list->minimumHeight() == list->maximumHeight()) continue;
    // A view inside a list (a row list's delete column) goes with its list.
    if (qobject_cast<QAbstractItemView*>(list->parentWidget()) ||
        (list->parentWidget() && qobject_cast<QAbstractItemView*>(list->parentWidget()->parentWidget())))
      continue;
    const auto known = std::find_if(watchedLists_.begin(), watchedLists_.end(),
                                    [list](const TWatchedList& w) { return w.list == list; });
    if (known == watchedLists_.end()) {
      watchedLists_.append({list, list->minimumHeight()});
      // Its heading (one line or two), its sideways scroll bar and its rows' height change with
      // the width and the fonts: the room is measured again whenever its view resizes.
      list->viewport()->installEventFilter(this);
    } else {
      // Each opening starts from the calculator's own least height.
      list->setMinimumHeight(known->ownMinimum);
    }
  }
  FitListRooms();
}

void TPanelHost::FitListRooms() {
  for (const TWatchedList& watched : watchedLists_) {
    QAbstractItemView* list = watched.list;
    if (!list || !list->isVisible()) continue;
    int row = list->sizeHintForRow(0);
    if (const auto* table = qobject_cast<const QTableView*>(list)) {
      const int rows = table->model() ? table->model()->rowCount() : 0;
      row = rows > 0 ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize();
    }
    if (row <= 0) row = list->fontMetrics().height() + 4;
    // What the list shows around its rows now: frame, heading, sideways scroll bar.
    const int around = list->height() - list->viewport()->height();
    if (around < 0) continue;  // not laid out yet
    // Only ever more room while the panel is open: a list never swings between two heights.
    const int need = around + kListRowsShown * row;
    if (list->minimumHeight() < need) list->setMinimumHeight(need);
  }
}

bool TPanelHost::eventFilter(QObject* watched, QEvent* event) {
  // Measured once the resize is done (the list lays its view out after the view's own event).
  if (event->type() == QEvent::Resize && open_ && !fitQueued_) {
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
      fitQueued_ = false;
      FitListRooms();
    });
  }
  return QFrame::eventFilter(watched, event);
}

void TPanelHost::Close() {
  if (!FormAlive() || !open_) return;
  hide();
  open_ = false;
  book_->setVisible(bookWasShown_);
  buttons_->setVisible(buttonsWereShown_);
  inputs_->setVisible(inputsWereShown_);
  if (OnClose) OnClose();
}

TLookupPanel::TLookupPanel(const TPanelSite& site, const TPanelNames& names, const QString& title)
    : TPanelHost(site, names, title) {
  cancel_ = NewBarButton(names.cancel, QStringLiteral("取  消"));
  ok_ = NewBarButton(names.ok, QStringLiteral("确  定"));
  barLayout_->addWidget(cancel_);
  barLayout_->addStretch(1);
  barLayout_->addWidget(ok_);
  connect(cancel_, &QAbstractButton::clicked, this, [this] { Guarded([this] { Close(); }); });
  connect(ok_, &QAbstractButton::clicked, this, [this] { Guarded([this] { Accept(); }); });
}

void TLookupPanel::AcceptInto(QLineEdit* edit, std::function<QString()> value, QComboBox* unitCombo,
                              const QString& unitText) {
  QPointer<QLineEdit> target(edit);
  QPointer<QComboBox> unit(unitCombo);
  OnAccept = [target, value = std::move(value), unit, unitText] {
    if (target && value) target->setText(value());
    if (unit && !unitText.isEmpty()) {
      const int i = unit->findText(unitText);
      if (i >= 0) unit->setCurrentIndex(i);
    }
  };
}

void TLookupPanel::Accept() {
  if (TableEmpty()) {
    Close();
    if (OnAcceptEmpty) OnAcceptEmpty();
    return;
  }
  if (CanAccept && !CanAccept()) return;
  Close();
  if (OnAccept) OnAccept();
}

TSidePanel::TSidePanel(const TPanelSite& site, const TPanelNames& names, const QString& title)
    : TPanelHost(site, names, title) {
  gridSlot_ = new QVBoxLayout();
  gridSlot_->setContentsMargins(0, 0, 0, 0);
  // The grid takes the room the panel has; the rows under it keep their heights.
  body_->insertLayout(0, gridSlot_, 1);
  barLayout_->addStretch(1);
}

void TSidePanel::SetGrid(QTableWidget* grid) {
  if (grid_) {
    gridSlot_->removeWidget(grid_);
    grid_->hide();
  }
  grid_ = grid;
  if (grid_) {
    grid_->setParent(this);
    gridSlot_->addWidget(grid_);
    grid_->show();
  }
}

TQKColorButton* TSidePanel::AddButton(const QString& name, const QString& text) {
  TQKColorButton* b = NewBarButton(name, text);
  // Buttons sit at the right of the bar's stretch, left to right in the order added; the first
  // one goes to the left end like "取  消" on the look-up panel.
  if (barLayout_->count() == 1) barLayout_->insertWidget(0, b);
  else barLayout_->addWidget(b);
  return b;
}
