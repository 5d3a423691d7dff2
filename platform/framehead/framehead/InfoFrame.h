// Layout of the information frames a device sends inside its stream (F9
// extra-data frames, PrivateFrameHeader.h), shared by the devices we simulate,
// the player that reports them and the fisheye render thread that reads them.
//
// Payload of an F9 frame: [0] kind, [1] value, then the kind's data:
//   kind 4  fisheye lens, 40 bytes:
//             [1]      fisheye kind (signed): 0 none, 1 or 2 a whole circle,
//                      3 a circle as wide as the picture
//             [2..11]  five signed 16-bit values, little-endian: circle centre
//                      x and y, radius, field of view, rotation (the fisheye
//                      renderer's lens parameters, Domelo_SetFecParams)
//   kind 8  display rectangles, 64 bytes:
//             [1]      number of rectangles (signed)
//             [4 + 8j] rectangle j: left, top, right, bottom, unsigned 16-bit
//                      little-endian, in an 8192 x 8192 grid over the picture
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framehead/PrivateFrameHeader.h"

namespace framehead {

constexpr size_t kInfoPrefixSize = 2;  // kind and value before the data

constexpr uint8_t kInfoKindFisheye = 4;
constexpr size_t kFisheyeInfoSize = 40;
constexpr size_t kFisheyeKindAt = 1;
constexpr size_t kFisheyeParamsAt = 2;
constexpr int kFisheyeParams = 5;
// Fisheye kinds.
constexpr int8_t kFisheyeNone = 0;
constexpr int8_t kFisheyeCircle = 1;
constexpr int8_t kFisheyeCircleToo = 2;
constexpr int8_t kFisheyeFullWidth = 3;

constexpr uint8_t kInfoKindDisplayRects = 8;
constexpr size_t kDisplayRectInfoSize = 64;
constexpr size_t kRectCountAt = 1;
constexpr size_t kRectsAt = 4;
constexpr size_t kRectSize = 8;
constexpr int kMaxDisplayRects = int((kDisplayRectInfoSize - kRectsAt) / kRectSize);  // 7
constexpr int kRectGrid = 8192;

inline int16_t getLe16s(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }
inline uint16_t getLe16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void putLe16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

// The 40 bytes of a fisheye lens.
inline std::array<uint8_t, kFisheyeInfoSize> makeFisheyeInfo(
    int8_t kind, const std::array<int16_t, kFisheyeParams>& params) {
  std::array<uint8_t, kFisheyeInfoSize> info{};
  info[kFisheyeKindAt] = uint8_t(kind);
  for (int i = 0; i < kFisheyeParams; ++i)
    putLe16(&info[kFisheyeParamsAt + 2 * size_t(i)], uint16_t(params[size_t(i)]));
  return info;
}

struct DisplayRect {
  uint16_t left = 0, top = 0, right = 0, bottom = 0;
};

// The 64 bytes of up to kMaxDisplayRects rectangles (more are left out).
inline std::array<uint8_t, kDisplayRectInfoSize> makeDisplayRectInfo(const std::vector<DisplayRect>& rects) {
  std::array<uint8_t, kDisplayRectInfoSize> info{};
  const int count = std::min(int(rects.size()), kMaxDisplayRects);
  info[kRectCountAt] = uint8_t(count);
  for (int j = 0; j < count; ++j) {
    uint8_t* at = &info[kRectsAt + kRectSize * size_t(j)];
    putLe16(at, rects[size_t(j)].left);
    putLe16(at + 2, rects[size_t(j)].top);
    putLe16(at + 4, rects[size_t(j)].right);
    putLe16(at + 6, rects[size_t(j)].bottom);
  }
  return info;
}

// A whole F9 frame: header, kind, value and data.
inline std::vector<uint8_t> makeInfoFrame(uint8_t kind, uint8_t value, const uint8_t* data, size_t length) {
  std::vector<uint8_t> frame(kShortHeaderSize + kInfoPrefixSize + length);
  writeShortHeader(frame.data(), FrameKind::Extra, uint32_t(kInfoPrefixSize + length));
  frame[kShortHeaderSize] = kind;
  frame[kShortHeaderSize + 1] = value;
  std::copy(data, data + length, frame.begin() + long(kShortHeaderSize + kInfoPrefixSize));
  return frame;
}

}  // namespace framehead
