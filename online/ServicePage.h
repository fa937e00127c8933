#pragma once
// A page that loads from the web service when it is shown (the invitations, the support
// tickets): it keeps the time of its last good load in TagFloat and loads again only when that
// is more than 179 s ago, or when the load time is cleared (the refresh button, a post).

#include "PageWidgets.h"

#include <QString>

#include <functional>

struct TNetResponse;

class TServicePage : public TTabItem {
  Q_OBJECT
 public:
  static constexpr qint64 kReloadSeconds = 179;

  // Act is the request the page posts to load itself.
  TServicePage(TPageHost* Host, const QString& Act, QWidget* parent = nullptr);

  // Unless the last load is at most 179 s old, shows the loading overlay and posts the page's
  // request; the answer goes to OnAnswer (one refusing the credential to the host's
  // SignInRefused), a transport error and a failure to start are toasted.
  void Load();
  // The page's clock (seconds); tests replace it.
  std::function<qint64()> Clock;

 protected:
  // The answer of the page's request; hides the loading overlay.
  virtual void OnAnswer(const TNetResponse& Response) = 0;
  // The page clock's time in seconds (the real clock when Clock is empty).
  qint64 Now() const;
  // Where the page's messages go.
  QWidget* MessageHost() const;
  TPageHost* Host() const { return host_; }

 private:
  TPageHost* host_;
  QString act_;
};
