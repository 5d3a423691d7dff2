// Byte layouts of the rule records that the rule dialogs edit, as the
// device's configuration records hold them: little-endian integers at fixed
// offsets, points as a signed 16-bit x then y in picture coordinates
// (0..8192). Every byte not named here is carried unchanged.
#pragma once

// The humanoid rule of one channel, and what the device allows for it.
namespace HumanRuleLayout {
constexpr int kBytes = 1056;
constexpr int kShowTraces = 4;
constexpr int kDisplayRule = 8;
constexpr int kEnabled = 20;     // one byte
constexpr int kLabelBlock = 20;  // the drawing label is handed the rule from here
constexpr int kType = 24;        // 0 cordon line, 1 alert area
constexpr int kLine = 28;
constexpr int kLineBytes = 76;
constexpr int kLineDirection = 36;  // 0 left, 1 right, 2 both ways
constexpr int kArea = 104;
constexpr int kAreaBytes = 104;
constexpr int kAreaCount = 104;
constexpr int kAreaVertices = 108;
constexpr int kAreaDirection = 140;

// Offsets inside the label's block and its record copies.
constexpr int kBlockBytes = kArea + kAreaBytes - kLabelBlock;
constexpr int kBlockType = kType - kLabelBlock;
constexpr int kBlockLine = kLine - kLabelBlock;
constexpr int kBlockArea = kArea - kLabelBlock;
constexpr int kLineCoords = 0;
constexpr int kLineDirectionInLine = kLineDirection - kLine;
constexpr int kCountInArea = 0;
constexpr int kVerticesInArea = kAreaVertices - kArea;
constexpr int kDirectionInArea = kAreaDirection - kArea;

namespace Capability {
constexpr int kBytes = 36;
constexpr int kDisplayRule = 0;  // one byte each
constexpr int kShowTraces = 1;
constexpr int kAreas = 3;
constexpr int kLines = 4;
constexpr int kSides = 16;           // bit n: n sides, n = 3..8
constexpr int kLineDirections = 24;  // bits 0..2
constexpr int kAreaDirections = 32;  // bits 0..2
}  // namespace Capability
}  // namespace HumanRuleLayout

// The perimeter rule of video analysis.
namespace PeaRuleLayout {
constexpr int kBytes = 268;
constexpr int kAreaFlag = 12;  // 1: alert area
constexpr int kArea = 16;
constexpr int kAreaBytes = 68;
constexpr int kCordonFlag = 84;  // non-zero: cordon line
constexpr int kLine = 88;
constexpr int kLineBytes = 180;
// Inside the area block.
constexpr int kDirectionInArea = 12;  // 0 both ways, 1, 2
constexpr int kCountInArea = 32;
constexpr int kVerticesInArea = 36;
// Inside the line block.
constexpr int kEntryWordsInLine = 12;  // first word of entry i at 12 + 20 i
constexpr int kEntryStride = 20;
constexpr int kEntries = 8;
constexpr int kBothWaysInLine = 16;
constexpr int kCoordsInLine = 24;
}  // namespace PeaRuleLayout

// The object rule of video analysis: three kinds, each an enable word and
// an area.
namespace OscRuleLayout {
constexpr int kBytes = 2244;
constexpr int kKinds = 3;
constexpr int kEnable[kKinds] = {12, 756, 1500};
constexpr int kArea[kKinds] = {16, 760, 1504};
constexpr int kAreaBytes = 740;
// The part of an area the drawing label holds: a carried word, the count
// and the 8 vertices.
constexpr int kLabelPart = 28;
constexpr int kLabelBytes = 40;
constexpr int kCountInPart = 4;
constexpr int kVerticesInPart = 8;
}  // namespace OscRuleLayout
