#include "UnitCommonWidgets.h"
#include "UnitHostFunc.h"
#include "UnitMain.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mervox"));
  QApplication::setApplicationDisplayName(QStringLiteral("Mervox"));
  InstallQtTranslations(QLocale::system());
  RegisterAllPlugins();
  ShowPendingPluginConflicts();
  // The sign-in form starts the main window once the online services exist; until then the
  // main window is the first window.
  QPointer<TFormKelCalculator> form = new TFormKelCalculator();
  form->show();
  const int rc = app.exec();
  delete form.data();  // its pages give the calculator panels back before the host goes
  // The calculator forms belong to the application: freed here, then the plugins.
  GetHostFunc()->DestoryAllPluginForm();
  FreeHostFunc();
  return rc;
}
