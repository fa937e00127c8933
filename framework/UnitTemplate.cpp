#include "UnitTemplate.h"

#include "PageWidgets.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitOptionFunc.h"
#include "UnitQKButtons.h"
#include "UnitConverter.h"
#include "UnitDBFunc.h"
#include "UnitSubFunc.h"
#include "WheelGuard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The layout of a calculator row: left to right, closed by a stretch so controls given a column
// width stay at the left. A widget added through the plain QLayout interface (addWidget on
// row->layout()) goes before that stretch too, like TCalcRow::Add.
class TRowLayout : public QHBoxLayout {
 public:
  using QHBoxLayout::QHBoxLayout;
  void addItem(QLayoutItem* item) override {
    const int n = count();
    if (n > 0 && itemAt(n - 1)->spacerItem() && stretch(n - 1) > 0) insertItem(n - 1, item);
    else QHBoxLayout::addItem(item);
  }
};

// The chevron of a section header: pointing down while the section is open, up once folded.
class TFoldGlyph : public QWidget {
 public:
  explicit TFoldGlyph(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Glyph_Fold"));
    setFixedSize(16, 16);
    setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks belong to the header
    setProperty("folded", false);
  }
  void Toggle() {
    setProperty("folded", !property("folded").toBool());
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(0xFF2A588C), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const bool folded = property("folded").toBool();
    const double top = folded ? 10 : 6, bottom = folded ? 6 : 10;
    const QPointF pts[3] = {{4, top}, {8, bottom}, {12, top}};
    p.drawPolyline(pts, 3);
  }
};

// Runs `fn` with the widget's painting suspended; painting resumes whatever happens.
class TUpdateSuspend {
 public:
  explicit TUpdateSuspend(QWidget* w) : w_(w), was_(w && w->updatesEnabled()) {
    if (w_) w_->setUpdatesEnabled(false);
  }
  ~TUpdateSuspend() {
    if (w_ && was_) w_->setUpdatesEnabled(true);
  }

 private:
  QPointer<QWidget> w_;
  bool was_;
};
}  // namespace

// ---------------------------------------------------------------- the base form

