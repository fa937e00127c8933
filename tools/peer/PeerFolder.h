#pragma once
// One service per data folder: two services over one folder would each rewrite the state file
// from their own memory, and accounts would be lost. The folder's lock is taken before anything
// in it is read; the address of the service holding it is kept beside the lock, so that a second
// start can send its program there. Both files go when the service ends.

#include <QLockFile>
#include <QString>

namespace peer {

class PeerFolderLock {
 public:
  explicit PeerFolderLock(const QString& dataDir);
  ~PeerFolderLock();
  PeerFolderLock(const PeerFolderLock&) = delete;
  PeerFolderLock& operator=(const PeerFolderLock&) = delete;

  enum class Claim { Taken, Held, Failed };
  // Taken: the folder is this service's until it ends. Held: a running service has it.
  // Failed: the lock could not be made (the folder cannot be written, the disk is full).
  Claim TryClaim();
  // Where this service listens ("127.0.0.1:port"), written beside the lock.
  bool SetAddress(const QString& address);
  // The address the holding service wrote; empty while it has written none (or something else).
  QString HolderAddress() const;
  // The holder's address once it is trusted: a listener of this user is there and answers for
  // this folder. Empty otherwise, with the reason in why.
  QString TrustedHolderAddress(QString& why) const;
  // The folder as its service names it.
  QString CanonicalFolder() const;

 private:
  QString FDir;
  QString FAddressFile;
  QLockFile FLock;
  bool FTaken = false;
};

}  // namespace peer
