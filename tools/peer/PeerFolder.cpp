#include "PeerFolder.h"

#include "IniFile.h"
#include "PeerServer.h"
#include "platform/LocalSocketOwner.h"

#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTcpSocket>

#include <cerrno>
#include <csignal>

namespace peer {

namespace {
// The lock's holder has ended: its process is gone from this machine.
bool HolderGone(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return false;
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

PeerFolderLock::PeerFolderLock(const QString& dataDir)
    : FDir(dataDir),
      FAddressFile(dataDir + QStringLiteral("/peer.address")),
      FLock(dataDir + QStringLiteral("/peer.lock")) {
  // A lock is stale only when its process has gone: a service may run for days.
  FLock.setStaleLockTime(0);
}

PeerFolderLock::~PeerFolderLock() {
  // The address first: a start that finds the lock still held must not read a port that is
  // closing as its holder's.
  if (FTaken) QFile::remove(FAddressFile);
}

PeerFolderLock::Claim PeerFolderLock::TryClaim() {
  bool taken = FLock.tryLock(0);
  // QLockFile clears a dead holder's lock through a helper file of its own, which a full disk
  // refuses; the lock itself is removed here then (never one a live process holds: the removal
  // takes the file's own lock first), which frees the room the new one needs.
  if (!taken && FLock.error() == QLockFile::LockFailedError && HolderGone(FLock) && FLock.removeStaleLockFile()) {
    taken = FLock.tryLock(0);
  }
  if (taken) {
    FTaken = true;
    QFile::remove(FAddressFile);  // a crashed holder's
    return Claim::Taken;
  }
  return FLock.error() == QLockFile::LockFailedError ? Claim::Held : Claim::Failed;
}

bool PeerFolderLock::SetAddress(const QString& address) {
  return WriteFileAtomic(FAddressFile, address.toLatin1() + '\n').isEmpty();
}

QString PeerFolderLock::HolderAddress() const {
  QFile in(FAddressFile);
  if (!in.open(QIODevice::ReadOnly)) return QString();
  const QString text = QString::fromLatin1(in.read(64)).trimmed();
  static const QRegularExpression loopback(QStringLiteral("^127\\.0\\.0\\.1:[0-9]{1,5}$"));
  return loopback.match(text).hasMatch() ? text : QString();
}

QString PeerFolderLock::CanonicalFolder() const { return QFileInfo(FDir).canonicalFilePath(); }

QString PeerFolderLock::TrustedHolderAddress(QString& why) const {
  const QString address = HolderAddress();
  if (address.isEmpty()) {
    why = QStringLiteral("its service has not said where it listens");
    return QString();
  }
  const quint16 port = static_cast<quint16>(address.mid(address.indexOf(QLatin1Char(':')) + 1).toUInt());
  // The listener is judged by the connection itself, once made and before a byte is sent: the
  // one that took it, not one that listened there a moment before nor one that could never
  // take it (another user's IPv6-only listener on the same port).
  QTcpSocket s;
  s.connectToHost(QHostAddress::LocalHost, port);
  if (!s.waitForConnected(2000)) {
    why = QStringLiteral("nothing listens at ") + address;
    return QString();
  }
  const auto endOf = [](const QHostAddress& host, quint16 p) {
    const Q_IPV6ADDR a = host.toIPv6Address();
    return sockowner::TSocketEnd{QByteArray(reinterpret_cast<const char*>(a.c), 16), p};
  };
  const sockowner::TSocketOwner owner =
      sockowner::ConnectedListenerUid(endOf(s.localAddress(), s.localPort()), endOf(s.peerAddress(), s.peerPort()));
  switch (owner.kind) {
    case sockowner::TSocketOwner::None:
      why = QStringLiteral("who listens at %1 cannot be told (the connection is not in the socket table)").arg(address);
      return QString();
    case sockowner::TSocketOwner::Unknown:
      why = QStringLiteral("who listens at %1 cannot be told (%2)").arg(address, owner.reason);
      return QString();
    case sockowner::TSocketOwner::Found:
      if (owner.uid != sockowner::OwnUid()) {
        why = QStringLiteral("another user (uid %1) listens at %2").arg(owner.uid).arg(address);
        return QString();
      }
      break;
    case sockowner::TSocketOwner::NotChecked: break;
  }
  // The user's own listener; it must be this folder's service, not another program of theirs.
  QByteArray got;
  s.write(QByteArray("GET ") + PeerServer::kFolderPath + " HTTP/1.1\r\nHost: " + address.toLatin1() +
          "\r\nConnection: close\r\n\r\n");
  while (got.size() < 64 * 1024 && s.waitForReadyRead(2000)) got += s.readAll();
  got += s.readAll();
  const qsizetype body = got.indexOf("\r\n\r\n");
  if (!got.startsWith("HTTP/1.1 200 ") || body < 0 || QString::fromUtf8(got.mid(body + 4)) != CanonicalFolder()) {
    why = QStringLiteral("what listens at %1 does not answer for this folder").arg(address);
    return QString();
  }
  return address;
}

}  // namespace peer
