#include "config/EncodeDefaults.h"

#include <algorithm>

namespace devicesim::config {

namespace {

using namespace encode;

// Header bytes and words.
constexpr size_t kProfileSelectable = 0x06;
constexpr size_t kSmartSupported = 0x0D;
constexpr size_t kSmartV2Supported = 0x0E;
constexpr size_t kMultiChannelSupported = 0x0F;
constexpr size_t kAudioSupported = 0x10;
constexpr size_t kDigitalChannelCount = 0x18;
constexpr size_t kMaxFpsMain = 0x20;
constexpr size_t kMaxFpsExtra = 0x24;
constexpr size_t kChannelEncodable = 0x28;
constexpr size_t kEncodeCapacity = 0x131D28;
constexpr size_t kExtraResolutionMask = 0x1323D4;
constexpr size_t kDefaultSnapResolutions = 1254204;
constexpr size_t kSnapFormat = 264;
constexpr size_t kExtraMaskChannelStride = 128;
constexpr size_t kProfileIndex = 0x3BBA74;
constexpr size_t kProfileValue = 0x3BBA78;
constexpr size_t kProfileStride = 24;
constexpr size_t kProfileMask = 0x3BC074;
constexpr size_t kProfileSelection = 0x3BC078;
constexpr size_t kMultiChannelFormat = 0x3BC3DC;
constexpr size_t kMultiChannelAbility = 0x3BC3FC;
constexpr size_t kAudioCodecMask = 0x3BC41C;
constexpr size_t kAudioCodec = 0x3BC420;
constexpr size_t kMainResolutionSupported = 0x3BC424;
constexpr size_t kExtraResolutionSupported = 0x3BC4A4;
constexpr size_t kMainCodecSupported = 0x3BC524;
constexpr size_t kExtraCodecSupported = 0x3BC548;

// PAL: 25 frames per second at most, on both streams.
constexpr int32_t kFullRate = 25;
constexpr int32_t kCodecH264 = 7;
constexpr int32_t kCodecH265 = 8;
// D1, CIF, 960H, 720P, 1080P, 1080N, 4M for the main stream; D1, CIF,
// QCIF, QVGA for the extra one, which every main resolution allows.
constexpr int kMainResolutions[] = {0, 3, 10, 11, 14, 19, 20};
constexpr int kExtraResolutions[] = {0, 3, 4, 6};
constexpr int32_t kExtraMask = (1 << 0) | (1 << 3) | (1 << 4) | (1 << 6);
// G711A, G711U and AAC; G711A chosen.
constexpr int32_t kAudioMask = (1 << 11) | (1 << 14) | (1 << 16);
constexpr int32_t kAudioChoice = 11;
// Pixels per second of one channel's two streams at full rate.
constexpr uint32_t kChannelLoad = (2073600u + 101376u) * uint32_t(kFullRate);
// The multi-channel stream: CIF at full rate fills its budget exactly.
constexpr int32_t kMultiPixelRate = 101376 * kFullRate;
constexpr int32_t kMultiResolutions = (1 << 0) | (1 << 1) | (1 << 3) | (1 << 4);
// The camera's profile: "high profile", third of baseline, main, high.
constexpr int32_t kHighProfilePosition = 3;
constexpr int32_t kHighProfileValue = 40;
constexpr int32_t kAllProfiles = 7;
constexpr int32_t kMainProfilePosition = 1;
// The one analog channel whose extra stream carries audio: a client that
// writes the audio switches without reading them shows there.
constexpr int kExtraAudioChannel = 1;

struct Format {
  int32_t compression, resolution, control, quality, frameRate, bitRate, interval;
};
constexpr Format kMain = {kCodecH264, kMainResolution, 0, 4, kFullRate, kMainBitRate, 2};
constexpr Format kExtra = {kCodecH264, kExtraResolution, 1, 3, kFullRate, kExtraBitRate, 2};

// The stream format (the first 28 bytes of a 44-byte stream entry).
void streamFormat(RecordBuilder& r, size_t at, const Format& f) {
  r.i32(at + 0, f.compression);
  r.i32(at + 4, f.resolution);
  r.i32(at + 8, f.control);
  r.i32(at + 12, f.quality);
  r.i32(at + 16, f.frameRate);
  r.i32(at + 20, f.bitRate);
  r.i32(at + 24, f.interval);
}

void stream(RecordBuilder& r, size_t at, const Format& f, bool audio = false) {
  streamFormat(r, at, f);
  r.u8(at + 40, 1);  // video on
  r.u8(at + 41, audio ? 1 : 0);
}

void settings(RecordBuilder& r, size_t at, bool extraAudio = false) {
  stream(r, at, kMain);
  stream(r, at + kExtraFormat, kExtra, extraAudio);
}

// Every channel's snapshots: CIF at quality 3, one a second (a camera:
// one every 5 s), in its entry of the local area, and switched on in its
// entry [c][c] of the digital area, which the snapshot page reads.
void snapshots(RecordBuilder& r, int channels, bool camera) {
  constexpr size_t kDigitalSnapEnable = kDigitalStreams + kSnapFormat + 40;
  constexpr size_t kDigitalSnapStride = size_t(kChannels + 1) * kSettingsBytes;
  for (int c = 0; c < channels; ++c) {
    const size_t at = kLocalStreams + size_t(c) * kSettingsBytes + kSnapFormat;
    r.i32(at + 4, kExtraResolution);
    r.i32(at + 12, 3);
    r.i32(at + 16, camera ? -5 : 1);
    r.u8(kDigitalSnapEnable + size_t(c) * kDigitalSnapStride, 1);
  }
}

}  // namespace

void encodeStatusCopies(const DeviceModel& model, RecordBuilder& r) {
  for (size_t d = 0; d < size_t(std::min(model.digital, kChannels)); ++d)
    r.text(kStatusBase + d * kStatusStride + kStatusText, kStatusStride - kStatusText,
           model.sourceConnected(d) ? "Connected" : "Offline");
}

void encodeDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  const bool camera = model.deviceType == DeviceModel::kCamera;
  const int channels = std::min(model.channels(), kChannels);
  const int digital = std::min(model.digital, kChannels);
  r.i32(kLocalChannelCount, model.analog);
  r.i32(kDigitalChannelCount, model.digital);
  r.i32(kMaxFpsMain, kFullRate);
  r.i32(kMaxFpsExtra, kFullRate);
  // A camera has one smart-encode chooser, a recorder one per stream.
  r.u8(kSmartSupported, 1);
  r.u8(kSmartV2Supported, camera ? 0 : 1);
  r.u8(kMultiChannelSupported, camera ? 0 : 1);
  r.u8(kAudioSupported, 1);
  r.u8(kProfileSelectable, camera ? 1 : 0);
  for (int n = 0; n < channels; ++n) r.u8(kChannelEncodable + size_t(n), 1);
  encodeStatusCopies(model, r);
  r.i32(kEncodeCapacity, int32_t(kChannelLoad * uint32_t(std::max(channels, 1))));
  for (int n = 0; n < channels; ++n)
    for (int m : kMainResolutions)
      r.i32(kExtraResolutionMask + size_t(n) * kExtraMaskChannelStride + size_t(m) * 4, kExtraMask);
  for (int n = 0; n < std::min(model.analog, kChannels); ++n)
    settings(r, kLocalStreams + size_t(n) * kSettingsBytes, n == kExtraAudioChannel);
  const size_t digitalBlock = size_t(kChannels) * kSettingsBytes;
  for (int d = 0; d < digital; ++d)
    settings(r, kDigitalStreams + size_t(d) * digitalBlock + size_t(d) * kSettingsBytes);
  snapshots(r, channels, camera);
  for (int n = 0; n < channels; ++n) {
    r.i32(kProfileIndex + size_t(n) * kProfileStride, kHighProfilePosition);
    r.i32(kProfileValue + size_t(n) * kProfileStride, kHighProfileValue);
  }
  r.i32(kProfileMask, kAllProfiles);
  r.i32(kProfileSelection, kMainProfilePosition);
  streamFormat(r, kMultiChannelFormat, {kCodecH264, kExtraResolution, 0, 3, kFullRate, kExtraBitRate, 2});
  r.u8(kMultiChannelFormat + 28, 1);  // on
  r.i32(kMultiChannelAbility, (1 << kCodecH264) | (1 << kCodecH265));
  r.i32(kMultiChannelAbility + 8, kMultiPixelRate);
  r.i32(kMultiChannelAbility + 16, kMultiResolutions);
  r.i32(kDefaultSnapResolutions, (1 << 0) | (1 << 3) | (1 << 4) | (1 << 11) | (1 << 14));
  r.i32(kAudioCodecMask, kAudioMask);
  r.i32(kAudioCodec, kAudioChoice);
  for (int m : kMainResolutions) r.i32(kMainResolutionSupported + size_t(m) * 4, 1);
  for (int e : kExtraResolutions) r.i32(kExtraResolutionSupported + size_t(e) * 4, 1);
  for (int c : {kCodecH264, kCodecH265}) {
    r.i32(kMainCodecSupported + size_t(c) * 4, 1);
    r.i32(kExtraCodecSupported + size_t(c) * 4, 1);
  }
}

}  // namespace devicesim::config