TFormTemplate::TFormTemplate(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FormTemplate"));
  setWindowTitle(QStringLiteral("插件模板"));
  setAttribute(Qt::WA_DeleteOnClose);  // closing frees the form
  resize(350, 617);
  // The wheel scrolls the form unless the user has chosen the list or spin box under the pointer.
  InstallWheelGuard();
  declared_.relayout = [this] { RecalcContentHeight(); };
  auto* formLay = new QVBoxLayout(this);
  formLay->setContentsMargins(0, 0, 0, 0);

  Panel_Child = new QFrame(this);
  Panel_Child->setObjectName(QStringLiteral("Panel_Child"));
  FillColor(Panel_Child, 0xFFFFFFFF);
  formLay->addWidget(Panel_Child);
  auto* panelLay = new QVBoxLayout(Panel_Child);
  panelLay->setContentsMargins(0, 0, 0, 0);
  panelLay->setSpacing(0);

  // Inputs.
  vsBox_Calc = NewPageScroll(Panel_Child, QStringLiteral("vsBox_Calc"));
  vsBox_Calc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* scrollBody = new QWidget();
  FillColor(scrollBody, 0xFFFFFFFF);
  auto* bodyLay = new QVBoxLayout(scrollBody);
  bodyLay->setContentsMargins(0, 0, 0, 0);
  bodyLay->setSpacing(0);
  Layout_Content = new QWidget(scrollBody);
  Layout_Content->setObjectName(QStringLiteral("Layout_Content"));
  bodyLay->addWidget(Layout_Content);
  bodyLay->addStretch(1);
  vsBox_Calc->setWidget(scrollBody);
  contentLayout_ = new QVBoxLayout(Layout_Content);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(0);

  auto makeHeader = [this](const QString& name, const QString& labelName, const QString& text) {
    auto* h = new TClickableFrame(Layout_Content);
    h->setObjectName(name);
    h->setFixedHeight(24);
    FillColor(h, 0xFFD7E7FA);
    auto* lay = new QHBoxLayout(h);
    lay->setContentsMargins(8, 0, 8, 0);
    lay->setSpacing(0);
    auto* glyph = new TFoldGlyph(h);
    lay->addWidget(glyph);
    auto* label = new QLabel(text, h);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(0xFF2A588C));
    label->setPalette(pal);
    lay->addWidget(label, 1);
    lay->addSpacing(glyph->width());  // keeps the text centred on the bar
    connect(h, &TClickableFrame::clicked, this, [this, h] { Guarded([&] { LayoutCanShuClick(h); }); });
    return std::pair{h, label};
  };
  contentLayout_->addSpacing(4);
  std::tie(LayoutCanShu, Text1) =
      makeHeader(QStringLiteral("LayoutCanShu"), QStringLiteral("Text1"), QStringLiteral("计算参数"));
  contentLayout_->addWidget(LayoutCanShu);
  contentLayout_->addSpacing(2);
  std::tie(LayoutJieGuo, Text8) =
      makeHeader(QStringLiteral("LayoutJieGuo"), QStringLiteral("Text8"), QStringLiteral("计算结果"));
  contentLayout_->addWidget(LayoutJieGuo);
  contentLayout_->addSpacing(2);
  Line_Bottom = new QFrame(Layout_Content);
  Line_Bottom->setObjectName(QStringLiteral("Line_Bottom"));
  Line_Bottom->setFixedHeight(1);
  contentLayout_->addWidget(Line_Bottom);
  panelLay->addWidget(vsBox_Calc, 1);

  // Calculation book.
  Layout_CalcResult = new QFrame(Panel_Child);
  Layout_CalcResult->setObjectName(QStringLiteral("Layout_CalcResult"));
  auto* resLay = new QVBoxLayout(Layout_CalcResult);
  resLay->setContentsMargins(0, 0, 0, 0);
  resLay->setSpacing(0);
  Rectangle1 = new QFrame(Layout_CalcResult);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->setProperty("tag", 100);
  Rectangle1->setFixedHeight(24);
  FillColor(Rectangle1, 0xFFD7E7FA);
  auto* r1Lay = new QHBoxLayout(Rectangle1);
  r1Lay->setContentsMargins(24, 0, 0, 0);
  r1Lay->setSpacing(0);
  Text4 = new QLabel(QStringLiteral("计算书"), Rectangle1);
  Text4->setObjectName(QStringLiteral("Text4"));
  Text4->setAlignment(Qt::AlignCenter);
  r1Lay->addWidget(Text4, 1);
  Image_CloseCalcBook = new TQKImageButton(Rectangle1);
  Image_CloseCalcBook->setObjectName(QStringLiteral("Image_CloseCalcBook"));
  Image_CloseCalcBook->setFixedSize(24, 22);
  Image_CloseCalcBook->SetImgList({ImgList_Plugin(0), ImgList_Plugin(1), ImgList_Plugin(2), ImgList_Plugin(3)});
  r1Lay->addWidget(Image_CloseCalcBook);
  resLay->addWidget(Rectangle1);
  Memo_CalcBook = new QPlainTextEdit(Layout_CalcResult);
  Memo_CalcBook->setObjectName(QStringLiteral("Memo_CalcBook"));
  Memo_CalcBook->setReadOnly(true);
  SetupBookView(Memo_CalcBook);
  resLay->addWidget(Memo_CalcBook, 1);
  // The inputs' scroll area and the book are Tab stops of their own: each shows when it has
  // the focus (Page Down scrolls it then).
  InstallFocusMark(vsBox_Calc);
  InstallFocusMark(Memo_CalcBook);
  Layout_CalcResult->hide();
  panelLay->addWidget(Layout_CalcResult, 1);

  // Buttons.
  Layout_CalcButtons = new QFrame(Panel_Child);
  Layout_CalcButtons->setObjectName(QStringLiteral("Layout_CalcButtons"));
  Layout_CalcButtons->setProperty("tag", 102);
  Layout_CalcButtons->setFixedHeight(45);
  FillColor(Layout_CalcButtons, 0xFFD7E7FA);
  auto* btnLay = new QHBoxLayout(Layout_CalcButtons);
  btnLay->setContentsMargins(50, 8, 50, 8);
  Btn_CalcBook = new TQKColorButton(Layout_CalcButtons);
  Btn_CalcBook->setObjectName(QStringLiteral("Btn_CalcBook"));
  Btn_CalcBook->setText(QStringLiteral("计算书"));
  Btn_CalcBook->setFixedSize(100, 29);
  Btn_CalcBook->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
  Btn_CalcBook->SetCornerRadius(4, 4);
  Btn_CalcNow = new TQKColorButton(Layout_CalcButtons);
  Btn_CalcNow->setObjectName(QStringLiteral("Btn_CalcNow"));
  Btn_CalcNow->setProperty("tag", RowTag::CalcButton);
  Btn_CalcNow->setText(QStringLiteral("计  算"));
  Btn_CalcNow->setFixedSize(100, 29);
  Btn_CalcNow->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
  Btn_CalcNow->SetCornerRadius(4, 4);
  btnLay->addWidget(Btn_CalcBook);
  btnLay->addStretch(1);
  btnLay->addWidget(Btn_CalcNow);
  panelLay->addWidget(Layout_CalcButtons);

  // A panel freed with a page that did not give it back leaves the form without its controls;
  // the form then goes too, and its plugin creates a fresh one when shown again.
  Panel_Child->installEventFilter(this);
  panelObject_ = Panel_Child.data();
  // The rows fit the viewport, which also narrows when the vertical scroll bar appears.
  vsBox_Calc->viewport()->installEventFilter(this);
  viewportObject_ = vsBox_Calc->viewport();
  panelGone_ = connect(Panel_Child, &QObject::destroyed, this, [this] { deleteLater(); });

  connect(Btn_CalcBook, &QAbstractButton::clicked, this, [this] { Guarded([this] { Btn_CalcBookMouseUp(); }); });
  connect(Btn_CalcNow, &QAbstractButton::clicked, this, [this] { Guarded([this] { Btn_CalcNowMouseUp(); }); });
  connect(Image_CloseCalcBook, &QAbstractButton::clicked, this,
          [this] { Guarded([this] { Image_CloseCalcBookMouseUp(); }); });
}

TFormTemplate::~TFormTemplate() {
  disconnect(panelGone_);
  // The form owns its panel even while a page hosts it: a freed form takes its panel along, so
  // no page is left holding controls whose form is gone.
  if (Panel_Child && Panel_Child->parentWidget() != this) delete Panel_Child;
}

void TFormTemplate::RunFormCreate() {
  if (created_) return;
  created_ = true;
  Guarded([this] {
    // A form that runs no calculation at creation still says, once, that its data file is
    // damaged, and keeps no result ("0") in view.
    const auto damaged = qScopeGuard([this] { RefuseOnDamagedDataFile(); });
    FormCreate();
  });
}

