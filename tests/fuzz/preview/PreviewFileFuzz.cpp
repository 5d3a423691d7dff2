// preview.xml read back from arbitrary bytes: every window it accepts lies in
// its page, with a channel >= 0 and stream 0 or 1, and every page is 0-3.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/services/PreviewFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray xml(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto result = PreviewFile::read(xml);
  if (!result) return 0;
  for (const PreviewFile::Page& page : result->pages) {
    if (page.pageNo < 0 || page.pageNo >= kMonitorPageCount) abort();
    if (page.windowCount < 0 || page.windowCount > PreviewFile::kMaxWindowCount) abort();
    for (const WindowPlayInfo& w : page.windows) {
      if (w.window / kWindowsPerPage != page.pageNo || w.window < 0) abort();
      if (w.channel < 0 || (w.streamType != 0 && w.streamType != 1)) abort();
    }
  }
  return 0;
}
