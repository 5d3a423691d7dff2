// The window of a local record index entry. The entry's window byte holds
// only windows 0-255 (the playback and TV-wall windows lie above), so the
// whole number travels in WholeWindow beside it. An entry whose WholeWindow
// does not end in its byte was filled by a writer that set only the byte.
// Pure: any thread.
#pragma once

#include "KelmRecords.h"

namespace LocalRecordWindow {

inline void set(LocalRecordFileEntry& entry, int window) {
  entry.Window = uint8_t(window);
  entry.WholeWindow = window;
}

inline int of(const LocalRecordFileEntry& entry) {
  return (entry.WholeWindow & 0xFF) == entry.Window ? entry.WholeWindow : entry.Window;
}

}  // namespace LocalRecordWindow