void TFormTemplate::FormCreate() {
  SwitchToCalcBook(false);
  if (!bookResource_.isEmpty()) {
    QFile f(bookResource_);
    if (f.open(QIODevice::ReadOnly)) Memo_CalcBook->setPlainText(QString::fromUtf8(f.readAll()));
    else qCritical("calculation-book template %s is missing", qPrintable(bookResource_));
  }
  s_CalcBook = Memo_CalcBook->toPlainText();
  Memo_CalcBook->clear();
  PlaceHeadersInTabOrder();
  RecalcContentHeight();
}

void TFormTemplate::PlaceHeadersInTabOrder() {
  // Both headers are made before any row (and before the button bar), so Tab would run 计算参数,
  // 计算结果, the buttons, then every row. Each header goes just before the first stop of its own
  // rows: Tab then runs the buttons, 计算参数, its rows, 计算结果, its rows.
  const int iCanShu = contentLayout_->indexOf(LayoutCanShu);
  const int iJieGuo = contentLayout_->indexOf(LayoutJieGuo);
  const auto section = [this](QWidget* w) {
    QWidget* top = w;
    while (top && top->parentWidget() != Layout_Content) top = top->parentWidget();
    return top ? contentLayout_->indexOf(top) : -1;
  };
  const auto isStop = [](QWidget* w) { return w->focusPolicy() != Qt::NoFocus; };
  for (TClickableFrame* header : {LayoutCanShu, LayoutJieGuo}) {
    const int from = header == LayoutCanShu ? iCanShu : iJieGuo;
    const int to = header == LayoutCanShu ? iJieGuo : contentLayout_->count();
    QWidget* first = nullptr;
    for (QWidget* w = header->nextInFocusChain(); w != header && !first; w = w->nextInFocusChain()) {
      if (!isStop(w) || w == LayoutCanShu || w == LayoutJieGuo || !Layout_Content->isAncestorOf(w)) continue;
      const int at = section(w);
      if (at > from && at < to) first = w;
    }
    if (!first) continue;
    QWidget* before = first->previousInFocusChain();
    while (before != first && !isStop(before)) before = before->previousInFocusChain();
    if (before != header && before != first) setTabOrder(before, header);
  }
}

bool TFormTemplate::eventFilter(QObject* watched, QEvent* event) {
  // Compared by identity only: a panel being freed is no longer a QFrame.
  if (event->type() == QEvent::Resize && (watched == panelObject_ || watched == viewportObject_))
    Guarded([this] { Panel_ChildResize(); });
  return QWidget::eventFilter(watched, event);
}

void TFormTemplate::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  RecalcContentHeight();  // FormResize
}

void TFormTemplate::Panel_ChildResize() {
  // Only a hosted panel is laid out by columns; the form itself is never shown.
  if (!Panel_Child || Panel_Child->parentWidget() == this || inColumnLayout_) return;
  inColumnLayout_ = true;
  AutoLayoutColumns(Panel_Child);
  inColumnLayout_ = false;
}

void TFormTemplate::SwitchToCalcBook(bool FValue) {
  vsBox_Calc->setVisible(!FValue);
  Layout_CalcResult->setVisible(FValue);
}

void TFormTemplate::Btn_CalcBookMouseUp() { SwitchToCalcBook(Layout_CalcResult->isHidden()); }

void TFormTemplate::Btn_CalcNowMouseUp() {
  SwitchToCalcBook(false);
  // Every calculator, whatever its own road (a row list with no row says nothing), answers
  // "计  算" on a damaged data file with the damage message.
  if (RefuseOnDamagedDataFile()) return;
  MyCalcNow();
}

void TFormTemplate::Image_CloseCalcBookMouseUp() { SwitchToCalcBook(false); }

void TFormTemplate::LayoutCanShuClick(QWidget* Sender) {
  TUpdateSuspend suspend(Layout_Content);
  const int iCanShu = contentLayout_->indexOf(LayoutCanShu);
  const int iJieGuo = contentLayout_->indexOf(LayoutJieGuo);
  int from = -1, to = -1;
  if (Sender == LayoutCanShu) {
    from = iCanShu + 1;
    to = iJieGuo;
  } else if (Sender == LayoutJieGuo) {
    from = iJieGuo + 1;
    to = contentLayout_->count();
  }
  for (int i = from; i >= 0 && i < to; ++i) {
    QLayoutItem* item = contentLayout_->itemAt(i);
    if (auto* row = item ? qobject_cast<TCalcRow*>(item->widget()) : nullptr) row->SetFolded(!row->Folded());
  }
  if (from >= 0)
    if (auto* glyph = dynamic_cast<TFoldGlyph*>(Sender->findChild<QWidget*>(QStringLiteral("Glyph_Fold"))))
      glyph->Toggle();
  RecalcContentHeight();
}

void TFormTemplate::RecalcContentHeight() {
  contentLayout_->invalidate();
  contentLayout_->activate();
  Layout_Content->setFixedHeight(contentLayout_->sizeHint().height());
}

void TFormTemplate::TakeBackPanel() {
  if (!Panel_Child || Panel_Child->parentWidget() == this) return;
  Panel_Child->setParent(this);
  layout()->addWidget(Panel_Child);
  Panel_Child->show();
}

void TFormTemplate::Toast(const QString& text) {
  if (actionDepth_ == 0) dataDamage_ = DataFileDamage();
  if (dataDamage_.isEmpty()) {
    ShowToastMsg(Panel_Child, text, 2000);
    return;
  }
  // Nothing can be computed on a damaged data file: a field's message or a data error that
  // follows from it would send the user after the wrong cause.
  if (damageSaid_ && actionDepth_ > 0) return;
  damageSaid_ = actionDepth_ > 0;
  ShowToastMsg(Panel_Child, dataDamage_, 2000);
}

