#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label(QStringLiteral("Mervox"));
  label.resize(618, 650);
  label.show();
  return app.exec();
}
