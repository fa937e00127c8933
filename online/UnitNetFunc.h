#pragma once
// The synchronous client: short requests on the UI thread that wait for their answer.

#include "UnitNetMisc.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QHttpMultiPart;

class TNetFunc {
 public:
  TNetFunc();
  ~TNetFunc();
  TNetFunc(const TNetFunc&) = delete;
  TNetFunc& operator=(const TNetFunc&) = delete;

  // All return true on success; on false S_msg holds the error text. S_msg is cleared first.
  // POST of S_in when it is not empty, else GET; S_out is the body as UTF-8 text.
  bool PostWebStr(const QString& FURL, const QString& S_in, QString& S_out, QString& S_msg);
  bool GetWebStr(const QString& FURL, QString& S_out, QString& S_msg);
  bool PostMultipartFormData(const QString& FURL, QHttpMultiPart* S_in, QString& S_out, QString& S_msg);
  // Status 200: FMemoryStream is the body; 304: also true, with an empty stream.
  bool PostWebStream(const QString& FURL, const QString& S_in, QByteArray& FMemoryStream, QString& S_msg,
                     const TNetHeaders& FNetHeaders);
  bool GetWebStream(const QString& FURL, QByteArray& FMemoryStream, QString& S_msg);
  // Downloads into FLocal_File: a 200 body replaces it (then, when FUseCache, its side-car is
  // written), a 200 without a body removes both, a 304 leaves both.
  bool DownToFile(const QString& FURL, const QString& FLocal_File, QString& S_msg, bool FUseCache, const QString& S_in);

  TNetHTTPClient* Client() const { return FNetHTTPClient.get(); }
  // The last response that arrived (status 0 before any).
  const TNetResponse& Response() const { return FResponse; }

 private:
  // Sends and waits; false with S_msg on a transport failure.
  bool Send(const QString& FURL, const QByteArray& body, QHttpMultiPart* multipart, const TNetHeaders& headers,
            TNetResponse& out, QString& S_msg);

  std::unique_ptr<TNetHTTPClient> FNetHTTPClient;
  TNetResponse FResponse;
};

// The one synchronous client of the process, created on first use, freed when the application
// object goes.
TNetFunc* GetNetFunc();