bool TFormTemplate::Guarded(const std::function<void()>& fn) {
  if (actionDepth_ == 0) {
    dataDamage_ = DataFileDamage();
    damageSaid_ = false;
  }
  ++actionDepth_;
  const auto done = qScopeGuard([this] { --actionDepth_; });
  if (dataDamage_.isEmpty()) return RunHandlerGuarded(Panel_Child, fn);
  const bool ok = RunHandlerGuarded(nullptr, fn);
  if (!ok) Toast(dataDamage_);
  return ok;
}

bool TFormTemplate::RefuseOnDamagedDataFile() {
  if (actionDepth_ == 0) dataDamage_ = DataFileDamage();
  if (dataDamage_.isEmpty()) return false;
  EmptyShownResults(true);
  Toast(dataDamage_);
  return true;
}

void TFormTemplate::EmptyShownResults(bool book) {
  std::vector<QPointer<QLineEdit>>* deferred = std::exchange(unwrittenResults_, nullptr);
  const auto restore = qScopeGuard([&] { unwrittenResults_ = deferred; });
  ClearResults();
  if (Panel_Child)
    for (TResultGrid* grid : Panel_Child->findChildren<TResultGrid*>()) grid->setRowCount(0);
  if (book) Memo_CalcBook->clear();
}

TCalcAttempt::TCalcAttempt(TFormTemplate* form, TBook book) : form_(form), book_(book) {
  if (form) started_ = form->calcsDone_;
}

TCalcAttempt::~TCalcAttempt() {
  if (form_ && form_->Panel_Child && form_->calcsDone_ == started_) form_->EmptyShownResults(book_ == TBook::Emptied);
}

void TCalcAttempt::Done() {
  if (form_) ++form_->calcsDone_;
}

TCalcRow* TFormTemplate::RowByName(const QString& name) const { return Control<TCalcRow>(name); }

void TFormTemplate::SetRowHeight(const QString& rowName, double h) {
  if (TCalcRow* r = RowByName(rowName)) r->SetRowHeight(h);
  RecalcContentHeight();
}

void TFormTemplate::CollapseRowsBy(QComboBox* combo, const QMap<QString, QList<int>>& shownAtIndex) {
  if (!combo) return;
  auto apply = [this, combo, shownAtIndex] {
    const int idx = combo->currentIndex();
    for (auto it = shownAtIndex.cbegin(); it != shownAtIndex.cend(); ++it)
      if (TCalcRow* r = RowByName(it.key())) r->SetCollapsed(!it.value().contains(idx));
    RecalcContentHeight();
  };
  apply();
  connect(combo, &QComboBox::currentIndexChanged, this, [this, apply] { Guarded(apply); });
}

namespace {

// Why a row's number text is refused (empty when it is read into x): the shared reader with the
// row's sign, then the row's own checks, whose messages say more, then its smallest sensible value.
// A combo's text that is exactly one of its items may carry its number inside a caption. readMessage
// replaces the row's message for a text that is no number of the row's sign and range.
QString NumberRefusal(const TCalcRowDesc& d, const QString& text, double& x, const QComboBox* combo = nullptr,
                      const QString* readMessage = nullptr) {
  const QString unread = readMessage ? *readMessage : d.InputMessage();
  bool ok = false;
  if (combo && d.itemNumber && combo->findText(text) >= 0) {
    x = d.itemNumber(text);
    ok = SignAllows(d.sign, x) && TypedMagnitudeSensible(x);
  } else {
    TNumberRule rule = d.Rule();
    rule.atLeast = 0;
    ok = ReadTypedNumber(text, rule, x);
  }
  if (!ok) return unread;
  for (const TRangeCheck& c : d.checks)
    if (!c.ok(x)) return c.message;
  if (!d.BigEnough(x)) return unread;
  return {};
}

}  // namespace

void TFormTemplate::OnTyped(QLineEdit* edit, void (QLineEdit::*sig)(const QString&), std::function<void()> fn) {
  if (!edit) return;
  OnSignal(edit, sig, fn);
  for (const TCalcRowDesc& d : declared_.descs)
    if (d.control == edit && d.unitCombo) OnSignal(d.unitCombo.data(), &QComboBox::currentIndexChanged, fn);
}

bool TFormTemplate::ReadNumber(QLineEdit* edit, const QString& message, double& out, const TNumberRule& undeclared) {
  // A declared row's rule and checks hold for the edits a calculator reads itself, too; a text
  // the reader refuses gets the caller's message, a failed check its own.
  const std::vector<TCalcRowDesc>& rows = declared_.descs;
  auto declared = std::find_if(rows.begin(), rows.end(), [edit](const TCalcRowDesc& d) { return d.control == edit; });
  double x = 0;
  QString fail = message;
  if (edit && declared == rows.end() && ReadTypedNumber(edit->text(), undeclared, x)) fail.clear();
  if (edit && declared != rows.end()) fail = NumberRefusal(*declared, edit->text(), x, nullptr, &message);
  if (fail.isEmpty()) {
    out = x;
    return true;
  }
  RefuseInput(edit, fail);
  return false;
}

void TFormTemplate::SetEditFontColor(QLineEdit* edit, QRgb argb) {
  if (!edit) return;
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Text, QColor::fromRgba(argb));
  edit->setPalette(pal);
}

QRgb TFormTemplate::EditFontColor(const QLineEdit* edit) {
  return edit ? edit->palette().color(QPalette::Text).rgba() : 0;
}

