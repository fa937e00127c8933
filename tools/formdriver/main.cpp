// mervox-formdriver: drives one calculator's form offscreen and prints what it read as JSON.
// Usage and steps: framework/FormDriver.h.

#include "FormDriver.h"
#include "UnitCommonWidgets.h"
#include "UnitDialogs.h"
#include "UnitHostFunc.h"

#include <QApplication>
#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  // Nothing is ever shown on a screen, and everything happens at once.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  SetAnimationsEnabled(false);
  ApplyInterfaceFont();
  RegisterAllPlugins();
  QString out, err;
  const QStringList args = QApplication::arguments().mid(1);
  int code = 0;
  if (!args.isEmpty() && args.first() == QStringLiteral("--cases")) {
    QFile f(args.size() == 2 ? args[1] : QString());
    if (args.size() != 2 || !f.open(QIODevice::ReadOnly)) {
      err = args.size() == 2 ? QStringLiteral("cannot read %1").arg(args[1])
                             : QStringLiteral("usage: mervox-formdriver --cases FILE");
      code = 2;
    } else {
      code = RunFormDriverCases(f.readAll(), out, err);
    }
  } else if (args == QStringList{QStringLiteral("--serve")}) {
    std::string line;
    while (std::getline(std::cin, line)) {
      QJsonObject answer;
      QStringList caseArgs;
      const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line));
      if (doc.isArray() && ReadCaseArgs(QJsonValue(doc.array()), caseArgs)) {
        answer = RunFormDriverCase(caseArgs);
      } else {
        answer.insert("code", 2);
        answer.insert("err", QStringLiteral("serve: each line must be a JSON list of texts"));
      }
      std::cout << QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString() << std::endl;
    }
  } else {
    code = RunFormDriver(args, out, err);
  }
  if (!out.isEmpty()) std::fputs((out + '\n').toUtf8().constData(), stdout);
  if (!err.isEmpty()) std::fputs((err + '\n').toUtf8().constData(), stderr);
  FreeHostFunc();
  return code;
}
