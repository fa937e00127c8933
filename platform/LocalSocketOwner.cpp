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
  quint64 inode = 0;  // 0: no process holds the socket (closed and orphaned, or not yet accepted)
  bool v6 = false;    // from the IPv6 table
};

constexpr int kEstablished = 0x01;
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
  const QByteArray v6 = ReadTable(QStringLiteral("tcp6"));
  for (const QByteArray* table : {&v4, &v6}) {
    const QList<QByteArray> lines = table->split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {  // the first line names the columns
      const QList<QByteArray> f = lines[i].simplified().split(' ');
      if (f.size() < 10) continue;
      TEntry e;
      bool stateOk = false, uidOk = false, inodeOk = false;
      e.state = f[3].toInt(&stateOk, 16);
      e.uid = f[7].toUInt(&uidOk);
      e.inode = f[9].toULongLong(&inodeOk);
      e.v6 = table == &v6;
      if (!stateOk || !uidOk || !inodeOk || !ParseEnd(f[1], e.local) || !ParseEnd(f[2], e.remote)) continue;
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

const QByteArray& Any6() {
  static const QByteArray a(16, '\0');
  return a;
}
const QByteArray& Any4() {
  static const QByteArray a = QByteArray(10, '\0') + QByteArray(2, '\xff') + QByteArray(4, '\0');
  return a;
}
bool IsV4(const QByteArray& a) { return a.startsWith(QByteArray(10, '\0') + QByteArray(2, '\xff')); }

// The listeners a connection to `to` may reach. An IPv4 address reaches a listener of the IPv4
// table on it or on every address, or one of the IPv6 table on its mapped form; an IPv6 listener
// on every address ([::]) takes it only when it is dual-stack, which the table does not show, and
// a dual-stack one cannot share its port with an IPv4 listener: it counts only when no IPv4
// listener is there. An IPv6 address reaches a listener of the IPv6 table on it or on [::].
QList<TEntry> ListenersFor(const QList<TEntry>& entries, const TSocketEnd& to) {
  QList<TEntry> direct, dualStack;
  const bool v4 = IsV4(to.address);
  for (const TEntry& e : entries) {
    if (e.state != kListen || e.local.port != to.port) continue;
    if (e.local.address == to.address || (v4 && !e.v6 && e.local.address == Any4()) ||
        (!v4 && e.v6 && e.local.address == Any6())) {
      direct.append(e);
    } else if (v4 && e.v6 && e.local.address == Any6()) {
      dualStack.append(e);
    }
  }
  return direct.isEmpty() ? dualStack : direct;
}

// Of several listeners another user's is named: the one any of them might be.
void NameListener(TSocketOwner& r, const QList<TEntry>& listeners) {
  for (const TEntry& e : listeners) {
    if (r.kind == TSocketOwner::Found && r.uid != OwnUid()) return;
    r.kind = TSocketOwner::Found;
    r.uid = e.uid;
  }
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
    // Only a live connection a process holds: a socket closed by its process lingers in the table
    // (FIN_WAIT2, say) under uid 0, which is the service's own when it runs as root.
    if (e.state != kEstablished || e.inode == 0) return;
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
  QList<TEntry> entries;
  ScanEntries(r, [&](const TEntry& e) { entries.append(e); });
  NameListener(r, ListenersFor(entries, to));
#else
  Q_UNUSED(to);
  r.kind = TSocketOwner::NotChecked;
#endif
  return r;
}

TSocketOwner ConnectedListenerUid(const TSocketEnd& self, const TSocketEnd& to) {
  TSocketOwner r;
#if defined(Q_OS_LINUX)
  QList<TEntry> entries;
  ScanEntries(r, [&](const TEntry& e) { entries.append(e); });
  for (const TEntry& e : entries) {
    if (e.state == kListen || e.local.port != to.port || e.remote.port != self.port || e.local.address != to.address ||
        e.remote.address != self.address) {
      continue;
    }
    r.kind = TSocketOwner::Found;
    r.uid = e.uid;
    // Not accepted yet, on a kernel that names no user for it then: its listener's, in the
    // table the connection was found in.
    if (e.inode == 0 && e.uid == 0) {
      QList<TEntry> sameTable;
      for (const TEntry& l : entries) {
        if (l.v6 == e.v6) sameTable.append(l);
      }
      r.kind = TSocketOwner::None;
      NameListener(r, ListenersFor(sameTable, to));
    }
    return r;
  }
#else
  Q_UNUSED(self);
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
