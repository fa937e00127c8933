/*
 * Lays out the invitation page in two boxed sections and fills them from the server's answer.
 * Activate starts a load through the base class, and the reply comes back to OnAnswer, which
 * writes "yq_info" into the labels and the link field and "yq_list" into the table. The load time
 * in TagFloat is set only after an answer that was read whole, so a faulty one does not count as a
 * recent load. Problems met on the way are gathered in one string and shown as a toast at the end.
 */
#include "InvitePage.h"

#include "PageParts.h"
#include "Semantics.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitQKButtons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace {
constexpr int kInviteToastMs = 2000;
}  // namespace

// Creates the widgets that Activate and OnAnswer use without a null check, so they must exist
// before either runs.
TInvitePage::TInvitePage(TPageHost* Host, QWidget* parent)
    : TServicePage(Host, QStringLiteral("GetYaoQingInfo"), parent) {
  setObjectName(QStringLiteral("TabItem_Invite"));
  auto* pageLayout = new QVBoxLayout(this);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = NewPageScroll(this, QStringLiteral("vsBox_Invite"));
  pageLayout->addWidget(scroll);
  auto* content = new QWidget();
  auto* cv = new QVBoxLayout(content);
  cv->setContentsMargins(8, 8, 8, 8);
  cv->setSpacing(10);
  scroll->setWidget(content);
  // Adds a titled white box to the page and returns it with its inner layout. The box serves as
  // parent for the section's widgets, the layout takes its rows.
  auto section = [&](const char* header) {
    auto* box = new TRectangle(content);
    box->SetFill(Qt::white);
    box->SetStroke(QColor(0xE0, 0xE0, 0xE0));
    box->SetRadius(3);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(8, 6, 8, 8);
    v->setSpacing(6);
    auto* h = new QLabel(QString::fromUtf8(header), box);
    h->setStyleSheet(QStringLiteral("color:#2A588C;font-weight:bold;"));
    v->addWidget(h);
    cv->addWidget(box);
    return std::make_pair(box, v);
  };
  {
    auto [box, v] = section("邀请信息");
    auto* codeRow = new QHBoxLayout();
    codeRow->addWidget(new QLabel(QStringLiteral("邀请码："), box));
    lbl_YQCode = PlainLabel(box, QStringLiteral("lbl_YQCode"));
    lbl_YQCode->setStyleSheet(QStringLiteral("color:#FF8A00;"));
    // The code has no copy button of its own, so selecting it with the mouse is the way to copy
    // it.
    lbl_YQCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    codeRow->addWidget(lbl_YQCode, 1);
    v->addLayout(codeRow);
    auto* urlRow = new QHBoxLayout();
    urlRow->addWidget(new QLabel(QStringLiteral("邀请链接："), box));
    edt_YQURL = new QLineEdit(box);
    edt_YQURL->setObjectName(QStringLiteral("edt_YQURL"));
    edt_YQURL->setReadOnly(true);
    urlRow->addWidget(edt_YQURL, 1);
    btn_CopyYQURL = new TQKColorButton(box);
    btn_CopyYQURL->setObjectName(QStringLiteral("btn_CopyYQURL"));
    btn_CopyYQURL->SetButtonType(TQKColorButton::TEnumButtonType::Primary);
    btn_CopyYQURL->setText(QStringLiteral("复制"));
    btn_CopyYQURL->setFixedSize(60, 26);
    connect(btn_CopyYQURL, &QAbstractButton::clicked, this, [this] { btn_CopyYQURLMouseUp(); });
    urlRow->addWidget(btn_CopyYQURL);
    v->addLayout(urlRow);
    lbl_YQTip = PlainLabel(box, QStringLiteral("lbl_YQTip"));
    lbl_YQTip->setWordWrap(true);
    lbl_YQTip->setStyleSheet(QStringLiteral("color:#5FB878;background:#F1F6EF;padding:6px;"));
    v->addWidget(lbl_YQTip);
  }
  {
    auto [box, v] = section("邀请用户");
    auto* counts = new QHBoxLayout();
    lbl_InviteSuccess = PlainLabel(box, QStringLiteral("lbl_InviteSuccess"), QStringLiteral("已成功：0"));
    lbl_InviteSuccess->setStyleSheet(QStringLiteral("color:#6CD66E;"));
    lbl_InviteConfirm = PlainLabel(box, QStringLiteral("lbl_InviteConfirm"), QStringLiteral("待确认：0"));
    lbl_InviteConfirm->setStyleSheet(QStringLiteral("color:#FF5722;"));
    counts->addWidget(lbl_InviteSuccess);
    counts->addWidget(lbl_InviteConfirm);
    counts->addStretch(1);
    v->addLayout(counts);
    // Starts with no rows; OnAnswer sets the row count. The order of the three columns must match
    // the cells array there.
    StringGrid_YQList = new QTableWidget(0, 3, box);
    StringGrid_YQList->setObjectName(QStringLiteral("StringGrid_YQList"));
    StringGrid_YQList->setHorizontalHeaderLabels(
        {QStringLiteral("用户昵称"), QStringLiteral("邀请时间"), QStringLiteral("邀请状态")});
    StringGrid_YQList->verticalHeader()->hide();
    StringGrid_YQList->verticalHeader()->setDefaultSectionSize(30);
    StringGrid_YQList->setAlternatingRowColors(true);
    StringGrid_YQList->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid_YQList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid_YQList->setMinimumHeight(200);
    v->addWidget(StringGrid_YQList, 1);
  }
  // Takes up the spare height, so the two boxes stay at the top of a tall window.
  cv->addStretch(1);
}

