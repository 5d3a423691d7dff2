// preview.xml: the live windows to reopen at the next start, by monitor page.
//
//   <preview>
//     <page PageNo="0" WndCount="4" Detach="0" Actived="0">
//       <Monitor WndNo="2" DeviceID="5" Channel="1" Stream="0" Record="0" Audio="0"/>
//
// The file is outside input when read back: every value is checked before
// use (page 0-3, window inside its page's 64, channel >= 0, stream 0 or 1,
// window count 1-64); an element that fails is skipped and reported, a file
// that is not well formed restores nothing. Any thread may call these.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/services/WindowPlayInfo.h"

namespace PreviewFile {

struct Page {
  int pageNo = 0;
  int windowCount = 0;
  std::vector<WindowPlayInfo> windows;
};

// What is saved: which pages are open, their window counts, and the
// playing windows (those of closed pages and of pages 4 and up are left out).
struct Layout {
  std::array<bool, kMonitorPageCount> pageOpen{};
  std::array<int, kMonitorPageCount> windowCount{};
  std::vector<WindowPlayInfo> playing;
};

QByteArray write(const Layout& layout);

struct ReadResult {
  std::vector<Page> pages;
  // One line per element skipped, and why.
  QStringList problems;
};
// nullopt (with the reason in problems) when the text is not a preview file.
std::optional<ReadResult> read(const QByteArray& xml, QStringList* problems = nullptr);

// Largest window count of a live page.
constexpr int kMaxWindowCount = kWindowsPerPage;

}  // namespace PreviewFile
