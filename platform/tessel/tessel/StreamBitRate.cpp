#include "tessel/StreamBitRate.h"

#include <cstring>

#include "tessel/BitRateTables.h"
#include "tessel/TesselApi.h"

namespace tessel {

namespace {

// Full frame rates of the two video standards.
constexpr int32_t kNtscFrameRate = 30;
constexpr int32_t kPalFrameRate = 25;

constexpr int32_t kMainStream = 0;
constexpr int32_t kExtraStream = 1;

int32_t wordAt(const ENCODE_CONFIG_INFO& record, size_t offset) {
  int32_t v;
  std::memcpy(&v, record.bytes + offset, sizeof v);
  return v;
}

// -1 (all channels) shows channel 0.
std::optional<int32_t> channelIndex(int32_t channel) {
  if (channel == -1) return 0;
  if (channel < 0 || channel >= ENCODE_CHANNELS) return std::nullopt;
  return channel;
}

// Offset of a channel's stream settings: its local block, or for a digital
// channel d the entry d of its block when that entry's main stream is on,
// else entry 0.
std::optional<size_t> settingsOffset(const ENCODE_CONFIG_INFO& record, int32_t channel) {
  const int32_t local = wordAt(record, ENCODE_LOCAL_CHANNEL_COUNT);
  const int32_t digital = wordAt(record, ENCODE_DIGITAL_CHANNEL_COUNT);
  if (channel < local || digital == 0)
    return ENCODE_LOCAL_STREAMS + size_t(channel) * ENCODE_STREAM_SETTINGS_SIZE;
  const int64_t d = int64_t(channel) - local;
  if (d < 0 || d >= ENCODE_CHANNELS) return std::nullopt;
  const size_t block = ENCODE_DIGITAL_STREAMS + size_t(d) * ENCODE_CHANNELS * ENCODE_STREAM_SETTINGS_SIZE;
  const size_t own = block + size_t(d) * ENCODE_STREAM_SETTINGS_SIZE;
  const bool ownIsOn = record.bytes[own + ENCODE_MAIN_FORMAT + ENCODE_FORMAT_VIDEO_ENABLE] == 1;
  return ownIsOn ? own : block;
}

int32_t fullFrameRate(const ENCODE_CONFIG_INFO& record, int32_t channel) {
  const bool noLocalChannels = wordAt(record, ENCODE_LOCAL_CHANNEL_COUNT) == 0;
  const int32_t ntsc = noLocalChannels
                           ? wordAt(record, ENCODE_CHANNEL_VIDEO_STANDARD +
                                                size_t(channel) * ENCODE_CHANNEL_VIDEO_STANDARD_STRIDE)
                           : wordAt(record, ENCODE_VIDEO_STANDARD);
  return ntsc ? kNtscFrameRate : kPalFrameRate;
}

}  // namespace

std::optional<SDK_VIDEO_FORMAT> streamFormat(const ENCODE_CONFIG_INFO& record, int32_t channel,
                                             int32_t stream) {
  const auto index = channelIndex(channel);
  if (!index || (stream != kMainStream && stream != kExtraStream)) return std::nullopt;
  const auto settings = settingsOffset(record, *index);
  if (!settings) return std::nullopt;
  SDK_VIDEO_FORMAT format;
  const size_t at = *settings + (stream == kMainStream ? ENCODE_MAIN_FORMAT : ENCODE_EXTRA_FORMAT);
  std::memcpy(&format, record.bytes + at, sizeof format);
  return format;
}

int32_t evaluateBitRates(const ENCODE_CONFIG_INFO& record, int32_t channel, const SDK_VIDEO_FORMAT& format,
                         int32_t* block) {
  const auto index = channelIndex(channel);
  if (!index || !block) return TESSEL_ERR_PARAM;
  if (format.resolution < 0 || format.resolution >= kBitRateResolutions || format.quality < 1 ||
      format.quality > kBitRateQualities)
    return TESSEL_ERR_PARAM;
  const BitRateTable table =
      chooseBitRateTable(record.bytes[ENCODE_BITRATE_TABLE_SELECT1] != 0,
                         record.bytes[ENCODE_BITRATE_TABLE_SELECT2] != 0, format.compression);
  const int32_t full = fullFrameRate(record, *index);
  auto scaled = [&](int32_t quality) {
    return scaledBitRate(bitRateCell(table, format.resolution, quality), format.frameRate,
                         format.iFrameInterval, full);
  };
  int n = 0;
  for (int32_t quality = 1; quality <= kBitRateQualities; ++quality) {
    const int32_t rate = scaled(quality);
    if (rate > 0) block[n++] = rate;
  }
  while (n < BIT_RATE_VALUES) block[n++] = 0;
  return scaled(format.quality);
}

}  // namespace tessel
