#pragma once
// The account pop-up beside the user's face in the left bar: the face, the user and nick names,
// and signing out.

#include "PageWidgets.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class TQKColorButton;

class TAccountPopup : public QWidget {
  Q_OBJECT
 public:
  // Hidden until shown beside the face; Parent is the widget it floats over.
  TAccountPopup(TPageHost* Host, QWidget* Parent);

  // The rectangle the pop-up's own messages are shown over.
  QWidget* MessageArea() const { return Rectangle_Popup; }
  // Shows the picture (already read) as the pop-up's face thumbnail.
  void SetPicture(const QPixmap& Source);
  // Hides the pop-up when it is shown; else shows it from the middle of Face with the names
  // of the signed-in user. Shown, it closes on Esc and on a press anywhere outside it and Face
  // (a press on Face is the face's own toggle).
  void ToggleBeside(QWidget* Face);

  void btn_LogoutMouseUp();
  // The sign-out question's answer: 1 signs out (after BeforeSignOut), anything else does nothing.
  void LogOutAnswer(int Button);
  // Runs once the user has confirmed signing out, before anything else: it saves what waits to
  // be saved and calls SignOut to go on, or asks the user first, who may stay signed in (SignOut
  // is then never called). Unset, signing out goes on at once.
  std::function<void(const std::function<void()>& SignOut)> BeforeSignOut;

 signals:
  // The sign-out question is shown / has been answered: the window keeps its size meanwhile.
  void questionShown();
  void questionAnswered();
  // The user confirmed signing out; sent before the server is asked, while the credential is
  // still good, and handled before the request goes.
  void aboutToSignOut();
  // Signed out and the credential cleared; sent once the toast that says so has been seen.
  void signedOut();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // Signs out at the server, clears the credential and says so.
  void SignOut();

  TPageHost* host_;
  QPointer<QWidget> face_;
  bool watching_ = false;
  bool logoutBusy_ = false;
  TRectangle* Rectangle_Popup = nullptr;
  QLabel* Img_UserFacePop = nullptr;
  QLabel* txt_Name = nullptr;
  QLabel* txt_NickName = nullptr;
  TQKColorButton* btn_Logout = nullptr;
};
