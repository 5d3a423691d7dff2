/*
 * Encodes the looping pictures of a profile and pulls the codec's parameter sets out of the first
 * frame. encodedLoop() keeps finished loops in a process-wide cache under one mutex, and
 * splitNalUnits() cuts up the key frame for it. Results are shared as pointers to const, so
 * sessions can read them without a lock.
 */
#include "SimStreams.h"

#include <map>
#include <mutex>
#include <tuple>

namespace onvifsim {

namespace {

constexpr int kH264Sps = 7, kH264Pps = 8;
constexpr int kHevcVps = 32, kHevcSps = 33, kHevcPps = 34;

using Key = std::tuple<int, int, int, int, int, int, int>;

}  // namespace

// The returned pointers lead into the caller's buffer, which must outlive them. For 00 00 00 01 67
// AA 00 00 00 01 68, start codes are found at 1 and 7; the first unit runs from 4 to 7, loses the
// zero at 6 and becomes 67 AA, and the rest is 68. Bytes before the first start code are skipped.
std::vector<std::pair<const uint8_t*, size_t>> splitNalUnits(const uint8_t* data, size_t size) {
  std::vector<std::pair<const uint8_t*, size_t>> out;
  size_t start = std::string::npos;
  size_t i = 0;
  while (i + 2 < size) {
    if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
      if (start != std::string::npos) {
        size_t end = i;
        while (end > start && data[end - 1] == 0) --end;  // the zero of a 4-byte start code
        out.emplace_back(data + start, end - start);
      }
      i += 3;
      start = i;
    } else {
      ++i;
    }
  }
  if (start != std::string::npos && start < size) out.emplace_back(data + start, size - start);
  return out;
}

std::string streamLabel(const SimProfile& profile) {
  return "ONVIF " + std::to_string(profile.width) + "x" + std::to_string(profile.height);
}

std::shared_ptr<const EncodedLoop> encodedLoop(const SimProfile& profile, int frames, int gop,
                                               std::string* error) {
  static std::mutex mutex;
  static std::map<Key, std::shared_ptr<const EncodedLoop>> cache;
  const Key key{
      int(profile.codec), profile.width, profile.height, profile.fps, profile.bitrateKbps, frames, gop};
  // Held through the encoding too, so a second caller with the same settings waits and then finds
  // the loop in the cache.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(key); it != cache.end()) {
    // Token and name are not part of the key, so a hit may stem from another profile; the copy
    // carries the caller's own.
    auto copy = std::make_shared<EncodedLoop>(*it->second);
    copy->profile = profile;
    return copy;
  }
  synthvideo::StreamFormat format;
  format.codec = profile.codec;
  format.width = profile.width;
  format.height = profile.height;
  format.fps = profile.fps;
  format.frames = frames;
  format.gop = gop;
  format.bitrateKbps = profile.bitrateKbps;
  format.label = streamLabel(profile);
  auto loop = std::make_shared<EncodedLoop>();
  loop->profile = profile;
  loop->frames = synthvideo::encode(format, error);
  // The loop must open with a key frame, as a decoder cannot start on another one and the
  // parameter sets are taken from it. A failure is not cached, so the next call encodes again.
  if (loop->frames.empty() || !loop->frames.front().key) return nullptr;
  const bool hevc = profile.codec == framehead::VideoCodec::H265;
  const auto& first = loop->frames.front().payload;
  for (const auto& [nal, size] : splitNalUnits(first.data(), first.size())) {
    if (size == 0) continue;
    // H.265 keeps the type in bits 1 to 6 of the first byte, H.264 in the low five: 0x42 gives 33,
    // an H.265 SPS, and 0x67 gives 7, an H.264 SPS.
    const int type = hevc ? (nal[0] >> 1) & 0x3F : nal[0] & 0x1F;
    const bool parameterSet = hevc ? (type == kHevcVps || type == kHevcSps || type == kHevcPps)
                                   : (type == kH264Sps || type == kH264Pps);
    if (parameterSet) loop->parameterSets.emplace_back(nal, nal + size);
  }
  cache[key] = loop;
  return loop;
}

const std::vector<uint8_t>& audioLoop() {
  static const std::vector<uint8_t> loop = synthvideo::alawTone(1000, 440);
  return loop;
}

}  // namespace onvifsim
