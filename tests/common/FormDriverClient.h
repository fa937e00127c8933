#pragma once
// Runs mervox-formdriver as a separate process, as a user would drive a page, and reads its
// JSON answer: the recorded texts, the toasts and the font colours of the edits read.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>

namespace mervoxtest {

struct TDriverRun {
  QJsonObject json;

  QString Get(const char* name) const { return json["get"].toObject()[QString::fromUtf8(name)].toString(); }
  QString Color(const char* name) const { return json["colors"].toObject()[QString::fromUtf8(name)].toString(); }
  QStringList Toasts() const {
    QStringList t;
    for (const QJsonValue& v : json["toasts"].toArray()) t << v.toString();
    return t;
  }
  // A grid read with get:NAME, as rows of cell texts.
  QList<QStringList> Grid(const char* name) const {
    QList<QStringList> rows;
    for (const QJsonValue& r : json["get"].toObject()[QString::fromUtf8(name)].toArray()) {
      QStringList cells;
      for (const QJsonValue& c : r.toArray()) cells << c.toString();
      rows << cells;
    }
    return rows;
  }
};

// Runs the driver with `args`, pointed at `dataFile` when one is given; fails the test on a bad run.
inline TDriverRun DriveForm(const QStringList& args, const QString& dataFile = QString()) {
  QProcess p;
  p.setProgram(QStringLiteral(MERVOX_BIN_DIR "/mervox-formdriver"));
  p.setArguments((dataFile.isEmpty() ? QStringList() : QStringList{"--option", "Path_DB=" + dataFile}) + args);
  p.start();
  EXPECT_TRUE(p.waitForFinished(120000));
  const QByteArray out = p.readAllStandardOutput();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QJsonParseError e;
  const QJsonDocument doc = QJsonDocument::fromJson(out.trimmed(), &e);
  EXPECT_EQ(e.error, QJsonParseError::NoError) << out.toStdString();
  return {doc.object()};
}

}  // namespace mervoxtest
