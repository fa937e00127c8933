#include "calculators/drainage/UnitDrainageFlowForm.h"

#include "DictKeys.h"
#include "Semantics.h"
#include "calculators/common/PipeSectionRows.h"
#include "UnitConst.h"
#include "UnitSubFunc.h"

#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {
QStringList StackForms(bool jiu) {
  return {QStringLiteral("伸顶通气厨房"),
          QStringLiteral("伸顶通气卫生间"),
          QStringLiteral("专用通气管DN75+结合通气管每层连接"),
          QStringLiteral("专用通气管DN75+结合通气管隔层连接"),
          QStringLiteral("专用通气管DN100+结合通气管每层连接"),
          QStringLiteral("专用通气管DN100+结合通气管隔层连接"),
          jiu ? QStringLiteral("久通气管+环形通气管") : QStringLiteral("主通气管+环形通气管"),
          QStringLiteral("自循环通气(专用通气形式)"),
          QStringLiteral("自循环通气(环形通气形式)"),
          QStringLiteral("特殊单立管:苏维脱系统"),
          QStringLiteral("特殊单立管:AD系统(塑料内螺旋管)"),
          QStringLiteral("特殊单立管:AD系统(塑料光壁管)"),
          QStringLiteral("特殊单立管:CHT、HPS系统(铸铁管)"),
          QStringLiteral("特殊单立管:CHT、HPS系统(塑料光壁管)"),
          QStringLiteral("特殊单立管:WAB、RDL、XTN系统(铸铁管)"),
          QStringLiteral("特殊单立管:SUNS、CJW系统(铸铁管)"),
          QStringLiteral("特殊单立管:GY系统(铸铁管)"),
          QStringLiteral("特殊单立管:旋流降噪系统(塑料内螺旋管)"),
          QStringLiteral("特殊单立管:旋流降噪系统(塑料光壁管)")};
}

const QString kNoHorizontalSizeMessage = QStringLiteral("横管流量过大，请调整坡度、充满度或换横管材质！");

// A whole size prints without decimals ("DN100").
QString SizeText(const QString& prefix, double size) { return prefix + FloatToShortStr(size); }
}  // namespace

TDrainageFlowForm::TDrainageFlowForm(TFormulaRoutine routine, bool liGuanStyleJiu) : liGuanStyleJiu_(liGuanStyleJiu) {
  SetFormulaRoutine(std::move(routine));
  // Input errors leave the earlier results standing.
  SetClearResultsOnCalc(false);
}

void TDrainageFlowForm::AddPipeRows(const QString& fullnessAfter) {
  AddCombo(QStringLiteral("横管材质："), QStringLiteral("cbb_PipeName"), {}).Key(QStringLiteral("管材"));
  // A negative slope keeps the library's message.
  AddInput(QStringLiteral("横管坡度(‰)："), QStringLiteral("edt_PoDu"), QStringLiteral("26"))
      .NotNegative()
      .Key(QStringLiteral("坡度_千分之"))
      .Message(QStringLiteral("横管坡度输入有误！"));
  // 0, a negative ratio and anything above 1 are no filling ratio.
  auto fullness = AddInput(QStringLiteral("横管充满度："), QStringLiteral("edt_Fullness"), QStringLiteral("0.5"))
                      .NotNegative()
                      .Key(QStringLiteral("充满度"))
                      .Message(QStringLiteral("充满度输入有误！"))
                      .Check([](double v) { return v > 0 && v <= 1; }, QStringLiteral("充满度输入有误！"));
  if (!fullnessAfter.isEmpty()) fullness.StoreAfter(fullnessAfter);
  Edit(QStringLiteral("edt_Fullness"))->setPlaceholderText(QStringLiteral("0~1"));
  Edit(QStringLiteral("edt_Fullness"))->setToolTip(QStringLiteral("0~1"));
  AddCombo(QStringLiteral("立管形式："), QStringLiteral("cbb_LiGuanStyle"), StackForms(liGuanStyleJiu_), 1)
      .Key(QStringLiteral("立管形式"));
  AddKey(QStringLiteral("立管形式ID"),
         [this] { return TValue(Combo(QStringLiteral("cbb_LiGuanStyle"))->currentIndex()); });
}

