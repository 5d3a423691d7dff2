// The camera parameter record (types 45, 354 and 355, one record of 101116
// bytes): the offsets the camera pages read, its exposure-time table and the
// millisecond texts of the exposure limits. Every per-channel part is an
// array of 64 entries; a channel outside it has no entry, and a page bound
// to one edits nothing.
//
// Plain functions on the page's buffer; GUI thread only through the pages.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace CameraParamRecord {

constexpr int kSize = 101116;
constexpr int kTypeParam = 45;
constexpr int kTypeAdvanced = 354;
constexpr int kTypeImage = 355;
constexpr int kChannels = 64;

// Feature flags, one byte each at the record's start.
constexpr int kFlagWideDynamic = 0;
constexpr int kFlagClearFog = 2;
constexpr int kFlagPictureMode = 3;
constexpr int kFlagFisheye = 4;
constexpr int kFlagMotionDayNight = 5;
constexpr int kFlagWarmLight = 6;

// Per-channel arrays: where entry 0 starts and the bytes of one entry.
constexpr int kIsp = 8;
constexpr int kIspBytes = 264;
constexpr int kExposure = 16904;
constexpr int kExposureBytes = 84;
constexpr int kClearFog = 22456;
constexpr int kClearFogBytes = 12;
constexpr int kMotion = 23288;
constexpr int kMotionBytes = 1056;
constexpr int kColour = 90872;
constexpr int kColourBytes = 120;
constexpr int kVolume = 98556;
constexpr int kVolumeBytes = 40;

// Record-level fields.
constexpr int kExposureCount = 22280;
constexpr int kExposureTable = 22284;
constexpr int kExposureSlots = 35;
constexpr int kNoRedFaceFlag = 22426;
constexpr int kLdcFlag = 22427;
constexpr int kLdcMinimum = 22428;
constexpr int kLdcMaximum = 22430;
constexpr int kFisheyeMounting = 23224;
constexpr int kFisheyeScene = 23228;
constexpr int kVolumeFlag = 98552;

// Within an exposure entry.
constexpr int kExposureMode = 20;
constexpr int kExposureMinimum = 24;
constexpr int kExposureMaximum = 28;
constexpr int kDayNightMode = 4;
// Day/night mode that marks the channel's motion entry.
constexpr int kIntellMotionDetect = 3;

// Exposure limits in microseconds.
constexpr int kShortestExposure = 100;
constexpr int kLongestExposure = 80000;

// Where channel's entry of an array starts, or -1 for a channel outside it.
int entryAt(int first, int stride, int channel);
// The exposure-time count as a page may use it: a stored count outside
// 0..35 is held to that range, so the table is never read past its slots.
int exposureCount(const char* record, int size);
// Sorts the first exposureCount entries of the table in place, longest
// first (unsigned), as every load does; a save then sends it sorted.
void sortExposureTable(char* record, int size);
// The exposure-mode items after "Auto", one per counted entry in table
// order: "HandOper1/N" with N = 1000000 / entry; an entry of 0 (no time)
// shows "HandOper1/0" instead of dividing by it. handOper is the translated
// prefix.
QStringList exposureItems(const char* record, int size, const QString& handOper);

// A limit as the page shows it: "%0.3f" milliseconds.
QString limitText(uint32_t microseconds);
// A typed limit in microseconds: the integer part of (milliseconds + 0.0001)
// x 1000; -1 when the text is no number.
int64_t limitFromText(const QString& text);
// A limit the device takes: 0.1 ms to 80 ms.
bool limitInRange(int64_t microseconds);

}  // namespace CameraParamRecord
