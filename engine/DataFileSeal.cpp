#include "DataFileSeal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// 16 bytes of marker, then the 32 bytes of the digest of everything before the marker.
const QByteArray kMarker = QByteArrayLiteral("Mervox-data-seal");
constexpr qsizetype kDigestBytes = 32;
constexpr qsizetype kSealBytes = 16 + kDigestBytes;

QByteArray Digest(QByteArrayView bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256); }
}  // namespace

QString DataFileDamagedMessage() { return QStringLiteral("数据文件已损坏，请重新安装"); }

QString SealDataFile(const QString& path) {
  static_assert(sizeof("Mervox-data-seal") - 1 == 16);
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) {
    return QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(path), f.errorString());
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    return QStringLiteral("无法读取文件“%1”：%2").arg(QDir::toNativeSeparators(path), f.errorString());
  }
  const QByteArray seal = kMarker + Digest(bytes);
  if (!f.seek(bytes.size()) || f.write(seal) != seal.size() || !f.flush()) {
    return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), f.errorString());
  }
  return QString();
}

bool DataFileBytesSealed(const QByteArray& bytes) {
  if (bytes.size() <= kSealBytes) return false;
  const qsizetype body = bytes.size() - kSealBytes;
  const QByteArrayView tail = QByteArrayView(bytes).sliced(body);
  return tail.first(kMarker.size()) == kMarker &&
         tail.sliced(kMarker.size()) == Digest(QByteArrayView(bytes).first(body));
}

bool DataFileSealed(const QString& path) { return DataFileProblem(path).isEmpty(); }

QString DataFileProblem(const QString& path) {
  const QString shown = QDir::toNativeSeparators(path);
  const auto unreadable = [&shown](int error) {
    return QStringLiteral("数据库错误：无法读取数据文件“%1”：%2").arg(shown, QString::fromLocal8Bit(strerror(error)));
  };
  if (path.isEmpty()) return QStringLiteral("数据库错误：找不到数据文件");
  // Opened without waiting: a FIFO in the file's place would otherwise hold the program until
  // something writes to it. What was opened is looked at before a byte is read.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      return QStringLiteral("数据库错误：找不到数据文件“%1”，请重新安装").arg(shown);
    }
    return unreadable(errno);
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return unreadable(errno);
  if (!S_ISREG(st.st_mode)) return DataFileDamagedMessage();
  QByteArray bytes;
  for (;;) {
    char buffer[1 << 16];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return unreadable(errno);
    }
    bytes.append(buffer, n);
  }
  return DataFileBytesSealed(bytes) ? QString() : DataFileDamagedMessage();
}
