/*
 * Device configuration records: every record that the configuration library
 * (TesselApi.h) and the engine's configuration session exchange with the
 * program and with the device.
 *
 * Layout rules (they make each record a wire format):
 *  - Integers are little-endian; int32 is signed unless a comment says
 *    otherwise. Texts are 8-bit (UTF-8 on this system), zero-terminated inside
 *    their field and cut on a character boundary.
 *  - Records without a pointer keep their documented size and field offsets
 *    exactly; a static assertion on the size sits next to each record.
 *  - A field that holds a pointer stays a real pointer: such records are
 *    declared with 4-byte packing, so only the fields after the pointer move
 *    (4 bytes per pointer on a 64-bit build); their assertion says documented
 *    size + 4 x pointers. Read and assign such a pointer by value, never take
 *    its address (it may be misaligned).
 *  - A record whose fields no part of the engine reads is declared opaque (a
 *    sized byte array): the library and the engine move it whole. The pages
 *    that edit a record field by field replace its byte array with the fields
 *    they name, keeping the size.
 *
 * The records are plain C structs; the header compiles as C.
 */
#ifndef TESSEL_RECORDS_H
#define TESSEL_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#include "KelmRecords.h"

#ifdef __cplusplus
#define TESSEL_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define TESSEL_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* An opaque record of n bytes. */
#define TESSEL_OPAQUE_RECORD(name, n) \
  typedef struct name {               \
    uint8_t bytes[n];                 \
  } name;                             \
  TESSEL_STATIC_ASSERT(sizeof(name) == (n), #name " must be " #n " bytes")

/* ========================================================================= */
/* Typed records of the configuration library                                 */
/* ========================================================================= */

/* Capability record: one byte per device function (229 bytes). */
typedef struct SDK_SystemFunction {
  uint8_t flags[229];
} SDK_SystemFunction;
TESSEL_STATIC_ASSERT(sizeof(SDK_SystemFunction) == 229, "SDK_SystemFunction must be 229 bytes");

/* Bytes of SDK_SystemFunction that the engine reads. */
enum SystemFunctionByte {
  SYSFUNC_MANUAL_ALARM_OUT = 16, /* manual alarm output offered */
  SYSFUNC_MOTION_CHECK = 34,     /* motion detection offered */
  SYSFUNC_MOTION_CHECK_OFF = 39, /* non-zero: the motion record must not be read */
  SYSFUNC_FISHEYE = 174,         /* fisheye camera */
  SYSFUNC_OEM_STATUS = 182,      /* the status block (command 275) can be read */
  SYSFUNC_IPC_TALK = 204,        /* talk to a camera channel */
  SYSFUNC_VOLUME = 205,          /* the camera's audio volume can be set */
  SYSFUNC_CAPABILITY_VALUE = 225 /* capability value kept with the device record */
};

TESSEL_OPAQUE_RECORD(SDK_ChannelNameConfigAll, 4096);
TESSEL_OPAQUE_RECORD(SYSTEM_VIRSION_INFO, 640);
TESSEL_OPAQUE_RECORD(STORAGEDEVICEINFO_CONFIG, 5608);
TESSEL_OPAQUE_RECORD(PTZ_CONFIG_INFO, 17172);
TESSEL_OPAQUE_RECORD(CAMERA_PARAM_INFO, 101116);
TESSEL_OPAQUE_RECORD(CAMERA_VERSION_All, 18432);
TESSEL_OPAQUE_RECORD(ABNORMAL_ALARM_CONFIG_INFO, 12868);
TESSEL_OPAQUE_RECORD(MOTION_ALARM_CONFIG_INFO, 255584);
TESSEL_OPAQUE_RECORD(VIDEO_ANALYSE_ALARM_CONFIG_INFO, 14180);
TESSEL_OPAQUE_RECORD(HUMAN_MOTION_DETECT_CONFIG, 164628);
TESSEL_OPAQUE_RECORD(SHELTER_ALARM_CONFIG_INFO, 2588);
TESSEL_OPAQUE_RECORD(VIDEO_LOSS_ALARM_CONFIG_INFO, 2584);
TESSEL_OPAQUE_RECORD(ALARM_IN_CONFIG_INFO, 166952);
TESSEL_OPAQUE_RECORD(RECORDSETTING_CONFIG, 1372);
TESSEL_OPAQUE_RECORD(SDK_SnapshotConfig, 1356);
TESSEL_OPAQUE_RECORD(SNAPSCHDULE_CONFIG, 591112);
TESSEL_OPAQUE_RECORD(SAFE_QUESTION_INFO, 4016);
/* The engine's public header declares this record too, identically; the
 * first of the two headers declares it. */
#ifndef DIGIT_CHANNEL_CONFIG_INFO_DECLARED
#define DIGIT_CHANNEL_CONFIG_INFO_DECLARED
typedef struct DIGIT_CHANNEL_CONFIG_INFO {
  uint8_t Data[1239336];
} DIGIT_CHANNEL_CONFIG_INFO;
#endif
TESSEL_STATIC_ASSERT(sizeof(DIGIT_CHANNEL_CONFIG_INFO) == 1239336,
                     "DIGIT_CHANNEL_CONFIG_INFO must be 1239336 bytes");
TESSEL_OPAQUE_RECORD(DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO, 216);
TESSEL_OPAQUE_RECORD(UART_CONFIG_INFO, 3308);
TESSEL_OPAQUE_RECORD(AUTOMAINTAIN_CONFIG, 96);
TESSEL_OPAQUE_RECORD(UPGRADE_CONFIG, 2988);
TESSEL_OPAQUE_RECORD(SDK_NetDecorderChnStatusAll, 13696);
TESSEL_OPAQUE_RECORD(CHANNEL_MODE_CONFIG, 4696);
TESSEL_OPAQUE_RECORD(PLATE_CHECK_ALARM_CONFIG_INFO, 2740);
TESSEL_OPAQUE_RECORD(FACE_CHECK_ALARM_CONFIG_INFO, 2600);
TESSEL_OPAQUE_RECORD(FACEMOTION_CHECK_ALARM_CONFIG_INFO, 2632);
TESSEL_OPAQUE_RECORD(BLUR_CHECK_ALARM_CONFIG_INFO, 2592);
TESSEL_OPAQUE_RECORD(SDK_CONFIG_NET_COMMON, 144);
TESSEL_OPAQUE_RECORD(SDK_IPSetCfg, 220);

/* The recorder's search of its own network: 500 network blocks (72,000 bytes). */
enum { LOCAL_DEVICE_LIST_ENTRIES = 500 };
typedef struct SDK_LocalDeviceList {
  SDK_CONFIG_NET_COMMON entries[LOCAL_DEVICE_LIST_ENTRIES];
} SDK_LocalDeviceList;
TESSEL_STATIC_ASSERT(sizeof(SDK_LocalDeviceList) == 72000, "SDK_LocalDeviceList must be 72000 bytes");

/* The recorder's search by protocol: a count and 256 entries of 536 bytes. */
enum { NET_DEV_LIST_ENTRIES = 256, NET_DEV_LIST_ENTRY_SIZE = 536 };
typedef struct SDK_NetDevList {
  int32_t count;
  uint8_t entries[NET_DEV_LIST_ENTRIES][NET_DEV_LIST_ENTRY_SIZE];
} SDK_NetDevList;
TESSEL_STATIC_ASSERT(sizeof(SDK_NetDevList) == 137220, "SDK_NetDevList must be 137220 bytes");

/* Wi-Fi access points found by the device: a count and 32 entries of 140 bytes. */
enum { WIFI_DEVICE_ENTRIES = 32, WIFI_DEVICE_ENTRY_SIZE = 140 };
typedef struct SDK_NetWifiDeviceAll {
  int32_t count;
  uint8_t entries[WIFI_DEVICE_ENTRIES][WIFI_DEVICE_ENTRY_SIZE];
} SDK_NetWifiDeviceAll;
TESSEL_STATIC_ASSERT(sizeof(SDK_NetWifiDeviceAll) == 4484, "SDK_NetWifiDeviceAll must be 4484 bytes");

/* Network settings, with the RTSP service's part at bytes 2608-3019 (3,024 bytes). */
enum { NET_CONFIG_RTSP_OFFSET = 2608, NET_CONFIG_RTSP_SIZE = 412 };
TESSEL_OPAQUE_RECORD(NET_CONFIG_INFO, 3024);

/* Restore defaults: one byte per group of settings (14 bytes); bytes 3-12 are
 * the groups that "restore all" sets. */
enum { RESUME_DEFAULT_FIRST_GROUP = 3, RESUME_DEFAULT_LAST_GROUP = 12 };
TESSEL_OPAQUE_RECORD(RESUME_DEFAULT_INFO, 14);

/* Configuration file transfer (DEVICEIMPORTANDEXPORT_CONFIG) is declared
 * with the engine's exported records: the program fills it as it is. */

/* One point of the daylight-saving period (24 bytes). week 0: the point is a
 * date (day = day of month); 1-5: that occurrence of weekday `day` (0 Sunday). */
typedef struct DST_TIME_INFO {
  int32_t year, month, week, day, hour, minute;
} DST_TIME_INFO;
TESSEL_STATIC_ASSERT(sizeof(DST_TIME_INFO) == 24, "DST_TIME_INFO must be 24 bytes");

/* Date and time of a configuration record (28 bytes; the word at 12 is not a
 * time field and is left as it is). */
typedef struct ConfigTimeRecord {
  int32_t year;   /* 0 */
  int32_t month;  /* 4 */
  int32_t day;    /* 8 */
  int32_t other;  /* 12 */
  int32_t hour;   /* 16 */
  int32_t minute; /* 20 */
  int32_t second; /* 24 */
} ConfigTimeRecord;
TESSEL_STATIC_ASSERT(sizeof(ConfigTimeRecord) == 28, "ConfigTimeRecord must be 28 bytes");

/* General settings (8,812 bytes). */
enum { GENERAL_LANGUAGE_NAMES = 128, GENERAL_VIDEO_STANDARD_NAMES = 3, GENERAL_NAME_SIZE = 64 };
typedef struct GENERAL_CONFIG_INFO {
  uint8_t timeZoneOffered;                                   /* 0    0: the time zone is not offered */
  uint8_t reserved1[219];                                    /* 1 */
  int32_t timeZone;                                          /* 220  negated minutes east of UTC */
  uint8_t reserved2[4];                                      /* 224 */
  int32_t languageCount;                                     /* 228  names the device offers */
  char languages[GENERAL_LANGUAGE_NAMES][GENERAL_NAME_SIZE]; /* 232 */
  int32_t videoStandardCount;                                /* 8424 */
  char videoStandards[GENERAL_VIDEO_STANDARD_NAMES][GENERAL_NAME_SIZE]; /* 8428 */
  ConfigTimeRecord time;                                                /* 8620 device date and time */
  uint8_t reserved3[8];                                                 /* 8648 */
  int32_t diskFullAction; /* 8656 0 stop recording, 1 overwrite */
  uint8_t reserved4[72];  /* 8660 */
  int32_t standbyMinutes; /* 8732 */
  int32_t videoStandard;  /* 8736 index into videoStandards */
  int32_t language;       /* 8740 index into the language key table */
  int32_t dateFormat;     /* 8744 0 YYMMDD, 1 MMDDYY, 2 DDMMYY */
  int32_t dateSeparator;  /* 8748 0 ".", 1 "-", 2 "/" */
  int32_t timeFormat;     /* 8752 0 24-hour, 1 12-hour */
  int32_t dstEnabled;     /* 8756 */
  uint8_t reserved5[4];   /* 8760 */
  DST_TIME_INFO dstStart; /* 8764 */
  DST_TIME_INFO dstEnd;   /* 8788 */
} GENERAL_CONFIG_INFO;
TESSEL_STATIC_ASSERT(sizeof(GENERAL_CONFIG_INFO) == 8812, "GENERAL_CONFIG_INFO must be 8812 bytes");
TESSEL_STATIC_ASSERT(offsetof(GENERAL_CONFIG_INFO, videoStandardCount) == 8424, "videoStandardCount at 8424");
TESSEL_STATIC_ASSERT(offsetof(GENERAL_CONFIG_INFO, time) == 8620, "time at 8620");
TESSEL_STATIC_ASSERT(offsetof(GENERAL_CONFIG_INFO, diskFullAction) == 8656, "diskFullAction at 8656");
TESSEL_STATIC_ASSERT(offsetof(GENERAL_CONFIG_INFO, standbyMinutes) == 8732, "standbyMinutes at 8732");
TESSEL_STATIC_ASSERT(offsetof(GENERAL_CONFIG_INFO, dstStart) == 8764, "dstStart at 8764");

/* Display settings: the display part, then a copy of the general record
 * (1,413,520 bytes). */
enum { OUTPUT_MODE_GENERAL_OFFSET = 1404704 };
typedef struct OUTPUT_MODE_CONFIG_INFO {
  uint8_t display[OUTPUT_MODE_GENERAL_OFFSET]; /* 0 */
  GENERAL_CONFIG_INFO general;                 /* 1404704 */
  uint8_t tail[4];                             /* 1413516 */
} OUTPUT_MODE_CONFIG_INFO;
TESSEL_STATIC_ASSERT(sizeof(OUTPUT_MODE_CONFIG_INFO) == 1413520,
                     "OUTPUT_MODE_CONFIG_INFO must be 1413520 bytes");

/* Alarm outputs (528 bytes): the output a manual toggle acts on, then one
 * mode word and one state word per output. */
enum { ALARM_OUT_ENTRIES = 64 };
typedef struct AlarmOutEntry {
  int32_t mode; /* 1 and 2 are the two manual states */
  int32_t state;
} AlarmOutEntry;
typedef struct ALARM_OUT_CONFIG_INFO {
  int32_t reserved[3];                      /* 0 */
  int32_t outputNumber;                     /* 12 */
  AlarmOutEntry outputs[ALARM_OUT_ENTRIES]; /* 16 */
} ALARM_OUT_CONFIG_INFO;
TESSEL_STATIC_ASSERT(sizeof(ALARM_OUT_CONFIG_INFO) == 528, "ALARM_OUT_CONFIG_INFO must be 528 bytes");

/* Lamp of a camera channel (104 bytes): four mode-list flags, then the
 * white-light record (WhiteLightRecord below). */
enum { CAMERA_LIGHT_LIST_FLAGS = 4 };
typedef struct WhiteLightRecord {
  char workMode[64];     /* 0 */
  int32_t duration;      /* 64 seconds */
  int32_t level;         /* 68 sensitivity */
  int32_t periodEnabled; /* 72 */
  int32_t startHour;     /* 76 */
  int32_t startMinute;   /* 80 */
  int32_t reserved1;     /* 84 */
  int32_t endHour;       /* 88 */
  int32_t endMinute;     /* 92 */
  int32_t reserved2;     /* 96 */
} WhiteLightRecord;
TESSEL_STATIC_ASSERT(sizeof(WhiteLightRecord) == 100, "WhiteLightRecord must be 100 bytes");
typedef struct CAMERA_LIGHT_CONFIG {
  uint8_t listFlags[CAMERA_LIGHT_LIST_FLAGS]; /* 0 A warm light, B basic, C with "Intelligent", D with
                                                 "Atmosphere" */
  WhiteLightRecord light;                     /* 4 */
} CAMERA_LIGHT_CONFIG;
TESSEL_STATIC_ASSERT(sizeof(CAMERA_LIGHT_CONFIG) == 104, "CAMERA_LIGHT_CONFIG must be 104 bytes");

/* Device accounts. */
enum {
  USER_NAME_SIZE = 32,
  USER_PASSWORD_SIZE = 128,
  USER_AUTHORITIES = 200,
  USER_MANAGE_GROUPS = 50,
  USER_MANAGE_USERS = 60
};
typedef struct _USER_GROUP_INFO {
  int32_t authorityCount;                             /* 0 */
  char memo[USER_NAME_SIZE];                          /* 4 */
  char name[USER_NAME_SIZE];                          /* 36 */
  char authorities[USER_AUTHORITIES][USER_NAME_SIZE]; /* 68 */
} _USER_GROUP_INFO;
TESSEL_STATIC_ASSERT(sizeof(_USER_GROUP_INFO) == 6468, "_USER_GROUP_INFO must be 6468 bytes");
typedef struct _USER_INFO {
  int32_t authorityCount;                             /* 0 */
  char authorities[USER_AUTHORITIES][USER_NAME_SIZE]; /* 4 */
  char group[USER_NAME_SIZE];                         /* 6404 */
  char memo[USER_NAME_SIZE];                          /* 6436 */
  char name[USER_NAME_SIZE];                          /* 6468 */
  char password[USER_PASSWORD_SIZE];                  /* 6500 */
  uint8_t deviceFlag;                                 /* 6628 */
  uint8_t sharable;                                   /* 6629 */
  uint8_t padding[2];                                 /* 6630 */
} _USER_INFO;
TESSEL_STATIC_ASSERT(sizeof(_USER_INFO) == 6632, "_USER_INFO must be 6632 bytes");
TESSEL_STATIC_ASSERT(offsetof(_USER_INFO, name) == 6468, "user name at 6468");
typedef struct _USER_MANAGE_INFO {
  int32_t authorityCount;                             /* 0 */
  char authorities[USER_AUTHORITIES][USER_NAME_SIZE]; /* 4 */
  int32_t groupCount;                                 /* 6404 */
  _USER_GROUP_INFO groups[USER_MANAGE_GROUPS];        /* 6408 */
  int32_t userCount;                                  /* 329808 */
  _USER_INFO users[USER_MANAGE_USERS];                /* 329812 */
} _USER_MANAGE_INFO;
TESSEL_STATIC_ASSERT(sizeof(_USER_MANAGE_INFO) == 727732, "_USER_MANAGE_INFO must be 727732 bytes");
typedef struct _CONF_MODIFYUSER {
  char currentName[USER_NAME_SIZE]; /* 0 */
  _USER_INFO user;                  /* 32 */
} _CONF_MODIFYUSER;
TESSEL_STATIC_ASSERT(sizeof(_CONF_MODIFYUSER) == 6664, "_CONF_MODIFYUSER must be 6664 bytes");
typedef struct _CONF_MODIFYGROUP {
  char currentName[USER_NAME_SIZE]; /* 0 */
  _USER_GROUP_INFO group;           /* 32 */
} _CONF_MODIFYGROUP;
TESSEL_STATIC_ASSERT(sizeof(_CONF_MODIFYGROUP) == 6500, "_CONF_MODIFYGROUP must be 6500 bytes");
typedef struct _CONF_MODIFY_PSW {
  char userName[USER_NAME_SIZE];        /* 0 */
  char oldPassword[USER_PASSWORD_SIZE]; /* 32 */
  char newPassword[USER_PASSWORD_SIZE]; /* 160 */
} _CONF_MODIFY_PSW;
TESSEL_STATIC_ASSERT(sizeof(_CONF_MODIFY_PSW) == 288, "_CONF_MODIFY_PSW must be 288 bytes");

/* Encode settings (3,917,164 bytes). Opaque here; the offsets below are the
 * fields that the bit-rate evaluation (Tessel_GetCodeStreamValue) reads. */
TESSEL_OPAQUE_RECORD(ENCODE_CONFIG_INFO, 3917164);
enum EncodeRecordOffset {
  ENCODE_BITRATE_TABLE_SELECT1 = 0x08,      /* byte: bit-rate table 2 */
  ENCODE_BITRATE_TABLE_SELECT2 = 0x09,      /* byte: bit-rate table 3 */
  ENCODE_LOCAL_CHANNEL_COUNT = 0x14,        /* int32 */
  ENCODE_DIGITAL_CHANNEL_COUNT = 0x18,      /* int32 */
  ENCODE_CHANNEL_VIDEO_STANDARD = 0x1343E0, /* int32 per channel, stride below; non-zero NTSC */
  ENCODE_CHANNEL_VIDEO_STANDARD_STRIDE = 9932,
  ENCODE_DIGITAL_STREAMS = 0x2276D4, /* [64 digital channels][64 entries] of settings */
  ENCODE_LOCAL_STREAMS = 0x3B36D4,   /* [64 channels] of settings */
  ENCODE_VIDEO_STANDARD = 0x3B9A48,  /* int32: non-zero NTSC */
  ENCODE_CHANNELS = 64,
  ENCODE_STREAM_SETTINGS_SIZE = 396, /* one channel's settings: main, extra, snapshot formats */
  ENCODE_MAIN_FORMAT = 0,            /* offset of the main stream's format in the settings */
  ENCODE_EXTRA_FORMAT = 132,         /* offset of the extra stream's format */
  ENCODE_FORMAT_VIDEO_ENABLE = 40    /* byte of a 44-byte format: stream on */
};

/* The first 28 bytes of a stream's format: what a bit-rate request varies. */
typedef struct SDK_VIDEO_FORMAT {
  int32_t compression;    /* 0  codec index 0-8; 8 is H.265 */
  int32_t resolution;     /* 4  resolution index 0-31 */
  int32_t bitRateControl; /* 8  0 CBR, 1 VBR */
  int32_t quality;        /* 12 1-6 */
  int32_t frameRate;      /* 16 frames per second */
  int32_t bitRate;        /* 20 Kb/s */
  int32_t iFrameInterval; /* 24 */
} SDK_VIDEO_FORMAT;
TESSEL_STATIC_ASSERT(sizeof(SDK_VIDEO_FORMAT) == 28, "SDK_VIDEO_FORMAT must be 28 bytes");

/* Answer block of a bit-rate request: 32 words. The library fills words 0-5
 * (up to six ascending bit rates in Kb/s, 0 where none); the engine owns the
 * others (word 6 answered, word 7 selection made by the page itself). */
enum { BIT_RATE_BLOCK_WORDS = 32, BIT_RATE_VALUES = 6 };

/* ---- network services ---- */
TESSEL_OPAQUE_RECORD(NetIpFilterConfig, 516);         /* service 0 */
TESSEL_OPAQUE_RECORD(NetDdnsConfig, 1680);            /* service 2 */
TESSEL_OPAQUE_RECORD(NetEmailConfig, 716);            /* service 3; 1006 tests it */
TESSEL_OPAQUE_RECORD(NetNtpConfig, 216);              /* service 5 */
TESSEL_OPAQUE_RECORD(NetPppoeConfig, 212);            /* service 6 */
TESSEL_OPAQUE_RECORD(NetArspConfig, 1720);            /* service 8 */
TESSEL_OPAQUE_RECORD(Net3gConfig, 472);               /* service 9 */
TESSEL_OPAQUE_RECORD(NetMobileConfig, 208);           /* service 10 */
TESSEL_OPAQUE_RECORD(NetUpnpConfig, 16);              /* service 11 */
TESSEL_OPAQUE_RECORD(NetFtpConfig, 472);              /* service 12; 1007 tests it */
TESSEL_OPAQUE_RECORD(NetWifiConfig, 452);             /* service 13 */
TESSEL_OPAQUE_RECORD(NetAlarmCenterConfig, 1380);     /* service 14 */
TESSEL_OPAQUE_RECORD(NetRtspConfig, 412);             /* service 19 */
TESSEL_OPAQUE_RECORD(NetPhoneConfig, 56);             /* service 20 */
TESSEL_OPAQUE_RECORD(NetPhoneMmsConfig, 140);         /* service 21 */
TESSEL_OPAQUE_RECORD(NetDasConfig, 264);              /* service 22 */
TESSEL_OPAQUE_RECORD(NetLocalSdkPlatformConfig, 144); /* service 23 */
TESSEL_OPAQUE_RECORD(NetGodEyeConfig, 140);           /* service 24 */
TESSEL_OPAQUE_RECORD(NetCloudConfig, 84);             /* service 25 */
TESSEL_OPAQUE_RECORD(NetVpnConfig, 212);              /* service 26 */
TESSEL_OPAQUE_RECORD(NetSpvmnConfig, 9064);           /* service 28 */
TESSEL_OPAQUE_RECORD(NetPmsConfig, 232);              /* service 29 */
TESSEL_OPAQUE_RECORD(NetDomainServerConfig, 228);     /* service 32 */
TESSEL_OPAQUE_RECORD(NetTutkConfig, 392);             /* service 35 */
TESSEL_OPAQUE_RECORD(NetIpv6Config, 168);             /* service 45 */
TESSEL_OPAQUE_RECORD(NetKeyboardConfig, 2104);        /* service -1004 */
TESSEL_OPAQUE_RECORD(NetDdnsStateConfig, 324);        /* service 1001: 4 bytes, then 320 */
TESSEL_OPAQUE_RECORD(NetPmsPhoneClear, 4);            /* service 1005 */

/* The DDNS page's record: the state (service 1001) then the settings
 * (service 2); 2,004 bytes used of the 2,048 the program allocates. */
enum { DDNS_PAGE_RECORD_SIZE = 2048, DDNS_PAGE_SETTINGS_OFFSET = 324, DDNS_PAGE_USED_SIZE = 2004 };

/* ========================================================================= */
/* Records built from the device's JSON configuration                         */
/* ========================================================================= */

/* "General.General" (92 bytes). */
typedef struct ConfigGeneralRecord {
  int32_t localNumber;        /* 0  "LocalNo" */
  int32_t overwrite;          /* 4  "OverWrite": 1 overwrite, 0 stop recording */
  int8_t iranCalendarEnable;  /* 8  "IranCalendarEnable" */
  int8_t fontSize;            /* 9  "FontSize" */
  uint8_t reserved[2];        /* 10 */
  char machineName[64];       /* 12 "MachineName" */
  int32_t videoOutput;        /* 76 "VideoOutPut": 0 Auto, 1 VGA, 2 TV */
  int32_t autoLogout;         /* 80 "AutoLogout" */
  int32_t screenAutoShutdown; /* 84 "ScreenAutoShutDown" */
  int32_t screenSaveTime;     /* 88 "ScreenSaveTime" */
} ConfigGeneralRecord;
TESSEL_STATIC_ASSERT(sizeof(ConfigGeneralRecord) == 92, "ConfigGeneralRecord must be 92 bytes");

/* "General.Location" (112 bytes). */
typedef struct ConfigLocationRecord {
  char videoFormat[8];    /* 0  "VideoFormat" */
  char language[32];      /* 8  "Language" */
  int32_t dateFormat;     /* 40 0 YYMMDD, 1 MMDDYY, 2 DDMMYY */
  int32_t dateSeparator;  /* 44 0 ".", 1 "-", 2 "/" */
  int32_t timeFormat;     /* 48 0 24-hour ("24"), 1 12-hour ("12") */
  int32_t dstRule;        /* 52 0 "Off", 1 "On" */
  int32_t workDay;        /* 56 */
  int32_t iranCalendar;   /* 60 */
  DST_TIME_INFO dstStart; /* 64 "DSTStart" */
  DST_TIME_INFO dstEnd;   /* 88 "DSTEnd" */
} ConfigLocationRecord;
TESSEL_STATIC_ASSERT(sizeof(ConfigLocationRecord) == 112, "ConfigLocationRecord must be 112 bytes");

/* Header of the ability records (144 bytes): the reply's envelope. */
typedef struct AbilityRecordHeader {
  char name[120];     /* 0   "Name" */
  int32_t ret;        /* 120 "Ret" */
  char sessionId[20]; /* 124 "SessionID" */
} AbilityRecordHeader;
TESSEL_STATIC_ASSERT(sizeof(AbilityRecordHeader) == 144, "AbilityRecordHeader must be 144 bytes");

/* Camera ability of one channel (332 bytes). */
enum { CAMERA_ABILITY_SPEEDS = 16 };
typedef struct CameraAbilityRecord {
  AbilityRecordHeader header;             /* 0 */
  int32_t count;                          /* 144 */
  int32_t elecLevel;                      /* 148 */
  int32_t luminace;                       /* 152 */
  uint32_t speeds[CAMERA_ABILITY_SPEEDS]; /* 156 each sent as a hexadecimal text */
  int32_t status;                         /* 220 */
  int32_t supportIntellDoubleLight;       /* 224 */
  int32_t supportPreventOverExpo;         /* 228 */
  char version[100];                      /* 232 */
} CameraAbilityRecord;
TESSEL_STATIC_ASSERT(sizeof(CameraAbilityRecord) == 332, "CameraAbilityRecord must be 332 bytes");

/* Camera ability of every channel: the header, then one 332-byte slot per
 * channel whose own header part is left untouched (21,392 bytes). */
enum { ABILITY_CHANNELS = 64 };
typedef struct CameraAbilityAllRecord {
  AbilityRecordHeader header;
  CameraAbilityRecord channels[ABILITY_CHANNELS];
} CameraAbilityAllRecord;
TESSEL_STATIC_ASSERT(sizeof(CameraAbilityAllRecord) == 144 + 332 * 64, "CameraAbilityAllRecord size");

/* A list of yes/no functions, one byte per channel (208 bytes). */
typedef struct FlagListRecord {
  AbilityRecordHeader header;
  uint8_t flags[ABILITY_CHANNELS]; /* 144: 1 when the element is the integer 1 */
} FlagListRecord;
TESSEL_STATIC_ASSERT(sizeof(FlagListRecord) == 208, "FlagListRecord must be 208 bytes");

/* Limits of the human-detection rules (180 bytes). */
typedef struct HumanRuleLimitRecord {
  AbilityRecordHeader header;
  uint8_t showRule;        /* 144 */
  uint8_t showTrack;       /* 145 */
  uint8_t sensitivity;     /* 146 */
  uint8_t supportArea;     /* 147 */
  uint8_t supportLine;     /* 148 */
  uint8_t reserved[3];     /* 149 */
  uint32_t lowObjectType;  /* 152 "dwLowObjectType", sent as "0x%08X" */
  uint32_t highObjectType; /* 156 "dwHighObjectType" */
  uint32_t areaLine;       /* 160 "dwAreaLine" */
  int32_t lineNum;         /* 164 "LineNum" */
  uint32_t lineDirect;     /* 168 "dwLineDirect" */
  int32_t areaNum;         /* 172 "AreaNum" */
  uint32_t areaDirect;     /* 176 "dwAreaDirect" */
} HumanRuleLimitRecord;
TESSEL_STATIC_ASSERT(sizeof(HumanRuleLimitRecord) == 180, "HumanRuleLimitRecord must be 180 bytes");

/* Voice tips the device can play (10,132 bytes). */
enum { VOICE_TIP_ENTRIES = 64 };
typedef struct VoiceTipEntry {
  int32_t voiceEnum;   /* 0 "VoiceEnum" */
  char voiceText[152]; /* 4 "VoiceText" */
} VoiceTipEntry;
typedef struct VoiceTipListRecord {
  AbilityRecordHeader header;
  int32_t count;                            /* 144 elements the device sent */
  VoiceTipEntry entries[VOICE_TIP_ENTRIES]; /* 148 */
} VoiceTipListRecord;
TESSEL_STATIC_ASSERT(sizeof(VoiceTipListRecord) == 148 + 156 * 64, "VoiceTipListRecord size");

/* Security questions the device offers (1,940 bytes). */
enum { QUESTION_ENTRIES = 7, QUESTION_SIZE = 256 };
typedef struct QuestionListRecord {
  AbilityRecordHeader header;
  int32_t count;                                   /* 144 elements the device sent (may exceed 7) */
  char questions[QUESTION_ENTRIES][QUESTION_SIZE]; /* 148 */
} QuestionListRecord;
TESSEL_STATIC_ASSERT(sizeof(QuestionListRecord) == 1940, "QuestionListRecord must be 1940 bytes");

/* Audio volume of a camera (44 bytes); also the first entry of the volume list. */
typedef struct VolumeConfig {
  uint8_t valid;       /* 0  1 after a successful read */
  uint8_t reserved[3]; /* 1 */
  char audioMode[32];  /* 4  "AudioMode" */
  int32_t leftVolume;  /* 36 "LeftVolume" */
  int32_t rightVolume; /* 40 "RightVolume" */
} VolumeConfig;
TESSEL_STATIC_ASSERT(sizeof(VolumeConfig) == 44, "VolumeConfig must be 44 bytes");

/* Volume list (2,564 bytes, no header). */
enum { VOLUME_ENTRIES = 64 };
typedef struct VolumeEntry {
  char audioMode[32];  /* 0 */
  int32_t leftVolume;  /* 32 */
  int32_t rightVolume; /* 36 */
} VolumeEntry;
typedef struct VolumeListRecord {
  uint8_t valid;                       /* 0 1 when at least one element was read */
  uint8_t reserved[3];                 /* 1 */
  VolumeEntry entries[VOLUME_ENTRIES]; /* 4 */
} VolumeListRecord;
TESSEL_STATIC_ASSERT(sizeof(VolumeListRecord) == 2564, "VolumeListRecord must be 2564 bytes");

/* ========================================================================= */
/* Records of the configuration session's own operations                      */
/* ========================================================================= */

/* The camera drop log (IpcLostLogRecord), the ping address
 * (PingAddressRecord) and the report stream request (UploadDataRequest) are
 * declared with the engine's records (KelmRecords.h): the program fills them
 * too. */

/* Video colour: the device's typed configurations 94 and 84 side by side. */
enum { VIDEO_COLOR_CONFIG94_SIZE = 84, VIDEO_COLOR_CONFIG84_SIZE = 120 };
typedef struct VideoColorRecord {
  uint8_t config94[VIDEO_COLOR_CONFIG94_SIZE]; /* 0 */
  uint8_t config84[VIDEO_COLOR_CONFIG84_SIZE]; /* 84 */
} VideoColorRecord;
TESSEL_STATIC_ASSERT(sizeof(VideoColorRecord) == 204, "VideoColorRecord must be 204 bytes");

/* PTZ presets and tours. */
enum { PTZ_PRESETS = 256, PTZ_TOURS = 20, PTZ_TOUR_POINTS = 20 };
typedef struct PtzPresetList {
  int32_t count;
  int32_t presets[PTZ_PRESETS];
} PtzPresetList;
TESSEL_STATIC_ASSERT(sizeof(PtzPresetList) == 1028, "PtzPresetList must be 1028 bytes");
typedef struct PtzTourPoint {
  int32_t preset;
  int32_t stay; /* seconds */
} PtzTourPoint;
typedef struct PtzTour {
  int32_t tourNumber;
  int32_t pointCount;
  PtzTourPoint points[PTZ_TOUR_POINTS];
} PtzTour;
TESSEL_STATIC_ASSERT(sizeof(PtzTour) == 168, "PtzTour must be 168 bytes");
typedef struct PtzTourList {
  int32_t count;
  PtzTour tours[PTZ_TOURS];
} PtzTourList;
TESSEL_STATIC_ASSERT(sizeof(PtzTourList) == 3364, "PtzTourList must be 3364 bytes");

/* The password recovery exchange (RestorePasswordRequest) and its answer
 * records are declared with the engine's exported records: the program sends
 * and reads them as they are. */

/* Camera control command (65,604 bytes): the command text from byte 4. */
typedef struct IpcControlCommandRecord {
  int32_t length;
  char command[CONFIG_FILE_DATA_SIZE + 64];
} IpcControlCommandRecord;
TESSEL_STATIC_ASSERT(sizeof(IpcControlCommandRecord) == 65604, "IpcControlCommandRecord must be 65604 bytes");

#endif /* TESSEL_RECORDS_H */
