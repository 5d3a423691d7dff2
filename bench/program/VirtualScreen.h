// A virtual X server of the benchmark's own whose framebuffer the benchmark
// reads while the program draws into it: Xvfb with its screen in a
// memory-mapped file (-fbdir), on a free display number it picks itself.
#pragma once

#include <sys/types.h>

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace programbench {

class VirtualScreen {
 public:
  VirtualScreen() = default;
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // False, with the reason on stderr, when the server did not come up.
  bool start(int width, int height);
  QString display() const { return m_display; }
  pid_t pid() const { return pid_t(m_server.processId()); }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // The pixel as the screen shows it now (any thread).
  uint32_t pixel(int x, int y) const {
    const auto* line = m_pixels + size_t(y) * m_bytesPerLine;
    return reinterpret_cast<const volatile uint32_t*>(line)[x];
  }
  // A picture of the screen as it is now, into a PNG file.
  bool save(const QString& path) const;

 private:
  bool mapFramebuffer();

  QTemporaryDir m_dir;
  QProcess m_server;
  QString m_display;
  int m_width = 0, m_height = 0;
  void* m_map = nullptr;
  size_t m_mapSize = 0;
  const uint8_t* m_pixels = nullptr;
  size_t m_bytesPerLine = 0;
};

}  // namespace programbench
