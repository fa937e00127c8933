#pragma once

#include <QLineEdit>
#include <QString>

// A line edit with a character filter ("" accepts everything). Typing keeps the filter: a typed
// character outside it is dropped. A paste, a drop or any other whole entry by the user that
// brings in a character outside it is refused whole: the edit keeps its text, never a text
// stripped to another number ("1,5" never becomes 15). What the program writes with setText is
// shown as written.
class TFilterEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TFilterEdit(QWidget* parent = nullptr);
  void SetFilterChars(const QString& chars);
  QString FilterChars() const { return filter_; }
  // Text as the filter lets it through.
  QString Filtered(const QString& s) const;
  // Whether every character of s passes the filter.
  bool Accepts(const QString& s) const { return Filtered(s) == s; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;

 private:
  int Refused(const QString& s) const { return int(s.size() - Filtered(s).size()); }
  QString filter_;
  QString good_;  // the text before the user's entry, put back when the entry is refused
  bool restoring_ = false;
};
