// The records that a plate camera's settings travel in, one per function id.
// Each is a wire format: little-endian, exactly these offsets, reserved bytes
// included; the engine moves them whole between the widget and the camera.
// A widget keeps its record as a member for its whole life (the engine may
// write a read's answer into it until that answer arrives, see PlateRequest).
#pragma once

#include <cstddef>
#include <cstdint>

#include "KelmClient.h"

namespace plate {

// Function ids of the plate camera's settings.
enum Function : int {
  kLightControl = 0,
  kRecognizeTrigger = 1,
  kLedSet = 3,
  kRecognizeMode = 4,
  kListMode = 5,
  kAutoGate = 6,
  kListOperation = 7,
  kLedShow = 8,
  kEntryExit = 10,
  kOpenGate = 11,
  kAreaSet = 12,
};

// Function 7's sub-id: list x 6 + operation (list 0 white, 1 black).
enum ListOperation : int {
  kListAdd = 0,
  kListDelete = 1,
  kListUpdate = 2,
  kListSeek = 3,
  kListImport = 4,
  kListExport = 5
};
enum ListKind : int { kWhiteList = 0, kBlackList = 1 };
constexpr int kListOperations = 6;
constexpr int listSubId(ListKind list, ListOperation op) { return int(list) * kListOperations + int(op); }

// The request's text (function 7's file path): as long as the engine carries.
constexpr int kMaxRequestText = KELM_MAX_REQUEST_PATH;

#pragma pack(push, 1)

// Function 0.
struct LPRLightControlConfig {
  uint8_t lightMode;   // 0 Close, 1 Open, 2 Auto Adjust
  uint8_t lightLevel;  // 1..10
  uint8_t reserved[2];
};
static_assert(sizeof(LPRLightControlConfig) == 4);

// Function 1: one byte, 1 = recognise once now.
struct LPRRecognizeTriggerConfig {
  uint8_t trigger;
};
static_assert(sizeof(LPRRecognizeTriggerConfig) == 1);

// Function 4.
struct LPRRecognizeModeConfig {
  uint8_t recognizeMode;  // 0 Video, 1 Group Coil, 2 Auto
  uint8_t reserved[3];
};
static_assert(sizeof(LPRRecognizeModeConfig) == 4);

// One half of function 5's record; every field one unsigned byte.
struct LPRListModeEntry {
  uint8_t listType;                // 0 black, 1 white
  uint8_t workMode;                // 0 Close, 1 OffLine Work, 2 Always Work
  uint8_t matchFlags;              // bit 0 Exact, 1 ignore Chinese, 2 similar, 3 plain char
  uint8_t misunderstandingLength;  // 1..3
};
static_assert(sizeof(LPRListModeEntry) == 4);

// Function 5: the black half first, then the white half.
struct LPRBlackWhiteListModeConfig {
  LPRListModeEntry black;
  LPRListModeEntry white;
};
static_assert(sizeof(LPRBlackWhiteListModeConfig) == 8);
static_assert(offsetof(LPRBlackWhiteListModeConfig, white) == 4);

// Function 11.
struct LPROpenGateConfig {
  uint8_t open;  // 1 = open the gate
  uint8_t reserved[3];
  int32_t reserved2;
};
static_assert(sizeof(LPROpenGateConfig) == 8);

// Function 10.
struct LPREntryExitSetConfig {
  uint8_t cameraMode;   // 0 Entry, 1 Exit
  char cameraName[24];  // zero-terminated, at most 23 bytes of text
};
static_assert(sizeof(LPREntryExitSetConfig) == 25);
constexpr int kMaxCameraNameBytes = 23;

// One entry of an LED screen block.
struct LPRLedEntry {
  uint8_t inUse;
  uint8_t reserved;
  uint8_t line;  // 1 or 2
  uint8_t item;  // 0..7, 7 = custom text
  char text[120];
};
static_assert(sizeof(LPRLedEntry) == 124);
constexpr int kMaxLedTextBytes = 119;
constexpr int kLedEntriesPerBlock = 8;

// Function 3: four blocks of eight entries, entering idle/busy then leaving
// idle/busy.
struct LPRLedSetConfig {
  uint8_t audioEnable;
  uint8_t reserved[3];
  LPRLedEntry blocks[4][kLedEntriesPerBlock];
};
static_assert(sizeof(LPRLedSetConfig) == 3972);
static_assert(offsetof(LPRLedSetConfig, blocks) == 4);

// Function 6.
struct LPRAutoControlGateConfig {
  uint8_t entryEnable;
  uint8_t exitEnable;
};
static_assert(sizeof(LPRAutoControlGateConfig) == 2);

// Function 8.
struct LPRLedShowConfig {
  uint8_t showType;  // 0 free parking spaces, 1 amount of money
  uint8_t lineNo;    // 1 or 2
  uint8_t interval;  // seconds
  uint8_t reserved;
  int32_t data;
};
static_assert(sizeof(LPRLedShowConfig) == 8);

// One row of a list, and function 7's seek buffer of 512 of them.
struct LPRListEntry {
  char plate[20];
  char beginTime[24];
  char endTime[24];
};
static_assert(sizeof(LPRListEntry) == 68);
constexpr int kMaxPlateBytes = 19;
constexpr int kSeekEntries = 512;

struct LPRListSeekBuffer {
  LPRListEntry entries[kSeekEntries];
  int32_t tail;
};
static_assert(sizeof(LPRListSeekBuffer) == 34820);

// The plate area block at byte 24 of function 12's record; coordinates are
// 0..8192 of the picture, plate widths pixels of a 1280-wide picture.
struct PLATE_AREA_INFO {
  int32_t cityLetterIndex;
  int32_t provinceIndex;
  uint8_t plateTypeMask;
  uint8_t vehicleColorMask;
  uint8_t vehicleSizeMask;
  uint8_t reserved;
  int32_t vehicleBrandMask;
  int32_t refLineLeft;
  int32_t refLineTop;
  int32_t refLineRight;
  int32_t refLineBottom;
  int32_t areaX;
  int32_t areaY;
  int32_t areaWidth;
  int32_t areaHeight;
  uint8_t reserved2[96];
  int32_t maxPlateWidth;
  int32_t minPlateWidth;
  uint8_t reserved3[4];
};
static_assert(sizeof(PLATE_AREA_INFO) == 156);
static_assert(offsetof(PLATE_AREA_INFO, vehicleBrandMask) == 12);
static_assert(offsetof(PLATE_AREA_INFO, refLineLeft) == 16);
static_assert(offsetof(PLATE_AREA_INFO, areaX) == 32);
static_assert(offsetof(PLATE_AREA_INFO, maxPlateWidth) == 144);

#pragma pack(pop)

// Function 12's record is the configuration library's plate check record;
// only the area block at kAreaOffset is read or written, the rest goes back
// as the last read left it.
constexpr int kPlateCheckRecordBytes = 2740;
constexpr int kAreaOffset = 24;

}  // namespace plate
