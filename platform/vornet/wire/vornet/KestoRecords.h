// Records exchanged with the device network SDK (KestoSdk.h).
//
// Every record keeps its documented field order and size; none holds a
// pointer, so the sizes are the same on every platform. Text fields are UTF-8,
// zero-terminated, cut on character boundaries.
#pragma once

#include <stdint.h>

#ifndef __cplusplus
#include <assert.h>  // static_assert in C11
#endif

#ifdef __cplusplus
extern "C" {
#endif

// What a login reports about the device (filled by KESTO_Login; zero it first).
typedef struct SdkDeviceInfo {
  char softwareVersion[64];  // 0
  char reserved0[160];       // 64
  char serialNumber[64];     // 224
  int32_t analogChannels;    // 288
  int32_t reserved1;         // 292
  int32_t alarmInputs;       // 296
  int32_t alarmOutputs;      // 300
  int32_t reserved2[5];      // 304
  int32_t digitalChannels;   // 324
  int32_t reserved3;         // 328
  int32_t deviceType;        // 332
  char deviceText[64];       // 336
  char reserved4[44];        // 400
  char cloudErrorText[384];  // 444
  int32_t loginFlags;        // 828: 1000 asks for the upgrade login of vendor 10
} SdkDeviceInfo;
static_assert(sizeof(SdkDeviceInfo) == 832, "SdkDeviceInfo is 832 bytes");

// Which picture a real-play start asks for.
typedef struct SdkRealPlayClient {
  int32_t channel;  // 0-based
  int32_t stream;   // 0 main, 1 sub
  int32_t reserved[3];
} SdkRealPlayClient;
static_assert(sizeof(SdkRealPlayClient) == 20, "SdkRealPlayClient is 20 bytes");

// Date and time as the SDK passes it (weekday 0 = Sunday).
typedef struct SdkDateTime {
  int32_t year, month, day, weekday, hour, minute, second, dst;
} SdkDateTime;
static_assert(sizeof(SdkDateTime) == 32, "SdkDateTime is 32 bytes");

// One alarm message (message kind 1): eleven words, then a description text.
typedef struct SdkAlarmInfo {
  int32_t channel;
  int32_t event;   // SDK alarm event (KestoAlarmEvent)
  int32_t status;  // 1 started, 0 stopped
  int32_t year, month, day, weekday, hour, minute, second;
  int32_t extra;
  char description[128];
} SdkAlarmInfo;
static_assert(sizeof(SdkAlarmInfo) == 172, "SdkAlarmInfo is 172 bytes");

// SDK alarm events as the devices send them.
enum KestoAlarmEvent {
  KESTO_ALARM_LOCAL_INPUT = 1,
  KESTO_ALARM_NET_INPUT = 2,
  KESTO_ALARM_MANUAL = 3,
  KESTO_ALARM_MOTION = 4,
  KESTO_ALARM_VIDEO_LOSS = 5,
  KESTO_ALARM_BLIND = 6,
  KESTO_ALARM_DISK_ERROR = 11,
  KESTO_ALARM_DISK_FULL = 12,
  KESTO_ALARM_ANALYSIS = 25,
  KESTO_ALARM_BLUR = 34,
  KESTO_ALARM_HUMAN = 39,
  KESTO_ALARM_FACE = 40
};

// Capability record of SDK configuration command 9 (system functions): one
// byte per function; the offsets the client reads are named below.
typedef struct SdkSystemFunction {
  uint8_t flags[229];
} SdkSystemFunction;
static_assert(sizeof(SdkSystemFunction) == 229, "SdkSystemFunction is 229 bytes");

enum KestoSystemFunctionOffset {
  KESTO_SF_MANUAL_ALARM_OUT = 16,
  KESTO_SF_MOTION_CHECK = 34,
  KESTO_SF_MOTION_CHECK2 = 39,
  KESTO_SF_FISHEYE = 174,
  KESTO_SF_OEM_STATUS = 182,
  KESTO_SF_LOG_STORAGE = 199,
  KESTO_SF_IPC_TALK = 204,
  KESTO_SF_VOLUME = 205,
  KESTO_SF_CAPABILITY = 225
};

// Device time record (SDK configuration command 18).
typedef struct SdkDstRule {
  int32_t year, month, week, day, hour, minute;  // week 1-5 (5 last), 0 = calendar date
} SdkDstRule;
static_assert(sizeof(SdkDstRule) == 24, "SdkDstRule is 24 bytes");

typedef struct SdkTimeRecord {
  int32_t year, month, day, reserved0;  // 0
  int32_t hour, minute, second;         // 16
  char reserved1[108];                  // 28
  uint8_t dstEnabled;                   // 136
  char reserved2[7];                    // 137
  SdkDstRule dstStart;                  // 144
  SdkDstRule dstEnd;                    // 168
} SdkTimeRecord;
static_assert(sizeof(SdkTimeRecord) == 192, "SdkTimeRecord is 192 bytes");

// Time zone (SDK configuration command 165): offset in minutes, UTC+8 = -480.
typedef struct SdkTimeZone {
  int32_t offsetMinutes;
  int32_t reserved;
} SdkTimeZone;
static_assert(sizeof(SdkTimeZone) == 8, "SdkTimeZone is 8 bytes");

// One device answering a LAN search.
typedef struct SdkLanEntry {
  char hostName[64];   // 0
  uint8_t address[4];  // 64
  uint8_t mask[4];     // 68
  uint8_t gateway[4];  // 72
  char text1[32];      // 76   IPv6 gateway
  char text2[58];      // 108  IPv6 address (empty: the device has none)
  char text3[42];      // 166  IPv6 mask
  int32_t netWord208;  // 208
  int32_t tcpPort;     // 212
  int32_t netWord216;  // 216
  int32_t httpPort;    // 220
  int32_t netWord224;  // 224
  int32_t netWord228;  // 228
  int32_t netWord232;  // 232
  int32_t netWord236;  // 236
  uint8_t dhcp;        // 240
  char mac[32];        // 241
  char serial[32];     // 273
  char reserved0[7];   // 305
  int32_t deviceKind;  // 312
  char text316[128];   // 316
  char text444[32];    // 444
  // The random account of a device fresh from the factory; empty otherwise.
  char randomUser[28];      // 476
  char randomPassword[32];  // 504
} SdkLanEntry;
static_assert(sizeof(SdkLanEntry) == 536, "SdkLanEntry is 536 bytes");

// Address change without login (KESTO_SetConfigOverNet), addressed by MAC.
typedef struct SdkNetConfig {
  char hostName[64];   // 0
  uint32_t address;    // 64, network order
  uint32_t mask;       // 68
  uint32_t gateway;    // 72
  int32_t words[7];    // 76..100
  int32_t reserved0;   // 104
  uint8_t dhcp;        // 108
  char mac[32];        // 109
  char user[64];       // 141
  char password[64];   // 205
  char pcMac[35];      // 269
  int32_t flag;        // 304
  char reserved1[92];  // 308
} SdkNetConfig;
static_assert(sizeof(SdkNetConfig) == 400, "SdkNetConfig is 400 bytes");

// Record search condition; also the time range of playback and download by time.
typedef struct SdkFindCondition {
  int32_t channel;    // 0
  int32_t fileType;   // 4
  int32_t begin[6];   // 8: year, month, day, hour, minute, second
  int32_t end[6];     // 32
  char fileName[32];  // 56: the SDK writes the chosen name of a download by time
  char reserved[8];   // 88
  char text1[32];     // 96
  char text2[32];     // 128
} SdkFindCondition;
static_assert(sizeof(SdkFindCondition) == 160, "SdkFindCondition is 160 bytes");

// One record file on the device.
typedef struct SdkFileRecord {
  int32_t channel;     // 0
  int32_t size;        // 4, kilobytes
  char fileName[108];  // 8
  SdkDateTime begin;   // 116
  SdkDateTime end;     // 148
  int32_t word180;     // 180
  int32_t word184;     // 184
} SdkFileRecord;
static_assert(sizeof(SdkFileRecord) == 188, "SdkFileRecord is 188 bytes");

// PTZ record call (command 31).
typedef struct SdkPtzRecord {
  int32_t p1, p2, p3, stop;
} SdkPtzRecord;
static_assert(sizeof(SdkPtzRecord) == 16, "SdkPtzRecord is 16 bytes");

// Device log query.
typedef struct SdkLogCondition {
  int32_t type;       // 0 all
  SdkDateTime begin;  // 4
  SdkDateTime end;    // 36
  int32_t position;   // 68: index of the first item wanted
} SdkLogCondition;
static_assert(sizeof(SdkLogCondition) == 72, "SdkLogCondition is 72 bytes");

typedef struct SdkLogItem {
  char type[24];
  char data[96];
  SdkDateTime time;
  int32_t position;
  int32_t reserved;
} SdkLogItem;
static_assert(sizeof(SdkLogItem) == 160, "SdkLogItem is 160 bytes");

enum { KESTO_LOG_PAGE_ITEMS = 128 };

typedef struct SdkLogResult {
  int32_t count;
  SdkLogItem items[KESTO_LOG_PAGE_ITEMS];
} SdkLogResult;
static_assert(sizeof(SdkLogResult) == 20484, "SdkLogResult is 20484 bytes");

#ifdef __cplusplus
}
#endif
