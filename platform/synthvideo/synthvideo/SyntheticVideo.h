// Synthetic video and audio for the device simulator and the media tests.
//
// encode() draws a moving test pattern with a visible clock and a label into
// YUV 4:2:0 pictures and encodes them with libavcodec (libx264 or libx265,
// ultrafast for the test pattern and veryfast for the camera scene, zero
// latency, no B-frames, parameter sets repeated on every key frame). Encoding is slow compared to replaying:
// callers encode once and loop the result with fresh time stamps. Every function here is thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

namespace synthvideo {

// What the pictures show.
enum class Content {
  TestPattern,  // flat colour bars: tiny frames, cheap to decode
  CameraScene,  // a detailed scene under sensor noise, encoded like a camera
                // (CABAC, deblocking): costs a decoder what real footage costs
};

struct StreamFormat {
  framehead::VideoCodec codec = framehead::VideoCodec::H264;  // H264 or H265
  int width = 704, height = 576, fps = 25;
  int frames = 50;  // length of the loop
  int gop = 25;     // key-frame interval in frames
  int bitrateKbps = 1024;
  std::string label;  // drawn into the picture (e.g. "DEV1 CH3")
  Content content = Content::TestPattern;
};

struct Frame {
  bool key = false;              // key frame (starts with parameter sets for H.264/H.265)
  std::vector<uint8_t> payload;  // Annex-B elementary stream bytes of one picture, no private header
};

// Sample rate of every A-law tone and of the audio of a private stream.
constexpr int kAudioSampleRate = 8000;

// Encodes `frames` pictures of a moving test pattern with a visible clock (frame number and
// hh:mm:ss.ff time drawn with a built-in bitmap font) and the label. Decodable by libavcodec.
// Returns an empty vector (and a message in *error) when the encoder is unavailable or the
// stream settings are not usable (sizes must be even and positive, fps 1-31, at least one frame).
std::vector<Frame> encode(const StreamFormat& profile, std::string* error = nullptr);

// G.711 A-law bytes of a sine tone (8000 Hz sample rate).
std::vector<uint8_t> alawTone(int milliseconds, int toneHz = 1000);

// One frame with its private header (framehead layout): key frames get the 16-byte header with
// codec, fps, size and the packed time; others the 8-byte header.
std::vector<uint8_t> wrapVideo(const Frame& f, const StreamFormat& profile, const framehead::FrameTime& t);

// A-law bytes with the 8-byte audio header. Audio longer than one header can describe
// (65535 bytes) is split into several consecutive audio frames.
std::vector<uint8_t> wrapAudio(const std::vector<uint8_t>& alaw);

// A whole private-format stream file: the frames in order, with one A-law audio frame of one frame
// interval after each video frame when withAudio is set, times counting from `start`.
// Empty when encoding fails.
std::vector<uint8_t> makePrivateStream(const StreamFormat& profile, bool withAudio,
                                       const framehead::FrameTime& start);

// The time `seconds` after t (calendar arithmetic, no time zone). Helps callers that loop a
// stream with fresh time stamps.
framehead::FrameTime addSeconds(const framehead::FrameTime& t, long long seconds);

}  // namespace synthvideo
