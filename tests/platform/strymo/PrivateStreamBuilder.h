// Builds small private-format streams frame by frame for the reader and AVI
// writer tests, and splits streams back with the reader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framehead/PrivateFrameHeader.h"
#include "strymo/StrymoApi.h"

namespace streamtest {

using Bytes = std::vector<uint8_t>;

// Payload bytes that never contain a start code: a counter over 0x10..0x8f.
inline Bytes fillerPayload(size_t size, uint8_t salt) {
  Bytes p(size);
  for (size_t i = 0; i < size; ++i) p[i] = uint8_t(0x10 + (salt + i) % 0x80);
  return p;
}

inline Bytes keyFrame(framehead::VideoCodec codec, unsigned fps, unsigned w, unsigned h, uint32_t time,
                      const Bytes& payload) {
  Bytes f(framehead::kKeyHeaderSize);
  framehead::writeKeyFrameHeader(f.data(), codec, fps, w, h, time, uint32_t(payload.size()));
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

inline Bytes shortFrame(framehead::FrameKind kind, const Bytes& payload) {
  Bytes f(framehead::kShortHeaderSize);
  framehead::writeShortHeader(f.data(), kind, uint32_t(payload.size()));
  f.insert(f.end(), payload.begin(), payload.end());
  return f;
}

inline Bytes audioFrame(const Bytes& alaw) {
  Bytes f(framehead::kShortHeaderSize);
  framehead::writeAudioHeader(f.data(), uint32_t(alaw.size()));
  f.insert(f.end(), alaw.begin(), alaw.end());
  return f;
}

inline void append(Bytes& to, const Bytes& from) { to.insert(to.end(), from.begin(), from.end()); }

// One frame as the reader handed it out, copied.
struct SplitFrame {
  Bytes data;
  STRYMO_FRAME_INFO info{};
};

// Feeds the stream in blocks of `chunk` bytes (0: whole) and collects every
// frame, putting the rest of a block again when the reader took only part.
inline std::vector<SplitFrame> splitAll(const Bytes& stream, size_t chunk, int bufferSize = 1024000) {
  std::vector<SplitFrame> out;
  STRYMO_HANDLE r = STRYMO_CreateWithBuffer(0, bufferSize);
  if (!r) return out;
  size_t pos = 0;
  if (chunk == 0) chunk = stream.size();
  while (pos < stream.size()) {
    size_t block = std::min(chunk, stream.size() - pos);
    size_t done = 0;
    while (done < block) {
      int took = STRYMO_PutData(r, stream.data() + pos + done, int(block - done));
      if (took < 0) break;
      done += size_t(took);
      while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(r)) {
        SplitFrame s;
        s.data.assign(f->data, f->data + f->length);
        s.info = *f;
        s.info.data = nullptr;
        out.push_back(std::move(s));
      }
      if (took == 0) break;  // no progress possible: stop rather than spin
    }
    pos += block;
  }
  STRYMO_Destroy(r);
  return out;
}

}  // namespace streamtest