void TDrainageFlowForm::AddResultRows() {
  BeginResults();
  AddResult(QStringLiteral("设计秒流量："), QStringLiteral("edt_DesignFlow")).Unit(QStringLiteral("L/s"));
  AddResult(QStringLiteral("横管管径："), QStringLiteral("edt_HengGuanDiamter"))
      .RowName(QStringLiteral("Layout_HengGuan"));
  AddResult(QStringLiteral("排水能力："), QStringLiteral("edt_HengGuanMaxFlow")).SameRow().Unit(QStringLiteral("L/s"));
  AddResult(QStringLiteral("立管管径："), QStringLiteral("edt_LiGuanDiamter")).RowName(QStringLiteral("Layout_LiGuan"));
  AddResult(QStringLiteral("排水能力："), QStringLiteral("edt_LiGuanMaxFlow")).SameRow().Unit(QStringLiteral("L/s"));
  TCalcRow* error = AddCustomRow(QStringLiteral("Layout_LiGuanError"));
  auto* caption = new QLabel(QStringLiteral("立管管径："));
  caption->setObjectName(QStringLiteral("lbl_LiGuanError"));
  auto* text = new QLabel(QStringLiteral("流量过大，请分拆或换立管形式！"));
  text->setObjectName(QStringLiteral("Text_LiGuanError"));
  text->setStyleSheet(QStringLiteral("color: #FF0000;"));
  error->Add(caption);
  error->Add(text, 1);
  error->SetRowHeight(0);
}

QString TDrainageFlowForm::FillMaterials() {
  QComboBox* materials = Combo(QStringLiteral("cbb_PipeName"));
  const QString err = TPipeSectionRows::FillPipeNames(materials, TPipeType::Pipe_Drainage);
  if (!err.isEmpty()) {
    Toast(err);
    return err;
  }
  if (materials->count() > 0) materials->setCurrentIndex(0);
  return {};
}

void TDrainageFlowForm::ShowResults(const TParamDict& dict) {
  TSubFunc* f = GetSubFunc();
  const QString prefix = dict.S(DictKey::SizePrefix);
  Edit(QStringLiteral("edt_DesignFlow"))->setText(f->GetRoundFloatStr(dict.F(QStringLiteral("设计秒流量_ls")), -1));
  const double size = dict.F(DictKey::NominalDiameter);
  // No size of the material carries the flow: say so rather than show a size 0.
  Edit(QStringLiteral("edt_HengGuanDiamter"))
      ->setText(size != 0 ? SizeText(prefix, size) : QStringLiteral("无合适管径"));
  Edit(QStringLiteral("edt_HengGuanMaxFlow"))
      ->setText(size != 0 ? f->GetRoundFloatStr(dict.F(QStringLiteral("排水能力_ls")), -1) : QString());
  // The empty capacity beside it needs its reason said, and what the user can change.
  if (size == 0) Toast(kNoHorizontalSizeMessage);
  const double stack = dict.F(QStringLiteral("立管管径_mm"));
  SetRowHeight(QStringLiteral("Layout_LiGuan"), stack != 0 ? TCalcRow::ShownHeight : 0);
  SetRowHeight(QStringLiteral("Layout_LiGuanError"), stack != 0 ? 0 : TCalcRow::ShownHeight);
  Edit(QStringLiteral("edt_LiGuanDiamter"))->setText(stack != 0 ? SizeText(prefix, stack) : QString());
  Edit(QStringLiteral("edt_LiGuanMaxFlow"))
      ->setText(stack != 0 ? f->GetRoundFloatStr(dict.F(QStringLiteral("立管排水能力_ls")), -1) : QString());
}

void TDrainageFlowForm::ClearResults() {
  for (const char* name :
       {"edt_DesignFlow", "edt_HengGuanDiamter", "edt_HengGuanMaxFlow", "edt_LiGuanDiamter", "edt_LiGuanMaxFlow"})
    ClearResult(Edit(QString::fromLatin1(name)));
}

void TDrainageFlowForm::CommitGridEdit(QTableWidget* grid) {
  QWidget* editor = grid->indexWidget(grid->currentIndex());
  if (!editor) return;
  QAbstractItemDelegate* delegate = grid->itemDelegateForIndex(grid->currentIndex());
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

QString TDrainageFlowForm::GridNumberMessage() { return QStringLiteral("请输入正确的数字！"); }
