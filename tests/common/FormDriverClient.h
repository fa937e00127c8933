#pragma once
// Runs mervox-formdriver as a separate process, as a user would drive a page, and reads its JSON:
// the texts asked for with get:, the font colours of the edits read and the toasts shown.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace mervoxtest {

struct TDriven {
  QJsonObject get, colors;
  QStringList toasts;
  QString Get(const char* name) const { return get.value(QString::fromUtf8(name)).toString(); }
  QString Color(const char* name) const { return colors.value(QString::fromUtf8(name)).toString(); }
};

// Fails the calling test when the driver does not finish, exits with an error or prints no JSON.
inline TDriven Drive(const QStringList& args) {
  QProcess p;
  p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-formdriver"));
  p.setArguments(args);
  p.start();
  EXPECT_TRUE(p.waitForFinished(180000)) << args.join(' ').toStdString();
  const QByteArray out = p.readAllStandardOutput();
  EXPECT_EQ(p.exitCode(), 0) << args.join(' ').toStdString() << "\n" << p.readAllStandardError().toStdString();
  QJsonParseError e;
  const QJsonObject o = QJsonDocument::fromJson(out.trimmed(), &e).object();
  EXPECT_EQ(e.error, QJsonParseError::NoError) << out.toStdString();
  TDriven d;
  d.get = o.value("get").toObject();
  d.colors = o.value("colors").toObject();
  for (const QJsonValue& t : o.value("toasts").toArray()) d.toasts << t.toString();
  return d;
}

// "get:" steps for the given control names.
inline QStringList Gets(std::initializer_list<const char*> names) {
  QStringList l;
  for (const char* n : names) l << QStringLiteral("get:") + QString::fromUtf8(n);
  return l;
}

}  // namespace mervoxtest
