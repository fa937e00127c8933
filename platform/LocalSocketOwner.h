#pragma once
// Which user of this machine holds a TCP socket on it. The local service answers only its own
// user, and the program sends a request to a local address only when its own user listens
// there: both ask this, and each platform answers in its own way (Linux: the kernel's socket
// tables). Addresses are 16 bytes, an IPv4 one as ::ffff:a.b.c.d (QHostAddress::toIPv6Address).

#include <QByteArray>
#include <QString>

#include <functional>

namespace sockowner {

struct TSocketEnd {
  QByteArray address;  // 16 bytes
  quint16 port = 0;
};

struct TSocketOwner {
  // Found: uid holds it. None: no such socket. Unknown: the tables could not be read (reason
  // says why). NotChecked: this platform cannot tell, and every local caller counts as its own.
  enum Kind { Found, None, Unknown, NotChecked };
  Kind kind = Unknown;
  uint uid = 0;
  QString reason;
};

// The user this process runs as.
uint OwnUid();

// The user holding the caller's end of a live connection a listener accepted: peer is the
// caller's end and local the listener's, as the accepted socket sees them. A socket its process
// has closed holds no one's connection.
TSocketOwner LocalPeerUid(const TSocketEnd& peer, const TSocketEnd& local);

// The user of the listener a connection to `to` reaches: one bound to that address or to every
// address of its family (an IPv6 one on [::] only when no IPv4 listener could take an IPv4
// address). When more than one could answer and any is another user's, that one.
TSocketOwner ListenerUid(const TSocketEnd& to);

// The user of the listener at the far end of this very connection, once connected: self is this
// end and to the far one, as the connected socket sees them. Asked after connecting, it names
// whoever took the connection, not whoever listened a moment before.
TSocketOwner ConnectedListenerUid(const TSocketEnd& self, const TSocketEnd& to);

// Tests: the tables as text in the kernel's layout, by name ("tcp", "tcp6"); a null text is a
// table that cannot be read. A null reader restores the kernel's.
using TSocketTableReader = std::function<QByteArray(const QString& name)>;
void SetSocketTableForTesting(TSocketTableReader reader);

}  // namespace sockowner
