#pragma once
// The form driver's client for end-to-end tests: runs mervox-formdriver as a separate process
// (as a user drives a page) and reads its JSON answer.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

namespace mervoxtest {

// Runs the driver with these arguments; returns its JSON (fails the test on a bad run).
inline QJsonObject DriveForm(const QStringList& args) {
  QProcess p;
  p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-formdriver"));
  p.setArguments(args);
  p.start();
  EXPECT_TRUE(p.waitForFinished(120000));
  const QByteArray out = p.readAllStandardOutput();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QJsonParseError e;
  const QJsonDocument doc = QJsonDocument::fromJson(out.trimmed(), &e);
  EXPECT_EQ(e.error, QJsonParseError::NoError) << out.toStdString();
  return doc.object();
}
// The text a "get:" step recorded.
inline QString DrivenText(const QJsonObject& o, const char* name) { return o["get"].toObject()[name].toString(); }
// The font colour of an edit that was read ("#AARRGGBB").
inline QString DrivenColor(const QJsonObject& o, const char* name) { return o["colors"].toObject()[name].toString(); }
// The toasts shown, in order.
inline QStringList DrivenToasts(const QJsonObject& o) {
  QStringList t;
  for (const QJsonValue& v : o["toasts"].toArray()) t << v.toString();
  return t;
}

}  // namespace mervoxtest
