/*
 * Builds test streams in two stages: pictures and a sine tone are encoded into bare payloads, then
 * wrapped in private headers and interleaved. makePrivateStream runs the whole chain, while the
 * separate functions let a caller encode once and wrap the same frames again with other times.
 * Positions in time come from frame and sample indexes rather than a running clock, so rounding
 * errors do not build up. The functions share no mutable state.
 */
#include "synthvideo/SyntheticVideo.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

#include "synthvideo/AlawCodec.h"
#include "synthvideo/CameraScene.h"
#include "synthvideo/PictureEncoder.h"
#include "synthvideo/TestPattern.h"

namespace synthvideo {

namespace {
// Half of full scale: loud enough to hear, far from clipping.
constexpr double kToneAmplitude = 16000.0;
constexpr double kPi = 3.14159265358979323846;

// Appends one header plus payload.
void appendFrame(std::vector<uint8_t>& out, const uint8_t* header, size_t headerSize, const uint8_t* payload,
                 size_t size) {
  out.insert(out.end(), header, header + headerSize);
  out.insert(out.end(), payload, payload + size);
}
}  // namespace

std::vector<Frame> encode(const StreamFormat& profile, std::string* error) {
  PictureEncoder encoder;
  if (!encoder.open(profile, error)) return {};
  const bool scene = profile.content == Content::CameraScene;
  // Only the chosen source is constructed, once before the loop, so the costly camera background
  // is not rebuilt for each picture.
  std::optional<TestPattern> pattern;
  std::optional<CameraScene> camera;
  if (scene)
    camera.emplace(profile.width, profile.height, profile.fps, profile.label);
  else
    pattern.emplace(profile.width, profile.height, profile.fps, profile.label);
  std::vector<Frame> frames;
  frames.reserve(size_t(profile.frames));
  for (int i = 0; i < profile.frames; ++i) {
    if (!encoder.beginPicture(error)) return {};
    if (scene)
      camera->draw(i, encoder.plane(0), encoder.plane(1), encoder.plane(2));
    else
      pattern->draw(i, encoder.plane(0), encoder.plane(1), encoder.plane(2));
    if (!encoder.encodeNext(frames, error)) return {};
  }
  if (!encoder.finish(frames, error)) return {};
  // Callers match a frame to its time by its index, so a missing or extra frame would shift all
  // later ones; the whole result is dropped instead.
  if (frames.size() != size_t(profile.frames)) {
    if (error)
      *error = "encoder returned " + std::to_string(frames.size()) + " frames for " +
               std::to_string(profile.frames) + " pictures";
    return {};
  }
  return frames;
}

std::vector<uint8_t> alawTone(int milliseconds, int toneHz) {
  if (milliseconds <= 0) return {};
  // Eight samples per millisecond: 20 ms gives 160. The conversion to size_t comes first so that
  // the product is not computed in int.
  const size_t samples = size_t(milliseconds) * kAudioSampleRate / 1000;
  std::vector<uint8_t> out(samples);
  for (size_t i = 0; i < samples; ++i) {
    // The phase follows from the sample index; at 1000 Hz one period is 8 samples.
    double s = kToneAmplitude * std::sin(2.0 * kPi * toneHz * double(i) / kAudioSampleRate);
    out[i] = AlawCodec::encode(int16_t(std::lround(s)));
  }
  return out;
}

std::vector<uint8_t> wrapVideo(const Frame& f, const StreamFormat& profile, const framehead::FrameTime& t) {
  std::vector<uint8_t> out;
  uint8_t header[framehead::kMaxHeaderSize];
  size_t hs;
  const auto size = uint32_t(f.payload.size());
  // Only a key frame's header carries codec, size, rate and time, so t is ignored for other
  // frames.
  if (f.key) {
    hs = framehead::writeKeyFrameHeader(header, profile.codec, unsigned(profile.fps), unsigned(profile.width),
                                        unsigned(profile.height), framehead::packFrameTime(t), size);
  } else {
    hs = framehead::writeShortHeader(header, framehead::FrameKind::DeltaFrame, size);
  }
  out.reserve(hs + f.payload.size());
  appendFrame(out, header, hs, f.payload.data(), f.payload.size());
  return out;
}

std::vector<uint8_t> wrapAudio(const std::vector<uint8_t>& alaw) {
  std::vector<uint8_t> out;
  uint8_t header[framehead::kShortHeaderSize];
  // 70000 bytes become frames of 65535 and 4465 bytes; empty input gives no frame at all.
  for (size_t pos = 0; pos < alaw.size(); pos += framehead::kMaxAudioLength) {
    size_t n = std::min(alaw.size() - pos, size_t(framehead::kMaxAudioLength));
    size_t hs = framehead::writeAudioHeader(header, uint32_t(n));
    appendFrame(out, header, hs, alaw.data() + pos, n);
  }
  return out;
}

framehead::FrameTime addSeconds(const framehead::FrameTime& t, long long seconds) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0; both shifts are undone on return.
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Calendar arithmetic in UTC, so no daylight-saving step can move the clock.
  time_t base = timegm(&tm);
  time_t moved = base + time_t(seconds);
  std::tm out{};
  // The round trip through seconds carries over all fields: one second after 23:59:59 on 31
  // December is midnight on 1 January of the next year. The _r form writes to a local result,
  // which keeps this thread-safe.
  gmtime_r(&moved, &out);
  return framehead::FrameTime{out.tm_year + 1900, out.tm_mon + 1, out.tm_mday,
                              out.tm_hour,        out.tm_min,     out.tm_sec};
}

std::vector<uint8_t> makePrivateStream(const StreamFormat& profile, bool withAudio,
                                       const framehead::FrameTime& start) {
  const std::vector<Frame> frames = encode(profile);
  if (frames.empty()) return {};
  const int frameCount = int(frames.size());
  // Audio of the whole loop at once, so the tone stays continuous across frames.
  std::vector<uint8_t> tone;
  // The extra millisecond makes up for the truncated division. 50 frames at 30 fps give 1666 ms,
  // or 13328 samples, but the last frame ends at sample 13333; 1667 ms gives 13336.
  if (withAudio) tone = alawTone(int((long long)frameCount * 1000 / profile.fps) + 1);

  std::vector<uint8_t> out;
  size_t audioPos = 0;
  for (int i = 0; i < frameCount; ++i) {
    // Integer division keeps the time in whole seconds: at 25 fps, frames 0 to 24 carry the start
    // time and frame 25 the next second.
    auto video = wrapVideo(frames[size_t(i)], profile, addSeconds(start, i / profile.fps));
    out.insert(out.end(), video.begin(), video.end());
    if (!withAudio) continue;
    // Sample positions from the frame count keep the total exact for any frame rate.
    size_t audioEnd = std::min(tone.size(), size_t((long long)(i + 1) * kAudioSampleRate / profile.fps));
    if (audioEnd <= audioPos) continue;
    // Each chunk runs from the previous end to this one, so no sample is lost or repeated. At 30
    // fps the ends are 266, 533 and 800, giving chunks of 266, 267 and 267 samples.
    std::vector<uint8_t> chunk(tone.begin() + long(audioPos), tone.begin() + long(audioEnd));
    audioPos = audioEnd;
    auto audio = wrapAudio(chunk);
    out.insert(out.end(), audio.begin(), audio.end());
  }
  return out;
}

}  // namespace synthvideo
