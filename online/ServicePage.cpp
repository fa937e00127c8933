#include "ServicePage.h"

#include "UnitConst.h"
#include "UnitDialogs.h"
#include "UnitLoginFunc.h"
#include "UnitNetAsyncFunc.h"
#include "UnitOptionFunc.h"

#include <QDateTime>
#include <QPointer>

namespace {
constexpr int kLoadToastMs = 2000;
}  // namespace

TServicePage::TServicePage(TPageHost* Host, const QString& Act, QWidget* parent)
    : TTabItem(parent), host_(Host), act_(Act) {}

qint64 TServicePage::Now() const { return Clock ? Clock() : QDateTime::currentSecsSinceEpoch(); }

QWidget* TServicePage::MessageHost() const { return host_->GetDialogHost(3, nullptr); }

void TServicePage::Load() {
  const double last = TagFloat;
  if (last != 0 && Now() - static_cast<qint64>(last) <= kReloadSeconds) return;
  ShowLoading(MessageHost());
  const QString body = BuildFormBody(
      act_, {{QStringLiteral("token"), GetOptionFunc()->token}, {QStringLiteral("ver"), QString::number(App_Version)}});
  QPointer<TServicePage> self(this);
  QString msg;
  const bool started = GetNetAsyncFunc()->PostWebStr(
      URL_AppLogin(), body, msg,
      [self](TNetAsyncFunc*, const TNetResponse& r) {
        if (!self) return;
        // A refused credential is the window's business, whichever page met it.
        QString reason;
        if (CredentialRefused(r, reason)) {
          HideLoading();
          self->host_->SignInRefused(reason);
          return;
        }
        self->OnAnswer(r);
      },
      [self](TNetAsyncFunc*, const QString& e) {
        if (!self) return;
        HideLoading();
        ShowToastMsg(self->MessageHost(), e, kLoadToastMs);
      });
  if (!started) {
    HideLoading();
    ShowToastMsg(MessageHost(), msg, kLoadToastMs);
  }
}