TCalcRow* TFormTemplate::NewRow(const QString& name, double height) {
  auto* row = new TCalcRow(Layout_Content);
  declared_.previous = declared_.last;
  declared_.last = row;
  row->setObjectName(name);
  connect(row, &TCalcRow::heightFitted, this, [this] { RecalcContentHeight(); });
  // A row that grows while the page is being laid out (its note wraps once a scroll bar takes
  // some width) asks a layout that is busy and so ignores it: the rows are placed again after it.
  connect(
      row, &TCalcRow::heightFitted, this, [this] { RecalcContentHeight(); }, Qt::QueuedConnection);
  row->SetRowHeight(height);
  auto* lay = new TRowLayout(row);
  lay->setContentsMargins(8, 2, 8, 2);
  lay->setSpacing(4);
  lay->addStretch(1);  // controls given a column width stay at the left
  const int at = inResults_ ? contentLayout_->indexOf(Line_Bottom) : contentLayout_->indexOf(LayoutJieGuo) - 1;
  contentLayout_->insertWidget(at, row);
  return row;
}

TCalcRow* TFormTemplate::AddCustomRow(const QString& rowName, double height) {
  TCalcRow* row = NewRow(rowName, height);
  RecalcContentHeight();
  return row;
}

TDeleteGlyphGrid* TFormTemplate::AddRowList(const QString& addButtonName, const QString& gridName,
                                            const QStringList& headers, std::function<bool(QStringList& cells)> makeRow,
                                            double gridHeight) {
  auto* add = new TQKColorButton();
  add->setObjectName(addButtonName);
  add->setText(QStringLiteral("添  加"));
  add->setFixedSize(100, 27);
  add->SetCornerRadius(4, 4);
  TCalcRow* buttonRow = AddCustomRow(QStringLiteral("Layout_") + NameStem(addButtonName));
  buttonRow->Add(add);
  auto* grid = new TDeleteGlyphGrid();
  grid->setObjectName(gridName);
  grid->SetDataColumns(headers);
  AddCustomRow(QStringLiteral("Layout_") + NameStem(gridName), gridHeight)->Add(grid, 1);
  connect(add, &QAbstractButton::clicked, this, [this, grid, makeRow] {
    Guarded([&] {
      // A row's values come from the data file, or from lists filled from it: on a damaged one
      // nothing is added, and the damage is said.
      if (RefuseOnDamagedDataFile()) return;
      QStringList cells;
      if (makeRow && makeRow(cells)) grid->AppendRow(cells);
    });
  });
  return grid;
}

TRowRef TFormTemplate::AddRow(TCalcRowDesc d, const QString& caption, QWidget* control) {
  d.caption = caption;
  d.inResults = inResults_;
  // Tests, the self-test and the form driver find controls by name: a name must be unique.
  if (Control(d.controlName)) qCritical("control name %s is used twice", qPrintable(d.controlName));
  d.row = NewRow(QStringLiteral("Layout_") + NameStem(d.controlName), TCalcRow::ShownHeight);
  control->setParent(d.row);
  control->setObjectName(d.controlName);
  control->setProperty("tag", RowTag::Control);
  if (d.kind != TRowKind::Check) {
    d.captionLabel = new QLabel(caption, d.row);
    d.captionLabel->setObjectName(QStringLiteral("lbl_") + NameStem(d.controlName));
    d.captionLabel->setProperty("tag", RowTag::Caption);
    d.row->Add(d.captionLabel);
  }
  d.row->Add(control, 1);
  d.control = control;
  declared_.descs.push_back(std::move(d));
  RecalcContentHeight();
  return TRowRef(&declared_, declared_.descs.size() - 1);
}

TRowRef TFormTemplate::AddInput(const QString& caption, const QString& editName, const QString& defaultText) {
  TCalcRowDesc d;
  d.kind = TRowKind::Input;
  d.controlName = editName;
  auto* e = new TFilterEdit();
  e->SetFilterChars(kNumberChars);
  e->setText(defaultText);
  return AddRow(std::move(d), caption, e);
}

TRowRef TFormTemplate::AddCombo(const QString& caption, const QString& comboName, const QStringList& items, int index) {
  TCalcRowDesc d;
  d.kind = TRowKind::Combo;
  d.controlName = comboName;
  d.valueKind = TValueKind::Text;
  auto* c = new QComboBox();
  c->addItems(items);
  c->setCurrentIndex(items.isEmpty() ? -1 : qBound(0, index, int(items.size()) - 1));
  return AddRow(std::move(d), caption, c);
}

TRowRef TFormTemplate::AddCheck(const QString& caption, const QString& checkName, bool checked) {
  TCalcRowDesc d;
  d.kind = TRowKind::Check;
  d.controlName = checkName;
  auto* c = new QCheckBox(caption);
  c->setChecked(checked);
  return AddRow(std::move(d), caption, c);
}

TRowRef TFormTemplate::AddResult(const QString& caption, const QString& editName) {
  TCalcRowDesc d;
  d.kind = TRowKind::Result;
  d.controlName = editName;
  auto* e = new TFilterEdit();
  e->setReadOnly(true);
  e->setText(QStringLiteral("0"));
  return AddRow(std::move(d), caption, e);
}

QStringList LocalLossPercentItems() {
  QStringList items;
  for (int p = 0; p <= 100; p += 5) items << QStringLiteral("%1%").arg(p);
  return items;
}

QString ComboStoredText(const QComboBox* combo) {
  const QVariant data = combo->currentData();
  return data.typeId() == QMetaType::QString ? data.toString() : combo->currentText();
}

