#include "FilterEdit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

TFilterEdit::TFilterEdit(QWidget* parent) : QLineEdit(parent) {
  // Every change the program makes is taken as it is; an entry by the user is judged whole.
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!restoring_) good_ = text();
  });
  connect(this, &QLineEdit::textEdited, this, [this] {
    // An entry may keep characters the program wrote (a data value); it may not bring new ones.
    if (Refused(text()) > Refused(good_)) {
      restoring_ = true;
      const int pos = cursorPosition();
      setText(good_);
      setCursorPosition(qMin(pos, int(good_.size())));
      restoring_ = false;
    } else {
      good_ = text();
    }
  });
}

void TFilterEdit::SetFilterChars(const QString& chars) { filter_ = chars; }

QString TFilterEdit::Filtered(const QString& s) const {
  if (filter_.isEmpty()) return s;
  QString out;
  out.reserve(s.size());
  for (QChar c : s)
    if (filter_.contains(c)) out += c;
  return out;
}

void TFilterEdit::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  const bool typed = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (typed && !isReadOnly() && !Accepts(t)) {
    // Typing drops what the filter refuses and keeps the rest of the keystroke's text.
    const QString kept = Filtered(t);
    if (!kept.isEmpty()) insert(kept);
    e->accept();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TFilterEdit::inputMethodEvent(QInputMethodEvent* e) {
  // A composed text is typed text: it keeps the filter like a keystroke.
  if (!e->commitString().isEmpty() && !Accepts(e->commitString())) {
    QInputMethodEvent filtered(e->preeditString(), e->attributes());
    filtered.setCommitString(Filtered(e->commitString()), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    return;
  }
  QLineEdit::inputMethodEvent(e);
}
