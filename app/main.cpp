#include "UnitCommonWidgets.h"
#include "UnitHostFunc.h"
#include "UnitLogin.h"
#include "UnitMain.h"
#include "UnitMain_Phone.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mervox"));
  QApplication::setApplicationDisplayName(QStringLiteral("Mervox"));
  InstallQtTranslations();
  UseChineseDefaultLocale();
  ApplyInterfaceFont();
  RegisterAllPlugins();
  ShowPendingPluginConflicts();
  // The login form is the first window; it opens the main window once the user is signed in.
  // What the main window's first screen does not show is made right after it is painted.
  TFormLogin::MainFormFactory() = [] { return CreateMainWindow(TStartMode::AfterFirstPaint); };
  TFormLogin::DownLoadAvatarHook() = [](QWidget* main) {
    if (TFormKelCalculator* m = DesktopMainWindowOf(main)) m->DownLoadAvatar();
  };
  new TFormLogin();  // frees itself when closed
  const int rc = app.exec();
  delete TFormLogin::MainFormCreated();  // its pages give the calculator panels back before the host goes
  // The calculator forms belong to the application: freed here, then the plugins.
  GetHostFunc()->DestoryAllPluginForm();
  FreeHostFunc();
  return rc;
}
