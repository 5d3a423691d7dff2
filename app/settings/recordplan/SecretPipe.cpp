/*
 * Fills a pipe with one line on construction and keeps just the read end, which the destructor
 * closes. After any failure m_readEnd stays -1, so readPath returns an empty string.
 */
#include "settings/recordplan/SecretPipe.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

namespace {
// A write may take only part of the data or be interrupted, so it is repeated for the rest.
bool writeAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size_t(size));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}
}  // namespace

SecretPipe::SecretPipe(const QByteArray& line) {
  // The extra byte is the line break added below; one inside the text would make it two lines.
  if (line.size() + 1 >= PIPE_BUF || line.contains('\n')) return;
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) return;
  const bool written = writeAll(ends[1], line.constData(), line.size()) && writeAll(ends[1], "\n", 1);
  ::close(ends[1]);
  if (!written) {
    ::close(ends[0]);
    return;
  }
  m_readEnd = ends[0];
}

SecretPipe::~SecretPipe() {
  if (m_readEnd >= 0) ::close(m_readEnd);
}

QString SecretPipe::readPath() const {
  return isValid() ? QStringLiteral("/proc/self/fd/%1").arg(m_readEnd) : QString();
}
