#include "config/ChannelDefaults.h"

#include <algorithm>

namespace devicesim::config {

void digitalChannelDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  if (model.deviceType != DeviceModel::kDecoder) return;
  for (int k = 0; k < std::min(model.digital, kDecoderEntries); ++k)
    r.u8(kDecoderEntryBase + size_t(k) * kDecoderEntryBytes, 1);
}

}  // namespace devicesim::config
