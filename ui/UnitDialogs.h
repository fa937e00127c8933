#pragma once
// In-window messages: toasts, the loading overlay, question dialogs and the what's-new card.

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

class QAbstractButton;
class QWidget;

// Shows Text as a toast centred over F_Parent for F_DelayTime ms after it has popped in, and
// ends any loading overlay. An empty text or an invisible parent (one hidden itself with
// setVisible(false), whatever its window shows) shows nothing. Returns at once; each toast lives
// on its own timers on the UI thread and dies with its parent.
void ShowToastMsg(QWidget* F_Parent, const QString& Text, int F_DelayTime);
// Opens a web link in the browser (tUrlOpen::Open). When none takes it, the address goes to the
// clipboard and a toast over ToastHost shows it, to be pasted into one: a link never silently
// does nothing. False when no browser took it (or the build gives the link no address: nothing
// to copy then).
bool OpenLinkOrCopy(QWidget* ToastHost, const QString& Url);
// Runs an event handler so that nothing it throws reaches the event loop: the message is logged
// and toasted over host (when there is one) as "出错：" + message. Returns false after an exception.
bool RunHandlerGuarded(QWidget* host, const std::function<void()>& fn);
void ShowLoading(QWidget* Parent);
void HideLoading();
// Msg: lines separated by "|"; Buttons: one or two captions separated by "|". Callback gets 1
// for the right-hand (or only) button, 2 for the left-hand one; a click on the mask closes the
// card without an answer. A callback that throws ends in a toast "出错：" + its message.
void ShowQueryDialog(QWidget* Parent, const QString& Msg, std::function<void(int)> Callback, const QString& Buttons,
                     Qt::Alignment TextAlign = Qt::AlignCenter);
void ShowWhatsNew(QWidget* Parent, std::function<void()> OnClose);
// Lays the translucent mask over Parent; with ClickCloses a click on it closes every card.
// OnClose runs (once) when the cards are closed that way or by CloseDialogPanels.
void ShowMaskPanel(QWidget* Parent, bool ClickCloses, std::function<void()> OnClose);
void CloseDialogPanels();
// While Card is held, the keyboard is its own: the focus goes into it (to Default once it is
// shown) and stays there, Tab and Shift+Tab cycle through its controls, Enter presses the focused
// button or else Default, Esc runs OnEscape, and no other key (nor typed text) reaches anything
// behind it in its window. Held until ReleaseCardKeys(Card) or until the card dies; the focus then
// goes back to where it was. Every card shown over a window holds the keys this way.
void HoldCardKeys(QWidget* Card, QAbstractButton* Default, std::function<void()> OnEscape);
void ReleaseCardKeys(QWidget* Card);
// The card that holds the keyboard now (null when none).
QWidget* CardHoldingKeys();

// Tests and the form driver switch animations off (everything happens at once) and watch the
// toasts shown. MERVOX_NO_ANIMATIONS=1 in the environment also switches animations off.
void SetAnimationsEnabled(bool on);
bool AnimationsEnabled();
void SetToastObserver(std::function<void(const QString&)> observer);

// Added to the vertical position of every toast, loading overlay and card (0 at start-up); the
// main window sets it for the message host it hands out.
void SetDialogVerticalOffset(double offset);
double DialogVerticalOffset();
