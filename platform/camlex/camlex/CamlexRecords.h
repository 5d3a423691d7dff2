/* Records exchanged with the ONVIF client library (CamlexSdk.h).
 *
 * Every record has a fixed size and holds no pointer, so the sizes are the
 * same on every platform. Text fields are UTF-8, zero-terminated, cut on
 * character boundaries. Fields named reserved are zero.
 */
#ifndef CAMLEX_RECORDS_H
#define CAMLEX_RECORDS_H

#include <stdint.h>

#ifdef __cplusplus
#define CAMLEX_STATIC_ASSERT(cond, text) static_assert(cond, text)
extern "C" {
#else
#define CAMLEX_STATIC_ASSERT(cond, text) _Static_assert(cond, text)
#endif

/* Which picture a real-play start asks for (passed by value). */
typedef struct CamlexClientInfo {
  int32_t channel; /* 0: video source, 0-based */
  int32_t stream;  /* 4: 0 main (largest picture), 1 sub, 2 third ... */
  int32_t reserved[32];
} CamlexClientInfo;
CAMLEX_STATIC_ASSERT(sizeof(CamlexClientInfo) == 136, "CamlexClientInfo is 136 bytes");

/* What the data callback gets with each block (infoKind 0: one whole frame
 * in the private frame format, header included). The words at 48 and 52
 * count progress (done, total) of transfers that have an end; a live stream
 * leaves both 0. */
typedef struct CamlexFrameInfo {
  int32_t infoKind;      /* 0: CAMLEX_INFO_PRIVATE_FRAME */
  int32_t frameKind;     /* 4: 0xFC key frame, 0xFD other video frame, 0xFA audio */
  int32_t codec;         /* 8: 2 H.264, 5 H.265 (video), 0x0E G.711 A-law (audio) */
  int32_t width;         /* 12: picture size (video) */
  int32_t height;        /* 16 */
  int32_t frameRate;     /* 20 */
  uint32_t packedTime;   /* 24: the frame header's time word */
  uint32_t sequence;     /* 28: frames delivered since the stream opened */
  int64_t timestampMs;   /* 32: stream time in ms */
  int32_t reserved[2];   /* 40 */
  int32_t progressDone;  /* 48 */
  int32_t progressTotal; /* 52 */
  int32_t reserved2[2];  /* 56 */
} CamlexFrameInfo;
CAMLEX_STATIC_ASSERT(sizeof(CamlexFrameInfo) == 64, "CamlexFrameInfo is 64 bytes");

/* One PTZ command (passed by value). */
typedef struct CamlexPtzCommand {
  int32_t command; /* 0: CamlexPtzCode */
  int32_t p1;      /* 4: moves: speed 1-8; presets: preset number */
  int32_t p2;      /* 8: moves and lens: speed 1-8 */
  int32_t reserved[2];
} CamlexPtzCommand;
CAMLEX_STATIC_ASSERT(sizeof(CamlexPtzCommand) == 20, "CamlexPtzCommand is 20 bytes");

/* One device answering the LAN search. */
typedef struct CamlexLanEntry {
  char serial[32];      /* 0: the endpoint's identity (hex digits) */
  char model[96];       /* 32: hardware text of the device's scopes */
  int32_t vendor;       /* 128: 1, ONVIF */
  char location[64];    /* 132: location text of the device's scopes */
  char hostName[64];    /* 196: name text of the device's scopes */
  char reserved0[64];   /* 260 */
  char address[16];     /* 324: IPv4 address of the device service */
  char reserved4[16];   /* 340 */
  char mask[16];        /* 356: empty (not announced) */
  char reserved5[16];   /* 372 */
  char gateway[16];     /* 388: empty (not announced) */
  char reserved6[16];   /* 404 */
  char mac[32];         /* 420: MAC text when the device announces one */
  char serviceUrl[128]; /* 452: the device service address */
  int32_t port;         /* 580: TCP port of the device service */
  int32_t reserved1;    /* 584 */
  int32_t reserved2;    /* 588 */
  char reserved3[128];  /* 592 */
} CamlexLanEntry;
CAMLEX_STATIC_ASSERT(sizeof(CamlexLanEntry) == 720, "CamlexLanEntry is 720 bytes");

/* Device information (CAMLEX_GetDeviceConfig, category CAMLEX_CFG_DEVICE_INFO). */
typedef struct CamlexDeviceInfo {
  char serialNumber[64];    /* 0 */
  char manufacturer[64];    /* 64 */
  char model[64];           /* 128 */
  char firmwareVersion[64]; /* 192 */
  int32_t videoSources;     /* 256 */
  int32_t deviceKind;       /* 260: CamlexDeviceKind */
  char hardwareId[64];      /* 264 */
  char reserved[128];       /* 328 */
} CamlexDeviceInfo;
CAMLEX_STATIC_ASSERT(sizeof(CamlexDeviceInfo) == 456, "CamlexDeviceInfo is 456 bytes");

/* Input and output counts (CAMLEX_QueryDevice, category CAMLEX_QUERY_ABILITY). */
typedef struct CamlexDeviceAbility {
  int32_t videoSources;  /* 0 */
  int32_t mediaProfiles; /* 4 */
  int32_t ptz;           /* 8: 1 when a video source takes PTZ commands */
  int32_t events;        /* 12: 1 when the device offers event subscription */
  int32_t alarmInputs;   /* 16 */
  int32_t reserved0[2];  /* 20 */
  int32_t alarmOutputs;  /* 28 */
  int32_t reserved1[32]; /* 32 */
} CamlexDeviceAbility;
CAMLEX_STATIC_ASSERT(sizeof(CamlexDeviceAbility) == 160, "CamlexDeviceAbility is 160 bytes");

/* One channel layout of the channel table: counts of digital and analog
 * channels, six classes each (ONVIF devices use class 0 only). */
typedef struct CamlexChannelLayout {
  int32_t digital[6];  /* 0 */
  char reserved0[128]; /* 24 */
  int32_t analog[6];   /* 152 */
  char reserved1[128]; /* 176 */
} CamlexChannelLayout;
CAMLEX_STATIC_ASSERT(sizeof(CamlexChannelLayout) == 304, "CamlexChannelLayout is 304 bytes");

enum { CAMLEX_MAX_CHANNEL_LAYOUTS = 32 };

/* The channel table (category CAMLEX_CFG_CHANNEL_TABLE); category
 * CAMLEX_CFG_CHANNEL_LAYOUT_INDEX gives the index of the layout in use. */
typedef struct CamlexChannelTable {
  int32_t count;                                           /* 0: layouts filled */
  CamlexChannelLayout layouts[CAMLEX_MAX_CHANNEL_LAYOUTS]; /* 4 */
  char reserved[128];                                      /* 9732 */
} CamlexChannelTable;
CAMLEX_STATIC_ASSERT(sizeof(CamlexChannelTable) == 9860, "CamlexChannelTable is 9860 bytes");

/* Date and time to set (CAMLEX_DeviceControl, CAMLEX_CONTROL_SET_TIME). */
typedef struct CamlexTime {
  int32_t year;          /* 0: UTC date and time */
  int32_t month;         /* 4: 1-12 */
  int32_t day;           /* 8: 1-31 */
  int32_t reserved0;     /* 12 */
  int32_t hour;          /* 16 */
  int32_t minute;        /* 20 */
  int32_t second;        /* 24 */
  int32_t offsetMinutes; /* 28: UTC minus local time of the PC (UTC+8 gives -480) */
  int32_t reserved1[7];  /* 32 */
} CamlexTime;
CAMLEX_STATIC_ASSERT(sizeof(CamlexTime) == 60, "CamlexTime is 60 bytes");

#ifdef __cplusplus
}
#endif

#endif /* CAMLEX_RECORDS_H */
