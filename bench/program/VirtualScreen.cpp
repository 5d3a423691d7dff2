/*
 * Runs an Xvfb child that keeps its screen in a file under a temporary directory, and maps that
 * file read-only so that pixels come straight from memory without an X request. start() launches
 * the server, waits for its display number and then maps the file; pixel() works only once that
 * has succeeded.
 */
#include "VirtualScreen.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>

namespace programbench {

namespace {
// The dump header Xvfb writes before the pixels: big-endian 32-bit fields.
constexpr int kHeaderFields = 25;
// Indexes of 32-bit words, not byte offsets: Width is word 4, bytes 16 to 19.
enum Field {
  HeaderSize = 0,
  Depth = 3,
  Width = 4,
  Height = 5,
  BitsPerPixel = 11,
  BytesPerLine = 12,
  Colors = 19
};
constexpr size_t kColorEntry = 12;

uint32_t bigEndian(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
}  // namespace

// The server is ended here, before the members go, so the temporary directory is removed only
// after it.
VirtualScreen::~VirtualScreen() {
  if (m_map) munmap(m_map, m_mapSize);
  if (m_server.state() != QProcess::NotRunning) {
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) m_server.kill();
    m_server.waitForFinished(5000);
  }
}

bool VirtualScreen::start(int width, int height) {
  int pipeFds[2];
  if (!m_dir.isValid() || pipe(pipeFds) != 0) return false;
  m_width = width;
  m_height = height;
  // The server names its display on fd 3 once it listens.
  const int writeEnd = pipeFds[1];
  // Runs in the child before exec; the copy on fd 3 stays open in Xvfb.
  m_server.setChildProcessModifier([writeEnd] { dup2(writeEnd, 3); });
  m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_server.start(
      QStringLiteral("Xvfb"),
      {QStringLiteral("-displayfd"), QStringLiteral("3"), QStringLiteral("-screen"), QStringLiteral("0"),
       QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-fbdir"), m_dir.path(),
       QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
  // With this copy left open, the read below would never see end of file if the server died.
  close(writeEnd);
  if (!m_server.waitForStarted(10000)) {
    std::fprintf(stderr, "Xvfb did not start (is the package xvfb installed?)\n");
    close(pipeFds[0]);
    return false;
  }
  QByteArray number;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number.append(c);
  close(pipeFds[0]);
  if (number.isEmpty()) {
    std::fprintf(stderr, "Xvfb named no display\n");
    return false;
  }
  m_display = QStringLiteral(":") + QString::fromLatin1(number);
  return mapFramebuffer();
}

bool VirtualScreen::save(const QString& path) const {
  if (!m_pixels) return false;
  QImage image(m_width, m_height, QImage::Format_RGB32);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) image.setPixel(x, y, pixel(x, y));
  return image.save(path);
}

bool VirtualScreen::mapFramebuffer() {
  const QByteArray path = (m_dir.path() + QStringLiteral("/Xvfb_screen0")).toLocal8Bit();
  const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // The header fields take 25 * 4 = 100 bytes, so a shorter file cannot be decoded.
  if (fd < 0 || fstat(fd, &st) != 0 || size_t(st.st_size) < kHeaderFields * 4) {
    std::fprintf(stderr, "no framebuffer file %s\n", path.constData());
    if (fd >= 0) close(fd);
    return false;
  }
  m_mapSize = size_t(st.st_size);
  m_map = mmap(nullptr, m_mapSize, PROT_READ, MAP_SHARED, fd, 0);
  close(fd);
  if (m_map == MAP_FAILED) {
    // MAP_FAILED is not null, and the destructor unmaps whatever is not null.
    m_map = nullptr;
    return false;
  }
  const auto* head = static_cast<const uint8_t*>(m_map);
  auto field = [head](int i) { return bigEndian(head + 4 * i); };
  // The pixels follow the header and the colour table: a header of 160 bytes and 256 colours give
  // 160 + 256 * 12 = 3232.
  const size_t offset = field(HeaderSize) + size_t(field(Colors)) * kColorEntry;
  m_bytesPerLine = field(BytesPerLine);
  // pixel() checks no bounds and reads four bytes per pixel, so size and depth must match and the
  // last row must end inside the mapping.
  if (field(BitsPerPixel) != 32 || int(field(Width)) != m_width || int(field(Height)) != m_height ||
      offset + m_bytesPerLine * size_t(m_height) > m_mapSize) {
    std::fprintf(stderr, "unexpected framebuffer layout (depth %u, %u bits per pixel)\n", field(Depth),
                 field(BitsPerPixel));
    return false;
  }
  m_pixels = head + offset;
  return true;
}

}  // namespace programbench
