#include "FormDriverClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace mervoxtest {

QList<QStringList> TDriven::Grid(const QString& name) const {
  QList<QStringList> rows;
  for (const QJsonValue& r : get.value(name).toArray()) {
    QStringList cells;
    for (const QJsonValue& c : r.toArray()) cells << c.toString();
    rows << cells;
  }
  return rows;
}

TDriven ReadDriverOutput(int code, const QString& out, const QString& err) {
  TDriven d;
  d.code = code;
  d.out = out;
  d.err = err.trimmed();
  if (code != 0) return d;
  QJsonParseError pe;
  const QJsonObject o = QJsonDocument::fromJson(out.trimmed().toUtf8(), &pe).object();
  EXPECT_EQ(pe.error, QJsonParseError::NoError) << out.toStdString();
  d.get = o.value("get").toObject();
  d.colors = o.value("colors").toObject();
  for (const QJsonValue& t : o.value("toasts").toArray()) d.toasts << t.toString();
  return d;
}

TDriven RunDriverProgram(const QStringList& args) {
  QProcess p;
  p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-formdriver"));
  p.setArguments(args);
  p.start();
  const bool finished = p.waitForFinished(180000);
  EXPECT_TRUE(finished) << args.join(' ').toStdString();
  const int code = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return ReadDriverOutput(code, QString::fromUtf8(p.readAllStandardOutput()),
                          QString::fromUtf8(p.readAllStandardError()));
}

TDriven Drive(const QStringList& args) {
  TDriven d = RunDriverProgram(args);
  EXPECT_EQ(d.code, 0) << args.join(' ').toStdString() << "\n" << d.err.toStdString();
  return d;
}

TDriven Drive(const QString& dataFile, const QStringList& args) {
  return Drive(QStringList{"--option", "Path_DB=" + dataFile} + args);
}

QStringList Gets(std::initializer_list<const char*> names) {
  QStringList l;
  for (const char* n : names) l << QStringLiteral("get:") + QString::fromUtf8(n);
  return l;
}

}  // namespace mervoxtest
