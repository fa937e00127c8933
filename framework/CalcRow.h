#pragma once

#include <QWidget>

#include <algorithm>

// One row of a calculator's content. Two independent states hide it: folded by its section
// header, or collapsed by the calculator (a method combo). It is shown only when neither holds,
// so unfolding a section never shows a row the chosen method does not need.
class TCalcRow : public QWidget {
  Q_OBJECT
 public:
  static constexpr double ShownHeight = 31;
  explicit TCalcRow(QWidget* parent = nullptr);
  // Appends a control to the row (left to right; the row keeps a closing stretch).
  void Add(QWidget* w, int stretch = 0);

  bool Folded() const { return folded_; }
  void SetFolded(bool on);
  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool on);
  // The calculators' height language: 0, 0.001 or 0.01 (anything below 1) collapses the row,
  // any other height shows it that high.
  void SetRowHeight(double h);
  double DesignHeight() const { return height_; }
  // The height the row takes now (0 when hidden).
  double RowHeight() const { return (folded_ || collapsed_) ? 0 : height_; }
  // The height the row is shown with: its design height, or more when a note (a word-wrapped
  // label) needs more lines at the row's width.
  int ShownPixelHeight() const { return std::max(int(qRound(height_)), fitHeight_); }

 signals:
  // The shown height changed because a note needs another number of lines.
  void heightFitted();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Apply();
  // Notes never widen the page: they wrap inside a word that is wider than the row, and the
  // row grows to show every line.
  void FitNotes();
  bool folded_ = false;
  bool collapsed_ = false;
  double height_ = ShownHeight;
  int fitHeight_ = 0;
  bool fitting_ = false;
};
