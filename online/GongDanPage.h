#pragma once
// The support-ticket page: a new ticket, or the open ticket's conversation with replies,
// attachments and closing. The page caches the server's state for 179 s.

#include "ServicePage.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>

class QComboBox;
class QPoint;
class QRect;
class QFileDialog;
class QFileIconProvider;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class TQKColorButton;

// One message of a ticket's conversation.
struct TGongDanItem {
  QString Mark;  // "userimg": the user's own; anything else: the support staff's
  QString Name;
  QString Time;
  QString Text;
  bool Attachment = false;
};
// Reads an entry of "gd_list": sender mark, name and time from the left, the attachment flag
// ("1": a file) from the right, and the text in between, so a "|" inside the text stays in it.
// False when the entry has fewer than five fields.
bool ParseGongDanItem(const QString& Entry, TGongDanItem& Item);
// Format("附件：%s  大小：%.1nKB"): one decimal and thousands separators.
QString GongDanAttachmentText(const QString& FileName, double SizeKB);

class TGongDanPage : public TServicePage {
  Q_OBJECT
 public:
  explicit TGongDanPage(TPageHost* Host, QWidget* parent = nullptr);

  // Appends one message to the conversation with the face of its sender.
  void AddGongDanItem(const TGongDanItem& Item, const QPixmap& UserPic, const QPixmap& AdminPic);
  void Rect_GDSwitchLeftClick(QWidget* Sender);
  // Either attach button: runs the file dialog and attaches the chosen file.
  void QKBtn_AddGDFuJianAMouseUp(QWidget* Sender);
  void QKBtn_AddNewGDSubmitMouseUp();
  void QKBtn_GDReplySubmitMouseUp();
  void QKBtn_GDCloseMouseUp(QWidget* Sender);
  void lbl_DeleteGDFuJianAClick(QWidget* Sender);
  // A picture taken from the photo library: saved into the documents folder and attached.
  void TakePhotoFromLibraryAction1DidFinishTaking(const QImage& Image);

  // True when a new ticket's title or text, or a reply, has been typed and not sent.
  bool HasUnsentText() const;

  // True while the user has a ticket that is not closed.
  bool B_HaveNoClosedGD = false;
  // The faces of the conversation, made at each load at the face circle's size.
  QPixmap GD_UserThumb;
  QPixmap GD_AdminThumb;

  // Runs the file dialog and returns the chosen path (empty: cancelled); tests replace it.
  std::function<QString(QFileDialog*)> GongDanRunFileDialog;
  // Where a photo-library picture is saved; empty: the user's documents folder.
  QString GongDanDocumentsDir;

 protected:
  void OnAnswer(const TNetResponse& Response) override;

 private:
  void AttachGongDanFile(bool Reply, const QString& Path);
  void RemoveGongDanAttachment(bool Reply);
  // The new-ticket panel's height bound (higher by the attachment's row while one is chosen).
  void FitNewTicketPanel();
  // Waits 1000 ms, then reloads the page at once; false when the window closed meanwhile.
  bool ReloadGongDanAfterPost();
  void PostGongDanReply();

  bool gdSubmitBusy_ = false;
  bool gdReplyBusy_ = false;
  bool gdCloseBusy_ = false;
  TRectangle* Rect_GDSwitchBack = nullptr;
  TRectangle* Rect_GDSwitchLeft = nullptr;
  TRectangle* Rect_GDSwitchRight = nullptr;
  TRectangle* Rect_NewGongDan = nullptr;
  QLineEdit* edt_NewGDTitle = nullptr;
  QComboBox* cbb_NewGDType = nullptr;
  QPlainTextEdit* mmo_NewGDCentent = nullptr;
  TQKColorButton* QKBtn_AddGDFuJianA = nullptr;
  TQKColorButton* QKBtn_AddNewGDSubmit = nullptr;
  TRectangle* Rect_AddGDFuJianA = nullptr;
  TTagLabel* lbl_AddGDFuJianA = nullptr;
  QLabel* lbl_DeleteGDFuJianA = nullptr;
  TRectangle* Rect_GongDanClose = nullptr;
  QLabel* lbl_GongDanClose = nullptr;
  TRectangle* Rect_GongDanDetail = nullptr;
  QLabel* lbl_GDNoClosed = nullptr;
  TQKColorButton* QKBtn_GDClose = nullptr;
  QLabel* lbl_GDTitle = nullptr;
  QLabel* lbl_GDTime = nullptr;
  QScrollArea* VScrollBox_GongDan = nullptr;
  QScrollArea* vsBox_GongDan = nullptr;  // the whole page
  QWidget* Layout_GongDan = nullptr;
  TRectangle* Rect_GDItemTemple = nullptr;
  QLabel* img_GDAdmin = nullptr;
  QLabel* lbl_GDReplayTitle = nullptr;
  QWidget* Layout_GDReplayContent = nullptr;
  QPlainTextEdit* mmo_GDReplyContent = nullptr;
  QWidget* Layout_GDReplayButtons = nullptr;
  TQKColorButton* QKBtn_GDReplyFuJianB = nullptr;
  TQKColorButton* QKBtn_GDReplySubmit = nullptr;
  TQKColorButton* QKBtn_GDCloseB = nullptr;
  TRectangle* Rect_GDReplyFuJianB = nullptr;
  TTagLabel* lbl_GDReplyFuJianB = nullptr;
  QLabel* lbl_DeleteGDFuJianB = nullptr;
  QFileDialog* dlgOpen_AddGDFuJian = nullptr;
};

// What the attachment dialog shows in its type column (Chinese names for folders and drives).
QFileIconProvider* ChineseFileTypes();
// Sizes the attachment dialog as the program's own windows are: no larger than the screen's
// available area `Room` (its own minimum gives way), centred on `Centre` and inside the area.
void FitFileDialogToScreen(QFileDialog* Dialog, const QRect& Room, const QPoint& Centre);
// After the dialog: its completion list closed, the keyboard back on `Back` in its window.
void EndFileDialog(QFileDialog* Dialog, QWidget* Back);
