#include "LocalSocketOwner.h"

#include <QList>
#include <QMutex>

#include <cstring>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sockowner {

namespace {

QMutex& ReaderLock() {
  static QMutex m;
  return m;
}
TSocketTableReader& ReaderOverride() {
  static TSocketTableReader r;
  return r;
}

#if defined(Q_OS_LINUX)

// /proc files report no size: read until the end.
QByteArray ReadProcFile(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return QByteArray();
  QByteArray out("");  // read, though perhaps empty: not null
  char chunk[16384];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      out = QByteArray();
      break;
    }
    if (n == 0) break;
    out.append(chunk, n);
  }
  ::close(fd);
  return out;
}

QByteArray ReadTable(const QString& name) {
  TSocketTableReader reader;
  {
    QMutexLocker lock(&ReaderLock());
    reader = ReaderOverride();
  }
  if (reader) return reader(name);
  return ReadProcFile(name == QLatin1String("tcp") ? "/proc/net/tcp" : "/proc/net/tcp6");
}

struct TEntry {
  TSocketEnd local, remote;
  int state = 0;
  uint uid = 0;
};

constexpr int kListen = 0x0A;

// "0100007F:1F90": the address as the kernel prints it, 32-bit words in the machine's own byte
// order, so copying each word back into memory gives the address's bytes.
bool ParseEnd(const QByteArray& text, TSocketEnd& end) {
  const qsizetype colon = text.indexOf(':');
  if (colon != 8 && colon != 32) return false;
  QByteArray bytes;
  for (qsizetype i = 0; i < colon; i += 8) {
    bool ok = false;
    const quint32 word = text.mid(i, 8).toUInt(&ok, 16);
    if (!ok) return false;
    char raw[4];
    std::memcpy(raw, &word, 4);
    bytes.append(raw, 4);
  }
  if (bytes.size() == 4) bytes = QByteArray(10, '\0') + QByteArray(2, '\xff') + bytes;
  bool ok = false;
  const uint port = text.mid(colon + 1).toUInt(&ok, 16);
  if (!ok || port > 0xFFFF) return false;
  end.address = bytes;
  end.port = static_cast<quint16>(port);
  return true;
}

// Both tables; false when the IPv4 one cannot be read (a kernel without IPv6 has no tcp6).
bool ReadEntries(QList<TEntry>& entries, QString& reason) {
  const QByteArray v4 = ReadTable(QStringLiteral("tcp"));
  if (v4.isNull()) {
    reason = QStringLiteral("/proc/net/tcp cannot be read");
    return false;
  }
  for (const QByteArray& table : {v4, ReadTable(QStringLiteral("tcp6"))}) {
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {  // the first line names the columns
      const QList<QByteArray> f = lines[i].simplified().split(' ');
      if (f.size() < 8) continue;
      TEntry e;
      bool stateOk = false, uidOk = false;
      e.state = f[3].toInt(&stateOk, 16);
      e.uid = f[7].toUInt(&uidOk);
      if (!stateOk || !uidOk || !ParseEnd(f[1], e.local) || !ParseEnd(f[2], e.remote)) continue;
      entries.append(e);
    }
  }
  return true;
}

// Reads both tables into r (Unknown with its reason when they cannot be read, else None) and
// hands every entry to `visit`, which may name the owner in r.
template <class Visit>
void ScanEntries(TSocketOwner& r, Visit visit) {
  QList<TEntry> entries;
  if (!ReadEntries(entries, r.reason)) return;
  r.kind = TSocketOwner::None;
  for (const TEntry& e : entries) visit(e);
}

bool IsAnyAddress(const QByteArray& a) {
  static const QByteArray any6(16, '\0');
  static const QByteArray any4 = QByteArray(10, '\0') + QByteArray(2, '\xff') + QByteArray(4, '\0');
  return a == any6 || a == any4;
}

#endif

}  // namespace

uint OwnUid() {
#if defined(Q_OS_LINUX)
  return static_cast<uint>(::geteuid());
#else
  return 0;
#endif
}

TSocketOwner LocalPeerUid(const TSocketEnd& peer, const TSocketEnd& local) {
  TSocketOwner r;
#if defined(Q_OS_LINUX)
  ScanEntries(r, [&](const TEntry& e) {
    if (r.kind == TSocketOwner::Found) return;
    if (e.local.port == peer.port && e.remote.port == local.port && e.local.address == peer.address &&
        e.remote.address == local.address) {
      r.kind = TSocketOwner::Found;
      r.uid = e.uid;
    }
  });
#else
  Q_UNUSED(peer);
  Q_UNUSED(local);
  r.kind = TSocketOwner::NotChecked;
#endif
  return r;
}

TSocketOwner ListenerUid(const TSocketEnd& to) {
  TSocketOwner r;
#if defined(Q_OS_LINUX)
  ScanEntries(r, [&](const TEntry& e) {
    if (e.state != kListen || e.local.port != to.port) return;
    if (e.local.address != to.address && !IsAnyAddress(e.local.address)) return;
    if (r.kind == TSocketOwner::Found && r.uid != OwnUid()) return;  // another's already named
    r.kind = TSocketOwner::Found;
    r.uid = e.uid;
  });
#else
  Q_UNUSED(to);
  r.kind = TSocketOwner::NotChecked;
#endif
  return r;
}

void SetSocketTableForTesting(TSocketTableReader reader) {
  QMutexLocker lock(&ReaderLock());
  ReaderOverride() = std::move(reader);
}

}  // namespace sockowner
