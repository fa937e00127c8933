#pragma once
// The view a calculation book is read in: its face, how its lines wrap, how its tables line up,
// and how a new book replaces the one shown.

#include <QString>

class QPlainTextEdit;

// Prepares a view for books: the book face (BookFont), and a layout that
// - lines up each table (a run of consecutive lines holding tabs, one tab between two cells) by
//   the measured width of its cells: every column starts at the same pixel on every row, the
//   widest cell of a column plus two digits before the next, each row one line. A table wider
//   than the view keeps its columns one digit apart and cuts its widest columns down to one
//   common width so that it fits, never below a piece no line may break (a number, a Latin
//   word): their cells wrap inside their columns, a row as high as its tallest cell. Only a table
//   whose unbreakable pieces alone are wider than the view makes it scroll sideways. The tabs stay
//   in the text, so a copied table pastes into a spreadsheet as columns;
// - wraps other lines at blanks or beside Chinese text, never inside a number. A formula with no
//   such place that fits is wrapped after an operator, outside brackets where one fits; only
//   what cannot be wrapped at all runs on, and the view scrolls sideways to it;
// - starts the later lines of a wrapped line under its meaning: a legend entry ("αs——…") under
//   the text after "——", a formula ("=105×…") under what follows its "=", any other line under
//   its own first character.
void SetupBookView(QPlainTextEdit* view);
// Puts `text` into a book view (one SetupBookView prepared) and leaves it as setPlainText would:
// the text, the cursor at its start, the view scrolled to its top, nothing to undo. A book is
// recomputed far more often than it changes much, and Qt builds a document at some microseconds
// a line, so only the lines that differ from the text this function last gave the view are
// replaced; the same text again leaves the view (and where it is scrolled) alone. Anything else
// that edits the view makes the next call load the whole text.
void SetBookText(QPlainTextEdit* view, const QString& text);
// The book as a view shows it: a template separates the cells of a table row by runs of tabs,
// the view by one tab each (each cell one spreadsheet column when copied). Nothing else changes.
QString BookShownText(const QString& book);
