#pragma once
// The invitation page: the user's invitation code and link (with a copy button), a tip, and the
// users invited so far with their state, as the web service reports them.

#include "ServicePage.h"

class QLabel;
class QLineEdit;
class QTableWidget;
class TQKColorButton;

class TInvitePage : public TServicePage {
  Q_OBJECT
 public:
  explicit TInvitePage(TPageHost* Host, QWidget* parent = nullptr);

  // Resets the copy button and loads the page unless its last load is recent.
  void Activate();
  void btn_CopyYQURLMouseUp();

 protected:
  void OnAnswer(const TNetResponse& Response) override;

 private:
  QLabel* lbl_YQCode = nullptr;
  QLineEdit* edt_YQURL = nullptr;
  TQKColorButton* btn_CopyYQURL = nullptr;
  QLabel* lbl_YQTip = nullptr;
  QLabel* lbl_InviteSuccess = nullptr;
  QLabel* lbl_InviteConfirm = nullptr;
  QTableWidget* StringGrid_YQList = nullptr;
};
