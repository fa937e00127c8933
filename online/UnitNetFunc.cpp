#include "UnitNetFunc.h"

#include "NetRequestRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

namespace {
std::unique_ptr<TNetFunc>& NetFuncInstance() {
  static std::unique_ptr<TNetFunc> p;
  return p;
}
void FreeNetFunc() { NetFuncInstance().reset(); }
}  // namespace

TNetFunc* GetNetFunc() {
  auto& p = NetFuncInstance();
  if (!p) {
    p = std::make_unique<TNetFunc>();
    qAddPostRoutine(FreeNetFunc);
  }
  return p.get();
}

TNetFunc::TNetFunc() : FNetHTTPClient(CreateNetHTTPClient()) {}
TNetFunc::~TNetFunc() = default;

bool TNetFunc::Send(const QString& FURL, const QByteArray& body, QHttpMultiPart* multipart, const TNetHeaders& headers,
                    TNetResponse& out, QString& S_msg) {
  // Everything this wait needs lives here, shared with the callback: a callback of another
  // request that makes its own synchronous call meanwhile has its own.
  struct TWait {
    bool finished = false;
    TNetResponse response;
    QString error;
    QPointer<QEventLoop> loop;
  };
  auto wait = std::make_shared<TWait>();
  FNetHTTPClient->UserAgent = GetUserAgent(FURL);
  const QString refused = TNetRequestRun::Start(*FNetHTTPClient, FURL, headers, body, multipart,
                                                [wait](const TNetResponse* r, const QString& e) {
                                                  if (r) wait->response = *r;
                                                  wait->error = e;
                                                  wait->finished = true;
                                                  if (wait->loop) wait->loop->quit();
                                                });
  if (!refused.isEmpty()) {
    S_msg = refused;
    return false;
  }
  if (!wait->finished) {
    QEventLoop loop;
    wait->loop = &loop;
    // The user cannot act meanwhile; the loop ends with the request (our time-outs bound it).
    while (!wait->finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  if (!wait->error.isEmpty() || wait->response.StatusCode == 0) {
    S_msg = wait->error.isEmpty() ? GetNetErrorMsg(QStringLiteral("unexpected end of stream")) : wait->error;
    return false;
  }
  out = wait->response;
  FResponse = wait->response;
  return true;
}

bool TNetFunc::PostWebStr(const QString& FURL, const QString& S_in, QString& S_out, QString& S_msg) {
  S_out.clear();
  S_msg.clear();
  TNetResponse r;
  if (!Send(FURL, S_in.toUtf8(), nullptr, {}, r, S_msg)) return false;
  if (r.StatusCode != 200) {
    S_msg = GetHttpStatusMsg(r.StatusCode);
    return false;
  }
  S_out = QString::fromUtf8(r.Body);
  return true;
}

bool TNetFunc::GetWebStr(const QString& FURL, QString& S_out, QString& S_msg) {
  return PostWebStr(FURL, QString(), S_out, S_msg);
}

bool TNetFunc::PostMultipartFormData(const QString& FURL, QHttpMultiPart* S_in, QString& S_out, QString& S_msg) {
  S_out.clear();
  S_msg.clear();
  TNetResponse r;
  if (!Send(FURL, QByteArray(), S_in, {}, r, S_msg)) return false;
  if (r.StatusCode != 200) {
    S_msg = GetHttpStatusMsg(r.StatusCode);
    return false;
  }
  S_out = QString::fromUtf8(r.Body);
  return true;
}

bool TNetFunc::PostWebStream(const QString& FURL, const QString& S_in, QByteArray& FMemoryStream, QString& S_msg,
                             const TNetHeaders& FNetHeaders) {
  FMemoryStream.clear();
  S_msg.clear();
  TNetResponse r;
  if (!Send(FURL, S_in.toUtf8(), nullptr, FNetHeaders, r, S_msg)) return false;
  if (r.StatusCode == 200) {
    FMemoryStream = r.Body;
    return true;
  }
  if (r.StatusCode == 304) return true;
  S_msg = GetHttpStatusMsg(r.StatusCode);
  return false;
}

bool TNetFunc::GetWebStream(const QString& FURL, QByteArray& FMemoryStream, QString& S_msg) {
  return PostWebStream(FURL, QString(), FMemoryStream, S_msg, {});
}

bool TNetFunc::DownToFile(const QString& FURL, const QString& FLocal_File, QString& S_msg, bool FUseCache,
                          const QString& S_in) {
  TNetHeaders headers;
  if (FUseCache) GetCacheHeaders(FURL, FLocal_File, headers);
  QByteArray body;
  if (!PostWebStream(FURL, S_in, body, S_msg, headers)) return false;
  if (FResponse.StatusCode == 304) return true;
  // The body first, the side-car after it: validators must never describe a file we lack.
  S_msg = StoreDownload(FURL, FLocal_File, FResponse, FUseCache);
  return S_msg.isEmpty();
}
