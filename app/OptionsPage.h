#pragma once
// The options page: the common options the user may change (decimals, conversion factors,
// constants, the main pressure unit, book and window choices) and the about section with its
// links. Its controls are made the first time the page is needed; the main window saves the
// page when the user leaves it.

#include "UnitMainFunc.h"
#include "UnitOptionFunc.h"

#include <QList>
#include <QMap>
#include <QString>

class QLabel;
class QScrollArea;
class TQKColorButton;

class TOptionsPage : public TTabItem {
  Q_OBJECT
 public:
  explicit TOptionsPage(QWidget* parent = nullptr);

  bool Built() const { return built_; }
  // Builds the controls when they are not built yet.
  void EnsureBuilt();
  // Fills the page from the options store and lays its columns out, as on each showing.
  void PrepareToShow();
  // Fills the controls from the options store (building them first when needed).
  void Load();
  // The store's options changed from Was without the page (a synchronisation brought them): each
  // control still showing its option's old value shows the new one, so that leaving the page
  // never writes the old value back; a control the user has edited keeps the edit.
  void Follow(const QMap<QString, TOptionValue>& Was);
  // True when any option changed. Fields holding no number are left as stored; their captions
  // are named in InvalidFieldsText(). A page never built changes nothing.
  bool Save();
  QString InvalidFieldsText() const { return invalidFields_; }

  // The about section's buttons (by their tag) and the agreement and privacy links.
  void btn_CheckUpdateMouseUp(QWidget* Sender);
  void Label_XieYiClick(QWidget* Sender);

 private:
  void Build();
  // The about section's link buttons and labels.
  void BuildAboutLinks();

  bool built_ = false;
  QString invalidFields_;
  // One control per row of the common section, in the order of its rows.
  QList<QWidget*> rowControls_;
  QScrollArea* vsBox_Options = nullptr;
  TRectangle* Rect_Common = nullptr;
  TRectangle* Rect_About = nullptr;
  QWidget* Layout_AutoRestoreFormSize = nullptr;
  QLabel* txt_Version = nullptr;
  TQKColorButton* btn_CheckUpdate = nullptr;
  TQKColorButton* btn_AddQqun = nullptr;
  TQKColorButton* btn_VisitWeb = nullptr;
  QWidget* Layout_YinSi_XieYi = nullptr;
  QLabel* Label_XieYi = nullptr;
  QLabel* Label_YinSi = nullptr;
  QLabel* Label3 = nullptr;
};
