// The JPEG content of a device's picture records: the camera scene at the
// size of the device's main stream, stamped with the channel and the record's
// local time, so every picture differs and a test can tell one from another.
// A picture is encoded when it is asked for; its size in a search answer is
// that of a typical picture (encoded once), as a video file's is an estimate.
// Thread-safe.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "DeviceProfile.h"
#include "RecordCatalogue.h"

namespace devicesim {

class RecordPictures {
 public:
  explicit RecordPictures(const StreamSetup& main);

  // The JPEG of a picture record; empty when it cannot be encoded.
  std::string jpegOf(const RecordFile& picture) const;
  // Kilobytes of a typical picture (at least 1).
  uint32_t kilobytes() const;

 private:
  StreamSetup m_main;
  mutable std::once_flag m_sized;
  mutable uint32_t m_kilobytes = 1;
};

}  // namespace devicesim