void TInvitePage::Activate() {
  btn_CopyYQURL->setText(QStringLiteral("复制"));
  Load();
}

// Reads the answer in steps and keeps the problem found, if there is one. An exception thrown
// while reading becomes a problem text too, so the closing steps run either way.
void TInvitePage::OnAnswer(const TNetResponse& Response) {
  QWidget* host = MessageHost();
  QString problem;
  try {
    QJsonObject answer;
    problem = ReadPageAnswer(Response, answer);
    if (problem.isEmpty()) {
      const QJsonArray info = answer.value(QStringLiteral("yq_info")).toArray();
      // Fields are read by position, each behind its own size check. An answer with three entries
      // still updates code, link and tip, then is reported as incomplete and leaves both counts
      // and the table as they were.
      if (info.size() > 0) lbl_YQCode->setText(JsonFieldText(info[0]));
      if (info.size() > 1) edt_YQURL->setText(JsonFieldText(info[1]));
      if (info.size() > 2) lbl_YQTip->setText(JsonFieldText(info[2]));
      if (info.size() > 3) lbl_InviteSuccess->setText(QStringLiteral("已成功：") + JsonFieldText(info[3]));
      if (info.size() > 4) lbl_InviteConfirm->setText(QStringLiteral("待确认：") + JsonFieldText(info[4]));
      if (info.size() < 5) {
        problem = QStringLiteral("服务器数据不完整：邀请信息少于5项");
      } else {
        const QJsonArray list = answer.value(QStringLiteral("yq_list")).toArray();
        StringGrid_YQList->setUpdatesEnabled(false);
        StringGrid_YQList->setRowCount(static_cast<int>(list.size()));
        // Declared outside the loop because it afterwards holds the number of good rows: a bad
        // state in the entry at index 2 stops the loop with row at 2, and the table is cut to two
        // rows.
        int row = 0;
        for (; row < list.size(); ++row) {
          // An entry is name, time and state parted by "|": a state of 1 shows as 成功, another
          // integer as 待确认. value() gives an empty string for a field that is absent instead of
          // reading out of range.
          const QStringList parts = list[row].toString().split(QLatin1Char('|'));
          int state = 0;
          if (!TryParseStrictInt(TrimWs(parts.value(2)), state)) {
            problem = QStringLiteral("服务器数据有误：邀请状态“%1”不是整数").arg(parts.value(2));
            break;
          }
          const QString cells[] = {parts.value(0), parts.value(1),
                                   state == 1 ? QStringLiteral("成功") : QStringLiteral("待确认")};
          // The table owns the items and deletes the one a cell held before, so a reload needs no
          // clearing.
          for (int col = 0; col < 3; ++col) StringGrid_YQList->setItem(row, col, new QTableWidgetItem(cells[col]));
        }
        // The rows read before a bad entry stay; those after it are not shown half filled.
        StringGrid_YQList->setRowCount(row);
        StringGrid_YQList->setUpdatesEnabled(true);
        AutoFitGridColumns(StringGrid_YQList);
        if (problem.isEmpty()) {
          TagFloat = static_cast<double>(Now());
        }
      }
    }
  } catch (const std::exception& e) {
    problem = QString::fromUtf8(e.what());
  }
  // Outside the try block, so the loading display is also ended after a failure.
  HideLoading();
  if (!problem.isEmpty()) ShowToastMsg(host, problem, kInviteToastMs);
}

void TInvitePage::btn_CopyYQURLMouseUp() {
  // The link is taken from the field, so before the first good answer the clipboard gets the
  // introductory line alone.
  QGuiApplication::clipboard()->setText(QStringLiteral("好用的Mervox APP\r\n") + edt_YQURL->text());
  ShowToastMsg(MessageHost(), QStringLiteral("复制成功"), kInviteToastMs);
}