QString LocalLossSectionSwitch(const TParamDict& dict) {
  return BookSection(QStringLiteral("局部水损计算"), dict.ContainsKey(DictKey::LocalLossPercent));
}

TLocalLossRow TFormTemplate::AddLocalLossRow(const TLocalLossRowSetup& setup) {
  TLocalLossRow r;
  const QStringList items = QStringList{QStringLiteral("手动输入")} + LocalLossPercentItems();
  TRowRef combo =
      AddCombo(QStringLiteral("局部水头损失："), QStringLiteral("cbb_PressureLossPersent"), items, setup.percentIndex);
  r.percent = qobject_cast<QComboBox*>(combo.Desc().control.data());
  QComboBox* percent = r.percent;
  r.percent->setToolTip(setup.comboHint);
  combo.Key(DictKey::LocalLossPercent)
      .Value([percent] { return TValue(GetSubFunc()->GetNumFromStr(percent->currentText(), true)); })
      .SkipWhen([percent] { return percent->currentIndex() <= 0; });
  r.caption = combo.Desc().captionLabel;
  const QString mpa = QStringLiteral("局部水头损失_mpa"), kpa = QStringLiteral("局部水头损失_kpa"),
                mh2o = QStringLiteral("局部水头损失_mh2o");
  TRowRef edit = AddInput(QString(), setup.editName, QStringLiteral("0.03"))
                     .NotNegative()
                     .Message(QStringLiteral("局部水头损失输入有误！"))
                     .Tags(RowTag::Caption, RowTag::Control2)
                     .SkipWhen([percent] { return percent->currentIndex() != 0; });
  if (setup.toMH2O)
    edit.UnitCombo(setup.unitName,
                   {{QStringLiteral("MPa"), mh2o}, {QStringLiteral("kPa"), mh2o}, {QStringLiteral("mH2O"), mh2o}});
  else
    edit.UnitCombo(setup.unitName,
                   {{QStringLiteral("MPa"), mpa}, {QStringLiteral("kPa"), kpa}, {QStringLiteral("mH2O"), mh2o}});
  edit.SameRow();
  r.edit = qobject_cast<QLineEdit*>(edit.Desc().control.data());
  r.unit = edit.Desc().unitCombo;
  if (setup.toMH2O) {
    QLineEdit* e = r.edit;
    QComboBox* unit = r.unit;
    // The typed loss in metres of water, through the pressure converter (the option's factor).
    edit.Value([e, unit] {
      double x = 0;
      ReadTypedNumber(e->text(), {}, x);
      TConverter_Pressure* p = GetConverterPressure();
      if (unit->currentIndex() == 0) p->D_MPa(x);
      else if (unit->currentIndex() == 1) p->D_KPa(x);
      else p->D_mH2O(x);
      return TValue(p->D_mH2O());
    });
  }
  const TLocalLossRow shown = r;
  auto layoutRow = [shown, setup] {
    const bool manual = shown.percent->currentIndex() == 0;
    shown.edit->setVisible(manual);
    shown.unit->setVisible(manual);
    if (shown.caption && setup.captionOnlyForPercent) shown.caption->setVisible(!manual);
    if (manual) shown.percent->setFixedWidth(80);
    else {
      shown.percent->setMinimumWidth(0);
      shown.percent->setMaximumWidth(QWIDGETSIZE_MAX);
    }
  };
  OnSignal(r.percent, &QComboBox::currentIndexChanged, layoutRow);
  layoutRow();
  return r;
}

TRowRef TFormTemplate::AddKey(const QString& key, std::function<TValue()> value) {
  TCalcRowDesc d;
  d.kind = TRowKind::Key;
  d.key = key;
  d.value = std::move(value);
  d.inResults = inResults_;
  declared_.descs.push_back(std::move(d));
  return TRowRef(&declared_, declared_.descs.size() - 1);
}

void TFormTemplate::AddPreInputCheck(std::function<bool()> ok, const QString& message, const QString& focusName) {
  preChecks_.push_back({std::move(ok), message, focusName});
}

void TFormTemplate::AddPreInputCheck(std::function<QString()> check) {
  auto message = std::make_shared<QString>();
  preChecks_.push_back({[check, message] {
                          *message = check ? check() : QString();
                          return message->isEmpty();
                        },
                        QString(), QString()});
  preChecks_.back().dynamicMessage = message;
}

void TFormTemplate::SetDataText(QLineEdit* edit, const QString& text, const QString& dataError) {
  if (!edit) return;
  edit->setText(text);
  edit->setProperty("dataText", text);
  edit->setProperty("dataError", dataError);
}

TResultGrid* TFormTemplate::AddResultGrid(const QString& gridName, const std::vector<TGridColumn>& columns,
                                          double height, const QString& rowName) {
  auto* grid = new TResultGrid();
  grid->setObjectName(gridName);
  grid->SetColumns(columns);
  AddCustomRow(rowName.isEmpty() ? QStringLiteral("Layout_") + NameStem(gridName) : rowName, height)->Add(grid, 1);
  return grid;
}

TLookupPanel* TFormTemplate::AddLookupPanel(const TPanelNames& names, const QString& title) {
  return new TLookupPanel(PanelSite(), names, title);
}

TSidePanel* TFormTemplate::AddSidePanel(const TPanelNames& names, const QString& title) {
  return new TSidePanel(PanelSite(), names, title);
}

void TFormTemplate::SetCalcId(int id) {
  calcId_ = id;
  setObjectName(QStringLiteral("Form%1").arg(id, 5, 10, QLatin1Char('0')));
  // A form that brought its own template (a test double) keeps it.
  if (bookResource_.isEmpty() && Memo_CalcBook->toPlainText().isEmpty()) bookResource_ = BookResourceOf(id);
}

