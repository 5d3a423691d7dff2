/*
 * Reads XML files into a document and replaces them through a temporary file and a rename. The two
 * directions are linked by m_refusedPath: read sets it when a present file is refused, and write
 * then moves that file aside before it puts a new one in its place. The same object must therefore
 * do both the read and the later write. Failures go through fail, which keeps the text for
 * lastError and logs it.
 */
#include "store/xml/XmlFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "store/StoreLog.h"

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Writes all of data to fd; false on any error but an interrupt.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // One call may take only part of the data: if 4096 of 10000 bytes are written, the next pass
    // starts at byte 4096 with 5904 left.
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

// Flushes a folder's entries, so a rename in it survives a power cut.
void syncFolder(const QString& folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failure is ignored here: the rename has already taken place, so write still reports success.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void XmlFile::startDocument(tinyxml2::XMLDocument& doc) {
  doc.Clear();
  doc.InsertFirstChild(doc.NewDeclaration());  // version "1.0", encoding "UTF-8"
}

XmlFile::ReadStatus XmlFile::parse(const char* data, size_t size, tinyxml2::XMLDocument& doc) {
  doc.Clear();
  if (size > size_t(kMaxFileBytes)) return ReadStatus::TooLarge;
  if (doc.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    // Drops what was parsed before the error, so the caller gets an empty document. The error text
    // goes with it, which is why read parses a second time for its message.
    doc.Clear();
    return ReadStatus::Malformed;
  }
  return ReadStatus::Ok;
}

XmlFile::ReadStatus XmlFile::read(const QString& path, tinyxml2::XMLDocument& doc) {
  doc.Clear();
  m_lastError.clear();
  QFile file(path);
  if (!file.exists()) {
    m_lastError = QStringLiteral("%1 does not exist").arg(path);
    return ReadStatus::Missing;
  }
  ReadStatus status = ReadStatus::Ok;
  if (!file.open(QIODevice::ReadOnly)) {
    status = ReadStatus::Unreadable;
    fail(QStringLiteral("%1 cannot be read: %2; it is kept as it is").arg(path, file.errorString()));
  } else if (file.size() > kMaxFileBytes) {
    status = ReadStatus::TooLarge;
    fail(QStringLiteral("%1 is refused: %2 bytes is far larger than this file can be; it is kept as it is")
             .arg(path)
             .arg(file.size()));
  } else {
    // The file can grow after the size check. Asking for one byte beyond the limit lets parse see
    // that and refuse it, instead of parsing a file cut off at the limit.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    status = parse(bytes.constData(), size_t(bytes.size()), doc);
    if (status == ReadStatus::TooLarge) {
      fail(QStringLiteral("%1 is refused: it grew beyond %2 bytes while it was read")
               .arg(path)
               .arg(kMaxFileBytes));
    } else if (status == ReadStatus::Malformed) {
      tinyxml2::XMLDocument probe;
      probe.Parse(bytes.constData(), size_t(bytes.size()));
      fail(QStringLiteral("%1 is not well-formed XML (%2); it is kept as it is")
               .arg(path, QString::fromUtf8(probe.ErrorStr())));
    }
  }
  // A missing file returned earlier and is not marked, as there is nothing to keep.
  if (status != ReadStatus::Ok) m_refusedPath = path;
  return status;
}

bool XmlFile::write(const QString& path, const tinyxml2::XMLDocument& doc) {
  m_lastError.clear();
  // If the refused file has since disappeared, nothing is moved and the write goes ahead.
  if (!m_refusedPath.isEmpty() && m_refusedPath == path && QFile::exists(path) && !keepDamaged(path))
    return false;

  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  const size_t size = printer.CStrSize() > 0 ? size_t(printer.CStrSize() - 1) : 0;  // without the zero

  const QByteArray target = QFile::encodeName(path);
  // The temporary file lies in the target's folder because rename cannot cross file systems.
  // mkstemp replaces the six X characters in place, so temp then holds the real name.
  QByteArray temp = target + ".tmp-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    fail(QStringLiteral("%1 cannot be written: %2").arg(path, systemError(errno)));
    return false;
  }
  bool ok = writeAll(fd, printer.CStr(), size);
  // Saved at once, since the close below may change errno.
  int error = ok ? 0 : errno;
  // The data must reach the disk before the rename, or a power cut could leave the new name on an
  // incomplete file.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    error = errno;
  }
  // The descriptor is closed even after a failure, but a close error counts only if no earlier one
  // is held.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.constData(), target.constData()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.constData());
    fail(QStringLiteral("%1 cannot be written: %2; the previous file is unchanged")
             .arg(path, systemError(error)));
    return false;
  }
  syncFolder(QFileInfo(path).absolutePath());
  if (m_refusedPath == path) m_refusedPath.clear();
  return true;
}

bool XmlFile::keepDamaged(const QString& path) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString aside = path + QStringLiteral(".damaged-") + stamp;
  // Two refusals within one second share a stamp; the second file then gets the suffix -2, the
  // next -3.
  for (int n = 2; QFile::exists(aside); ++n)
    aside = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(path, aside)) {
    fail(QStringLiteral("%1 was refused when read and cannot be moved aside; it is not replaced").arg(path));
    return false;
  }
  storeErrorLog(QStringLiteral("%1 was refused when read; it is kept as %2 and a new file is written")
                    .arg(path, aside));
  m_refusedPath.clear();
  return true;
}

void XmlFile::fail(const QString& text) {
  m_lastError = text;
  qCWarning(lcStore).noquote() << "XmlFile:" << text;
  storeErrorLog(QStringLiteral("XmlFile: ") + text);
}