QString TFormTemplate::BookResourceOf(int id) {
  // The templates are compiled in under their calculator's folder; the folder is found once.
  static const QMap<QString, QString> byFile = [] {
    QMap<QString, QString> m;
    QDirIterator it(QStringLiteral(":/books"), {QStringLiteral("Unit*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      m.insert(QFileInfo(path).fileName(), path);
    }
    return m;
  }();
  return byFile.value(QStringLiteral("Unit%1.txt").arg(id, 5, 10, QLatin1Char('0')));
}

void TFormTemplate::RefuseInput(QWidget* control, const QString& message) {
  QWidget* w = control;
  while (w && !qobject_cast<TCalcRow*>(w)) w = w->parentWidget();
  if (auto* row = qobject_cast<TCalcRow*>(w); row && row->Folded()) {
    const int at = contentLayout_->indexOf(row);
    LayoutCanShuClick(at > contentLayout_->indexOf(LayoutJieGuo) ? LayoutJieGuo : LayoutCanShu);
  }
  if (control) {
    control->setFocus(Qt::OtherFocusReason);
    // The edit scrolls into view once the unfolded section is laid out.
    vsBox_Calc->ensureWidgetVisible(control);
  }
  Toast(message);
}

QString TFormTemplate::RowKey(const TCalcRowDesc& d) const {
  if (!d.unitChoices.empty() && d.unitCombo) {
    const int i = d.unitCombo->currentIndex();
    return d.unitChoices[size_t(i >= 0 && i < int(d.unitChoices.size()) ? i : 0)].key;
  }
  if (!d.pressureKey.isEmpty()) return GetSubFunc()->GetPressureDicName(d.pressureKey);
  return d.key;
}

bool TFormTemplate::ReadDeclaredInputs(TParamDict& dict) {
  // First every input in form order, so the first bad one is the one the user is sent to;
  // only then the dictionary.
  struct TEntry {
    QString key;
    TValue v;
    QString after;
    std::function<TValue()> fn;  // a computed value, taken once every input has passed
  };
  std::vector<TEntry> values;
  std::vector<size_t> order(declared_.descs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (!readOrder_.isEmpty()) {
    // The listed rows fill the places they hold, in the listed order.
    std::vector<size_t> places, listed;
    for (size_t i = 0; i < declared_.descs.size(); ++i)
      if (readOrder_.contains(declared_.descs[i].controlName)) places.push_back(i);
    for (const QString& name : readOrder_)
      for (size_t i = 0; i < declared_.descs.size(); ++i)
        if (declared_.descs[i].controlName == name) listed.push_back(i);
    if (places.size() == listed.size())
      for (size_t k = 0; k < places.size(); ++k) order[places[k]] = listed[k];
  }
  for (size_t at : order) {
    const TCalcRowDesc& d = declared_.descs[at];
    if (d.kind == TRowKind::Result || d.kind == TRowKind::Custom) continue;
    if (d.skipWhenCollapsed && d.row && d.row->Collapsed()) continue;
    if (d.skipWhen && d.skipWhen()) continue;
    const QString key = RowKey(d);
    if (d.value && d.kind != TRowKind::Input) {
      values.push_back({key, TValue(), d.storeAfter, d.value});
    } else if (d.kind == TRowKind::Input) {
      auto* edit = qobject_cast<QLineEdit*>(d.control.data());
      if (!edit) continue;
      TValue v;
      if (d.valueKind == TValueKind::Text) {
        v = edit->text();
      } else {
        double x = 0;
        QString fail = NumberRefusal(d, edit->text(), x);
        if (d.valueKind == TValueKind::Int) v = int(x);
        else v = x;
        if (!fail.isEmpty()) {
          // A data value the program wrote, still unchanged, is the data file's fault.
          const QString dataError = edit->property("dataError").toString();
          if (!dataError.isEmpty() && edit->text() == edit->property("dataText").toString()) fail = dataError;
          RefuseInput(edit, fail);
          return false;
        }
      }
      values.push_back({key, v, d.storeAfter, d.value});
    } else if (d.kind == TRowKind::Combo && d.typedNumber) {
      auto* combo = qobject_cast<QComboBox*>(d.control.data());
      if (!combo) continue;
      double x = 0;
      const QString fail = NumberRefusal(d, combo->currentText(), x, combo);
      if (!fail.isEmpty()) {
        RefuseInput(combo, fail);
        return false;
      }
      values.push_back({key, x, d.storeAfter, d.value});
    } else if (d.kind == TRowKind::Combo) {
      auto* combo = qobject_cast<QComboBox*>(d.control.data());
      if (!combo) continue;
      values.push_back(
          {key, d.valueKind == TValueKind::Index ? TValue(combo->currentIndex()) : TValue(ComboStoredText(combo)),
           d.storeAfter, nullptr});
    } else if (d.kind == TRowKind::Check) {
      auto* check = qobject_cast<QCheckBox*>(d.control.data());
      if (check) values.push_back({key, check->isChecked(), d.storeAfter, nullptr});
    }
  }
  // The key order: form order, then each key stored after another one moved behind it (several
  // behind one key keep their form order; one whose key is absent goes last).
  std::vector<TEntry> ordered;
  std::vector<TEntry> pending;
  for (TEntry& e : values) {
    if (e.key.isEmpty()) continue;
    if (e.fn) e.v = e.fn();
    (e.after.isEmpty() ? ordered : pending).push_back(std::move(e));
  }
  QMap<QString, int> placedAfter;  // anchor -> entries already placed behind it
  for (bool moved = true; moved && !pending.empty();) {
    moved = false;
    for (auto it = pending.begin(); it != pending.end();) {
      auto at =
          std::find_if(ordered.begin(), ordered.end(), [&](const TEntry& o) { return SameTextAZ(o.key, it->after); });
      if (at == ordered.end()) {
        ++it;
        continue;
      }
      const int n = placedAfter.value(UpperAZ(it->after));
      placedAfter[UpperAZ(it->after)] = n + 1;
      ordered.insert(at + 1 + n, std::move(*it));
      it = pending.erase(it);
      moved = true;
    }
  }
  for (TEntry& e : pending) ordered.push_back(std::move(e));
  for (const TEntry& e : ordered) dict.AddOrSetValue(e.key, e.v);
  return true;
}

bool TFormTemplate::FillDictionary(TParamDict&) { return true; }

void TFormTemplate::ClearResults() {
  for (const TCalcRowDesc& d : declared_.descs)
    if (d.kind == TRowKind::Result) ClearResult(qobject_cast<QLineEdit*>(d.control.data()));
}

void TFormTemplate::ClearResult(QLineEdit* edit) {
  if (!edit) return;
  if (!unwrittenResults_) {
    edit->clear();
    return;
  }
  // Any setText, clear or typing resets the flag; a result edit is read-only, so only the
  // program writes it.
  edit->setModified(true);
  unwrittenResults_->push_back(edit);
}

void TFormTemplate::ShowResults(const TParamDict& dict) {
  for (const TCalcRowDesc& d : declared_.descs) {
    if (d.kind != TRowKind::Result) continue;
    auto* e = qobject_cast<QLineEdit*>(d.control.data());
    TValue v;
    if (!e || !dict.TryGetValue(RowKey(d), v)) continue;
    const int digits =
        d.digits < 0 && d.moreDigits ? TSubFunc::MoreDigits(GetOptionFunc()->DecimalDigits, d.moreDigits) : d.digits;
    SetShownText(e, d.shown       ? d.shown(v)
                    : v.isFloat() ? GetSubFunc()->GetRoundFloatStr(v.toDouble(), digits)
                                  : v.toText());
  }
}

void TFormTemplate::BuildBookLists(const TParamDict&, QStringList&, QStringList&) {}

void TFormTemplate::MyCalcNow() {
  if (!Panel_Child) return;  // the panel went with a page; this form is on its way out
  Guarded([this] { MyCalcNowUnguarded(); });
}

void TFormTemplate::ReCalcNow() {
  if (Panel_Child)
    Guarded([this] {
      if (!RefuseOnDamagedDataFile()) MyCalcNow();
    });
}

void TFormTemplate::ShowCalcBook(const QString& book) { SetBookText(Memo_CalcBook, BookShownText(book)); }

void TFormTemplate::MyCalcNowUnguarded() {
  // A calculation that stops anywhere, a thrown error included, leaves the book empty, and the
  // results it did not write empty, as if they were emptied first. Emptying them first and
  // writing the same text again would repaint every result on screen after a click that
  // changed nothing.
  bool bookShown = false;
  std::vector<QPointer<QLineEdit>> unwritten;
  const auto finish = qScopeGuard([&] {
    for (const QPointer<QLineEdit>& e : unwritten) {
      if (!e) continue;
      if (e->isModified()) {
        e->clear();
        e->setModified(false);
      } else if (e->cursorPosition() != 0 && !e->hasFocus() &&
                 e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width() - 12) {
        // Written again with the same text by setText: the cursor went to the end with no text
        // change to bring it back, and a text about as wide as the edit would show its end.
        e->setCursorPosition(0);
      }
    }
    if (!bookShown) Memo_CalcBook->clear();
  });
  // Whatever stops the calculation before its results are written empties those shown.
  TCalcAttempt attempt(this);
  if (clearResults_) {
    unwrittenResults_ = &unwritten;
    const auto started = qScopeGuard([this] { unwrittenResults_ = nullptr; });
    ClearResults();
  }
  // No suspension of the whole panel here: re-enabling it would repaint every row and scroll
  // bar. Each result edit and the book schedule their own repaint, and all of it is painted
  // once, after the click.
  if (RefuseOnDamagedDataFile()) return;
  for (const TPreInputCheck& c : preChecks_)
    if (c.ok && !c.ok()) {
      RefuseInput(c.focusName.isEmpty() ? nullptr : Control(c.focusName),
                  c.dynamicMessage ? *c.dynamicMessage : c.message);
      return;
    }
  std::unique_ptr<TParamDict> dict = GetSubFunc()->CreateDictionary();
  if (!ReadDeclaredInputs(*dict)) return;
  if (!FillDictionary(*dict)) return;
  // The one floating guard: each routine runs once under it and never guards itself.
  if (const QString err = RunFormulaRoutine(routine_, *dict, errorPrefix_); !err.isEmpty()) {
    Toast(err);
    return;
  }
  ShowResults(*dict);
  attempt.Done();
  QStringList special, repeat;
  BuildBookLists(*dict, special, repeat);
  QString bookError;
  const QString book =
      GetSubFunc()->GetCalcBook(s_CalcBook, *dict, special.isEmpty() && !passEmptySpecial_ ? nullptr : &special,
                                repeat.isEmpty() ? nullptr : &repeat, &bookError);
  if (!bookError.isEmpty()) Toast(bookError);
  ShowCalcBook(book);
  bookShown = true;
}
