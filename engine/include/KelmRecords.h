/*
 * Records of the engine's exported interface.
 *
 * Every record is copied whole between the engine and the program, so its
 * layout is part of the interface:
 *  - Records without a pointer keep their historical size and field offsets
 *    exactly (natural alignment gives them; pack(1) is used nowhere because no
 *    record needs it). A static_assert on the size sits next to each record.
 *  - A field that holds a pointer stays a real pointer. Such records are
 *    declared with 4-byte packing, so only the fields after the pointer move
 *    (by 4 bytes per pointer on a 64-bit build). The pointer may then sit at
 *    an address that is not a multiple of 8: read and assign it by value,
 *    never bind a reference or take its address (a misaligned access).
 *  - Ids are 32-bit. Text fields are fixed char arrays holding UTF-8, cut on a
 *    character boundary and zero-terminated (except where a comment says a
 *    full-width name carries no terminator).
 *
 * The records are plain C structs with no constructors; the inline helpers at
 * the end give the documented initial values to C++ callers.
 */
#ifndef KELM_RECORDS_H
#define KELM_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define KELM_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define KELM_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* Common text widths. */
#define KELM_NAME_LEN 64
#define KELM_MAC_LEN 32
#define KELM_RECORD_FILE_NAME_LEN 108
#define KELM_ALARM_SOUND_FILE_LEN 256

/* Default TCP port of a device. */
#define KELM_DEFAULT_DEVICE_PORT 34567

/* ------------------------------------------------------------------------- */
/* Devices and groups                                                         */
/* ------------------------------------------------------------------------- */

/* Status block of one device as the device returns it (232 bytes). Filled by
 * the device-access layer; owned by the device record that points to it. */
typedef struct OemDeviceStatusInfo {
  uint8_t Status[168];
  char Version[64]; /* device version text */
} OemDeviceStatusInfo;
KELM_STATIC_ASSERT(sizeof(OemDeviceStatusInfo) == 232, "OemDeviceStatusInfo must be 232 bytes");

#pragma pack(push, 4)
/* One device. Historically 504 bytes with a 32-bit pointer at 428; the
 * status-block pointer is kept as a real pointer (the program reads the block
 * through it while the device exists), so on a 64-bit build the record is
 * 508 bytes and the fields from DeviceText on sit 4 bytes further. Nothing
 * stores this record in binary form, so no file depends on the old size. */
typedef struct Kelm_DeviceInfo {
  int32_t ID;                     /* 0    row id; 0 = not yet stored */
  int32_t GroupID;                /* 4    group id; 0 = default group */
  char Name[KELM_NAME_LEN];       /* 8 */
  char Address[KELM_NAME_LEN];    /* 72   IPv4, IPv6 or domain name */
  char UserName[KELM_NAME_LEN];   /* 136 */
  char Password[KELM_NAME_LEN];   /* 200  plain text in memory only */
  char MAC[KELM_MAC_LEN];         /* 264 */
  char CloudID[KELM_NAME_LEN];    /* 296  cloud serial or UUID */
  int32_t LoginFlag;              /* 360  0 after a cloud-serial login refused with -11609, else 1 */
  int32_t Port;                   /* 364  TCP port, default 34567 */
  int32_t AnalogChan;             /* 368 */
  int32_t DigitalChan;            /* 372 */
  int32_t AlarmInputChan;         /* 376 */
  int32_t AlarmChan;              /* 380  alarm outputs */
  int32_t LoginResult;            /* 384  1 logged in, else a negative code */
  int32_t LoginType;              /* 388  0 address, 2 cloud serial, 4 UID, 5 IPv6, -1 LAN address */
  int32_t LoginHandle;            /* 392  device SDK login handle, 0 when logged out */
  int32_t DeviceType;             /* 396  device kind, default 2 */
  int32_t Vendor;                 /* 400  0/8/9/10 device SDK, 1 ONVIF */
  int32_t LoginMode;              /* 404  SDK login mode word */
  int32_t ImportMarker;           /* 408  set to 1 by the cloud import */
  int32_t SubLoginHandle1;        /* 412  extra login of real-play sessions */
  int32_t SubLoginHandle2;        /* 416 */
  int32_t UpgradeHandle;          /* 420  handle of a running firmware upgrade */
  int32_t Capability;             /* 424  capability value learned at login */
  OemDeviceStatusInfo* OemStatus; /* 428  status block, owned by the store */
  char DeviceText[KELM_NAME_LEN]; /* 436 (432 in the 32-bit layout) */
  int32_t RefCount;               /* 500 (496) */
  uint8_t Released;               /* 504 (500) set when the store removed the record */
  uint8_t Padding[3];
} Kelm_DeviceInfo;
#pragma pack(pop)
KELM_STATIC_ASSERT(sizeof(Kelm_DeviceInfo) == 504 + 4 * 1,
                   "Kelm_DeviceInfo must be 504 bytes plus one pointer widening");

/* One device group (76 bytes). */
typedef struct Kelm_DeviceGroupInfo {
  int32_t ID;               /* 0   0 = default group */
  int32_t ParentID;         /* 4   0 = top level; not stored */
  int32_t Reserved;         /* 8   -1 from the initialiser, 0 when loaded */
  char Name[KELM_NAME_LEN]; /* 12 */
} Kelm_DeviceGroupInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_DeviceGroupInfo) == 76, "Kelm_DeviceGroupInfo must be 76 bytes");

/* One device that answered a LAN search (556 bytes). */
typedef struct Kelm_LanDeviceInfo {
  char HostName[64];      /* 0 */
  char IPAddress[16];     /* 64   dotted decimal */
  char SubMask[16];       /* 80 */
  char Gateway[16];       /* 96 */
  char SerialNo[64];      /* 112  cloud serial */
  char MAC[KELM_MAC_LEN]; /* 176  "xx:xx:xx:xx:xx:xx" */
  int32_t TCPPort;        /* 208  default 34567 */
  int32_t NetWords[7];    /* 212  further network words of the search */
  uint8_t NetByte;        /* 240 */
  uint8_t Padding1[3];    /* 241 */
  int32_t Vendor;         /* 244  the connection that serves the device, as in
                           *      Kelm_DeviceInfo: 0 (8, 9, 10) device SDK, 1 ONVIF */
  int32_t DeviceType;     /* 248  the kind of device the search reports (0 by default) */
  int32_t Word252;        /* 252  0 by default */
  char ExtraText1[32];    /* 256  IPv6 search: gateway; IPv4: the factory account's user */
  char ExtraText2[40];    /* 288  IPv6 search: address; IPv4: the factory account's password */
  char Zeroed328[8];      /* 328 */
  char Zeroed336[10];     /* 336 */
  char ExtraText3[40];    /* 346  IPv6 search: mask */
  char Zeroed386[8];      /* 386 */
  char Description[128];  /* 394 */
  uint8_t Padding2[2];    /* 522 */
  char Model[32];         /* 524 */
} Kelm_LanDeviceInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_LanDeviceInfo) == 556, "Kelm_LanDeviceInfo must be 556 bytes");

/* A JSON command to a device the client has not logged in to, addressed by
 * its address and port (configuration types 372 and 373): the command name
 * and, for writes, the JSON parameter text at data. Sent with its sizeof. */
#pragma pack(push, 4)
typedef struct RestorePasswordRequest {
  uint8_t parseReply; /* 0  non-zero: parse the reply into the data area */
  char address[35];   /* 1 */
  int32_t port;       /* 36 */
  char command[32];   /* 40 for example "GetSafetyAbility" */
  void* data;         /* 72 reads: the result area; writes: the JSON parameter text */
  int32_t dataSize;   /* 80 (76) bytes at data */
} RestorePasswordRequest;
#pragma pack(pop)
KELM_STATIC_ASSERT(sizeof(RestorePasswordRequest) == 80 + 4 * 1,
                   "RestorePasswordRequest: 80 bytes plus one pointer");

/* What the reading commands of a RestorePasswordRequest write into its data
 * area when parseReply is set. "GetSafetyAbility": which checks the device
 * offers (1 each) and whether the operator may name the user to reset. */
typedef struct RestorePwdAbility {
  int32_t question;     /* 0 */
  int32_t verifyQrCode; /* 4 */
  int32_t setResetUser; /* 8  0 when the reply lacks it */
} RestorePwdAbility;
KELM_STATIC_ASSERT(sizeof(RestorePwdAbility) == 12, "RestorePwdAbility must be 12 bytes");
/* "GetSafetyQuestion": the two questions, zero-terminated UTF-8. */
typedef struct RestorePwdQuestions {
  char questions[2][256];
} RestorePwdQuestions;
KELM_STATIC_ASSERT(sizeof(RestorePwdQuestions) == 512, "RestorePwdQuestions must be 512 bytes");
/* The three QR-code commands: modules per side and the module matrix as
 * "0x" and hexadecimal 32-bit words, zero-terminated. */
enum { KELM_RESTORE_QR_CODE_LEN = 2048 };
typedef struct RestorePwdQrCode {
  int32_t size;                        /* 0 */
  char code[KELM_RESTORE_QR_CODE_LEN]; /* 4 */
} RestorePwdQrCode;
KELM_STATIC_ASSERT(sizeof(RestorePwdQrCode) == 2052, "RestorePwdQrCode must be 2052 bytes");

/* A device configuration file, exported (configuration type 350 read) or
 * imported (type 350 write): a byte length, a name, then the data. */
enum { CONFIG_FILE_DATA_SIZE = 65536 };
typedef struct DEVICEIMPORTANDEXPORT_CONFIG {
  int32_t length;                   /* 0  valid bytes of data */
  char name[64];                    /* 4  zero from the program */
  char data[CONFIG_FILE_DATA_SIZE]; /* 68 */
} DEVICEIMPORTANDEXPORT_CONFIG;
KELM_STATIC_ASSERT(sizeof(DEVICEIMPORTANDEXPORT_CONFIG) == 65604,
                   "DEVICEIMPORTANDEXPORT_CONFIG must be 65604 bytes");

/* Request of an address change without login (720 bytes). */
typedef struct LanAddressConfig {
  Kelm_LanDeviceInfo lanDevInfo; /* 0    MAC identifies the device; address, mask, gateway, port are new */
  char UserName[64];             /* 556 */
  char Password[64];             /* 620 */
  char HostMAC[KELM_MAC_LEN];    /* 684  MAC text of this PC's interface */
  int32_t Flag;                  /* 716 */
} LanAddressConfig;
KELM_STATIC_ASSERT(sizeof(LanAddressConfig) == 720, "LanAddressConfig must be 720 bytes");

/* ------------------------------------------------------------------------- */
/* Users and logs                                                             */
/* ------------------------------------------------------------------------- */

/* One client user (144 bytes). */
typedef struct Kelm_UserInfo {
  int32_t ID;                   /* 0 */
  char Name[KELM_NAME_LEN];     /* 4 */
  char Password[KELM_NAME_LEN]; /* 68  plain text in memory only */
  int32_t AccountType;          /* 132  0 local, 1 cloud */
  int32_t Type;                 /* 136  0 default administrator, 1 added user */
  int32_t Right;                /* 140  rights bit mask */
} Kelm_UserInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_UserInfo) == 144, "Kelm_UserInfo must be 144 bytes");

/* One operation or alarm log entry (376 bytes). */
typedef struct Kelm_LogInfo {
  int32_t LogType;     /* 0    0 operation, 1 alarm */
  int32_t SubLogType;  /* 4 */
  int32_t Year;        /* 8 */
  int32_t Month;       /* 12 */
  int32_t Day;         /* 16 */
  int32_t Spare1;      /* 20 */
  int32_t Hour;        /* 24 */
  int32_t Minute;      /* 28 */
  int32_t Second;      /* 32 */
  int32_t Spare2;      /* 36 */
  int32_t DeviceID;    /* 40 */
  int32_t ChannelID;   /* 44 */
  char DeviceName[64]; /* 48 */
  int32_t RowID;       /* 112  -1 for a new entry */
  char Info[256];      /* 116 */
  int32_t Status;      /* 372 */
} Kelm_LogInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_LogInfo) == 376, "Kelm_LogInfo must be 376 bytes");

/* ------------------------------------------------------------------------- */
/* Record files, playback and download                                        */
/* ------------------------------------------------------------------------- */

/* One record file found by a search (160 bytes). */
typedef struct Kelm_RecordInfo {
  int32_t DeviceID;                         /* 0 */
  int32_t Channel;                          /* 4    from 0 */
  int32_t Window;                           /* 8    local files: the recording window */
  int32_t Origin;                           /* 12   0 local index, 1 device */
  int32_t TempPicture;                      /* 16   program's flag: download a picture as "Temp.jpg" */
  int32_t RecordType;                       /* 20   1 alarm .. 6 intelligent; 7+ passed through */
  int32_t DeviceWord;                       /* 24   device files: extra word of the connection */
  int32_t FileSize;                         /* 28   KiB */
  int32_t Provider;                         /* 32   vendor that recorded the file */
  char FileName[KELM_RECORD_FILE_NAME_LEN]; /* 36  device file name or local path */
  int64_t StartTime;                        /* 144  seconds since 1970 */
  int64_t EndTime;                          /* 152 */
} Kelm_RecordInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_RecordInfo) == 160, "Kelm_RecordInfo must be 160 bytes");

/* Request of a download by time range (given to Kelm_Client_DownloadByTime). */
typedef struct TimeDownloadRequest {
  int32_t DeviceID;                         /* 0 */
  int32_t Channel;                          /* 4 */
  int32_t RecordType;                       /* 8 */
  int32_t Reserved;                         /* 12 */
  int64_t BeginTime;                        /* 16   seconds since 1970 */
  int64_t EndTime;                          /* 24 */
  char FileName[KELM_RECORD_FILE_NAME_LEN]; /* 32 */
} TimeDownloadRequest;
KELM_STATIC_ASSERT(sizeof(TimeDownloadRequest) == 144, "TimeDownloadRequest must be 144 bytes");

/* One file of the local record index, as handed to playback and download
 * (416 bytes). */
typedef struct LocalRecordFileEntry {
  int32_t DeviceID;                         /* 0 */
  uint8_t IsLocal;                          /* 4    1 for a file of the local index */
  uint8_t IsPicture;                        /* 5    1 when the record type is 7 or more */
  uint8_t Padding1[2];                      /* 6 */
  int32_t TempPicture;                      /* 8    download the picture as "Temp.jpg" */
  int32_t WholeWindow;                      /* 12   the window whole (Window holds its low byte) */
  uint8_t RecordType;                       /* 16 */
  uint8_t Channel;                          /* 17 */
  uint8_t Window;                           /* 18   low byte of the window */
  uint8_t Padding2;                         /* 19 */
  int32_t StartTime;                        /* 20   seconds since 1970 */
  int32_t EndTime;                          /* 24 */
  char FilePath[KELM_RECORD_FILE_NAME_LEN]; /* 28 */
  int32_t FileSize;                         /* 136  KiB */
  char DeviceAddress[64];                   /* 140  set by the writers, not stored */
  uint8_t Reserved2[200];                   /* 204 */
  int32_t Provider;                         /* 404  vendor of the recording device */
  int32_t Reserved3[2];                     /* 408 */
} LocalRecordFileEntry;
KELM_STATIC_ASSERT(sizeof(LocalRecordFileEntry) == 416, "LocalRecordFileEntry must be 416 bytes");

/* ------------------------------------------------------------------------- */
/* Record settings and plans                                                  */
/* ------------------------------------------------------------------------- */

/* Most record disks (mount points or folders) that the settings carry. */
#define KELM_MAX_RECORD_DISKS 16
#define KELM_DISK_PATH_LEN 256

/* The client's local recording settings. The original carried a
 * standard-library list of disk names, whose layout depends on the library;
 * here the disks are a counted array of fixed path texts, so the record is
 * plain data that any caller can copy. The first three fields keep their
 * historical offsets. */
typedef struct LocalRecordSettings {
  int32_t LeaveSpace;  /* 0    MB kept free on a record disk, default 5000 */
  int32_t PackageTime; /* 4    minutes per record file */
  uint8_t IsCover;     /* 8    overwrite the oldest records when full */
  uint8_t Padding[3];  /* 9 */
  int32_t DiskCount;   /* 12   used entries of Disks */
  char Disks[KELM_MAX_RECORD_DISKS][KELM_DISK_PATH_LEN]; /* 16 */
} LocalRecordSettings;
KELM_STATIC_ASSERT(sizeof(LocalRecordSettings) == 16 + KELM_MAX_RECORD_DISKS * KELM_DISK_PATH_LEN,
                   "LocalRecordSettings layout");

/* The record plan of one window (24 bytes). */
typedef struct WindowRecordPlan {
  int32_t Wnd;        /* 0    window number, the plan's key */
  uint8_t Enable;     /* 4 */
  uint8_t Padding;    /* 5 */
  int16_t DaysOfWeek; /* 6    stored, not evaluated */
  int32_t Begin;      /* 8    seconds since midnight */
  int32_t End;        /* 12 */
  uint8_t bDaysWeek;  /* 16   every day */
  uint8_t bMon;       /* 17 */
  uint8_t bTue;       /* 18 */
  uint8_t bWedn;      /* 19 */
  uint8_t bThur;      /* 20 */
  uint8_t bFri;       /* 21 */
  uint8_t bSat;       /* 22 */
  uint8_t bSun;       /* 23 */
} WindowRecordPlan;
KELM_STATIC_ASSERT(sizeof(WindowRecordPlan) == 24, "WindowRecordPlan must be 24 bytes");

/* One plan channel of the record-plan service (464 bytes). */
typedef struct Kelm_RecordPlanDevice {
  int32_t ID;                      /* 0    slot number */
  int32_t DeviceID;                /* 4    -1 in a free slot */
  char Name[KELM_NAME_LEN];        /* 8 */
  char Address[KELM_NAME_LEN];     /* 72 */
  int32_t Port;                    /* 136 */
  char CloudID[KELM_NAME_LEN];     /* 140 */
  char MAC[KELM_MAC_LEN];          /* 204 */
  char UserName[KELM_NAME_LEN];    /* 236 */
  char Password[KELM_NAME_LEN];    /* 300  plain text in memory only */
  int32_t RecordChannel;           /* 364  -1 in a free slot */
  char ChannelName[KELM_NAME_LEN]; /* 368 */
  int32_t StreamType;              /* 432  0 main, >0 sub stream */
  int32_t DeviceType;              /* 436 */
  int32_t LoginType;               /* 440 */
  int32_t VendorType;              /* 444 */
  int32_t AlarmRecordLen;          /* 448 */
  int32_t RecordLen;               /* 452 */
  int32_t RecordMode;              /* 456 */
  int32_t RecordType;              /* 460 */
} Kelm_RecordPlanDevice;
KELM_STATIC_ASSERT(sizeof(Kelm_RecordPlanDevice) == 464, "Kelm_RecordPlanDevice must be 464 bytes");

/* Periods of one day of a week plan. */
#define KELM_PLAN_PERIODS 6

typedef struct Kelm_RecordPlanPeriod {
  int32_t RecordType; /* bit 2 (value 4): scheduled recording */
  int32_t StartTime;  /* seconds since midnight */
  int32_t EndTime;    /* exclusive */
} Kelm_RecordPlanPeriod;
KELM_STATIC_ASSERT(sizeof(Kelm_RecordPlanPeriod) == 12, "Kelm_RecordPlanPeriod must be 12 bytes");

typedef struct Kelm_RecordPlanDay {
  int32_t PeriodNum; /* as the program set it; not evaluated */
  Kelm_RecordPlanPeriod Periods[KELM_PLAN_PERIODS];
} Kelm_RecordPlanDay;
KELM_STATIC_ASSERT(sizeof(Kelm_RecordPlanDay) == 76, "Kelm_RecordPlanDay must be 76 bytes");

/* The week plan of one plan channel (540 bytes); day 0 is Sunday. */
typedef struct Kelm_RecordPlanTime {
  int32_t DeviceID;           /* 0 */
  int32_t Channel;            /* 4 */
  Kelm_RecordPlanDay Days[7]; /* 8 + 76 * d */
} Kelm_RecordPlanTime;
KELM_STATIC_ASSERT(sizeof(Kelm_RecordPlanTime) == 540, "Kelm_RecordPlanTime must be 540 bytes");

/* One schedule section of a day (28 bytes); a week is 7 days of 6 sections. */
#define NET_N_TSECT 6

typedef struct Kelm_TimeSection {
  int32_t enable;      /* 0   non-zero: the section is in force */
  int32_t startHour;   /* 4 */
  int32_t startMinute; /* 8 */
  int32_t startSecond; /* 12 */
  int32_t endHour;     /* 16  24 = end of the day */
  int32_t endMinute;   /* 20 */
  int32_t endSecond;   /* 24 */
} Kelm_TimeSection;
KELM_STATIC_ASSERT(sizeof(Kelm_TimeSection) == 28, "Kelm_TimeSection must be 28 bytes");

/* ------------------------------------------------------------------------- */
/* Alarm settings                                                             */
/* ------------------------------------------------------------------------- */

#define KELM_ALARM_TYPE_COUNT 11

/* The reaction to one alarm type (304 bytes). */
typedef struct AlarmTypeSetting {
  int32_t Type;                              /* 0    the entry's position 0..10 */
  uint8_t Enable;                            /* 4 */
  uint8_t Sound;                             /* 5 */
  uint8_t MaxWnd;                            /* 6 */
  uint8_t WndAlarmTip;                       /* 7 */
  uint8_t CatchPicEnable;                    /* 8 */
  uint8_t RecordEnable;                      /* 9 */
  uint8_t ShowVideo;                         /* 10 */
  uint8_t Padding;                           /* 11 */
  int32_t ShowTime;                          /* 12   seconds */
  int32_t RecordTime;                        /* 16   seconds */
  int32_t CatchPicNum;                       /* 20 */
  int32_t IgnoredSecond;                     /* 24 */
  int32_t _nBeginTime;                       /* 28   second of the day */
  int32_t _nEndTime;                         /* 32 */
  int32_t Reserved;                          /* 36   copied, never stored */
  int32_t PTZType;                           /* 40   0 none, 1 preset, 2 cruise */
  int32_t PTZParam;                          /* 44 */
  char SoundFile[KELM_ALARM_SOUND_FILE_LEN]; /* 48  empty = the type's default sound */
} AlarmTypeSetting;
KELM_STATIC_ASSERT(sizeof(AlarmTypeSetting) == 304, "AlarmTypeSetting must be 304 bytes");

/* The alarm settings of one device channel (3352 bytes). */
typedef struct ChannelAlarmSettings {
  int32_t DevID;                                    /* 0 */
  int32_t Channel;                                  /* 4 */
  AlarmTypeSetting Settings[KELM_ALARM_TYPE_COUNT]; /* 8 + 304 * t */
} ChannelAlarmSettings;
KELM_STATIC_ASSERT(sizeof(ChannelAlarmSettings) == 3352, "ChannelAlarmSettings must be 3352 bytes");

/* ------------------------------------------------------------------------- */
/* Tours and view projects                                                    */
/* ------------------------------------------------------------------------- */

#define KELM_PROJECT_WINDOWS 64

/* One tour group (68 bytes). A name of 64 bytes carries no terminator. */
typedef struct Kelm_TourGroupInfo {
  int32_t ID;               /* 0 */
  char Name[KELM_NAME_LEN]; /* 4 */
} Kelm_TourGroupInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_TourGroupInfo) == 68, "Kelm_TourGroupInfo must be 68 bytes");

/* One window of a tour or view project (16 bytes). */
typedef struct ProjectWindow {
  uint8_t isValid;    /* 0   1 when the window shows a channel */
  uint8_t Padding[3]; /* 1 */
  int32_t DeviceID;   /* 4 */
  int32_t Channel;    /* 8 */
  int32_t Stream;     /* 12 */
} ProjectWindow;
KELM_STATIC_ASSERT(sizeof(ProjectWindow) == 16, "ProjectWindow must be 16 bytes");

/* One tour project (1104 bytes). A name of 64 bytes carries no terminator. */
typedef struct Kelm_ProjectInfo {
  int32_t TourIndex;                           /* 0    project id */
  int32_t GroupID;                             /* 4 */
  char Name[KELM_NAME_LEN];                    /* 8 */
  int32_t StayTime;                            /* 72   seconds */
  ProjectWindow Windows[KELM_PROJECT_WINDOWS]; /* 76 + 16 * i */
  int32_t WindowMode;                          /* 1100 */
} Kelm_ProjectInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_ProjectInfo) == 1104, "Kelm_ProjectInfo must be 1104 bytes");

/* One saved view project (1100 bytes). A name of 64 bytes carries no
 * terminator. */
typedef struct ViewProjectInfo {
  int32_t ProjectID;                           /* 0 */
  char Name[KELM_NAME_LEN];                    /* 4 */
  int32_t Reserved;                            /* 68   0, not stored */
  int32_t WindowMode;                          /* 72   number of windows in the saved range */
  ProjectWindow Windows[KELM_PROJECT_WINDOWS]; /* 76 + 16 * i */
} ViewProjectInfo;
KELM_STATIC_ASSERT(sizeof(ViewProjectInfo) == 1100, "ViewProjectInfo must be 1100 bytes");

/* ------------------------------------------------------------------------- */
/* Media                                                                      */
/* ------------------------------------------------------------------------- */

#pragma pack(push, 4)
/* Information about one frame handed to AddPrivateHead/AddPrivateHead1.
 * Historically 52 bytes with a 32-bit payload pointer at 4; the pointer stays
 * a real pointer, so the fields after it sit 4 bytes further (56 bytes). */
typedef struct StreamFrameInfo {
  int32_t Reserved0;      /* 0 */
  const uint8_t* Payload; /* 4    the frame's bytes */
  int32_t Reserved1;      /* 12 (8) */
  int32_t Year;           /* 16 (12)  2000..2063 */
  int32_t Month;          /* 20 (16) */
  int32_t Day;            /* 24 (20) */
  int32_t Hour;           /* 28 (24) */
  int32_t Minute;         /* 32 (28) */
  int32_t Second;         /* 36 (32) */
  int32_t Reserved2;      /* 40 (36) */
  int32_t Reserved3;      /* 44 (40) */
  int32_t FrameRate;      /* 48 (44) */
  uint16_t Width;         /* 52 (48)  pixels */
  uint16_t Height;        /* 54 (50) */
} StreamFrameInfo;
#pragma pack(pop)
KELM_STATIC_ASSERT(sizeof(StreamFrameInfo) == 52 + 4 * 1,
                   "StreamFrameInfo must be 52 bytes plus one pointer widening");

/* Capture format of the microphone. The capture is always 8000 Hz, mono,
 * 16-bit signed little-endian PCM; the record lets a caller state what it
 * expects and is checked, not obeyed. */
typedef struct AudioCaptureFormat {
  int32_t SampleRate;    /* 0   8000 */
  int32_t Channels;      /* 4   1 */
  int32_t BitsPerSample; /* 8   16 */
  int32_t BlockBytes;    /* 12  bytes per callback block, 640 by default */
} AudioCaptureFormat;
KELM_STATIC_ASSERT(sizeof(AudioCaptureFormat) == 16, "AudioCaptureFormat must be 16 bytes");

/* One face-detection result (4764 bytes). */
typedef struct Kelm_PointF {
  float x;
  float y;
} Kelm_PointF;

typedef struct Kelm_AIFaceInfo_CV_Face {
  int32_t CV_Rect_left;               /* 0 */
  int32_t CV_Rect_top;                /* 4 */
  int32_t CV_Rect_right;              /* 8 */
  int32_t CV_Rect_bottom;             /* 12 */
  float CV_Rect_score;                /* 16 */
  int32_t points_count;               /* 20 */
  int32_t yaw;                        /* 24 */
  int32_t pitch;                      /* 28 */
  int32_t roll;                       /* 32 */
  int32_t eye_dist;                   /* 36 */
  int32_t FaceID;                     /* 40 */
  int32_t CV_Attribute_glasses;       /* 44 */
  int32_t CV_Attribute_male;          /* 48 */
  int32_t CV_Attribute_smiling;       /* 52 */
  int32_t CV_Attribute_hat;           /* 56 */
  int32_t CV_Attribute_age;           /* 60 */
  int32_t CV_Attribute_glasses_count; /* 64 */
  int32_t CV_Attribute_male_count;    /* 68 */
  Kelm_PointF points_array[6];        /* 72 */
  Kelm_PointF points_wholearray[68];  /* 120 */
  float score;                        /* 664 */
  uint8_t Data[4096];                 /* 668  travels with the record, not stored */
} Kelm_AIFaceInfo_CV_Face;
KELM_STATIC_ASSERT(sizeof(Kelm_AIFaceInfo_CV_Face) == 4764, "Kelm_AIFaceInfo_CV_Face must be 4764 bytes");

/* ------------------------------------------------------------------------- */
/* Device configuration                                                       */
/* ------------------------------------------------------------------------- */

/* The digital-channel configuration record (configuration type 63). It
 * belongs to the configuration library and the engine passes it through
 * unchanged, so it is an opaque block of the library's size here; the pages
 * that edit it read their fields by offset. */
#define KELM_DIGIT_CHANNEL_CONFIG_SIZE 1239336
/* The configuration library's header declares it identically; the first of
 * the two headers declares it. */
#ifndef DIGIT_CHANNEL_CONFIG_INFO_DECLARED
#define DIGIT_CHANNEL_CONFIG_INFO_DECLARED
typedef struct DIGIT_CHANNEL_CONFIG_INFO {
  uint8_t Data[KELM_DIGIT_CHANNEL_CONFIG_SIZE];
} DIGIT_CHANNEL_CONFIG_INFO;
#endif
KELM_STATIC_ASSERT(sizeof(DIGIT_CHANNEL_CONFIG_INFO) == 1239336,
                   "DIGIT_CHANNEL_CONFIG_INFO must be 1239336 bytes");

/* Answer of the update check, filled by Kelm_Client_CheckUpdara (1184
 * bytes). The caller puts its current version text into Version first. */
typedef struct Kelm_UpdateInfo {
  char Version[32];       /* 0 */
  char Name[128];         /* 32 */
  char Description[1024]; /* 160 */
} Kelm_UpdateInfo;
KELM_STATIC_ASSERT(sizeof(Kelm_UpdateInfo) == 1184, "Kelm_UpdateInfo must be 1184 bytes");

/* ------------------------------------------------------------------------- */
/* Network diagnosis                                                          */
/* ------------------------------------------------------------------------- */

/* Camera drop log of a recorder (configuration type 359; one channel entry
 * is the record of type 360, which clears that camera's log by its MAC).
 * A channel's drops are the dropCount entries of times from firstTimeIndex;
 * the engine fills at most 64 channels and 2,048 times, counted as stored. */
enum { IPC_LOST_LOG_CHANNELS = 64, IPC_LOST_LOG_TIMES = 2048 };
typedef struct IpcLostLogChannel {
  int32_t channel;        /* 0  "chnal" */
  int32_t dropCount;      /* 4  "LostTime" */
  int32_t firstTimeIndex; /* 8  index of this channel's first drop time */
  char ipAddr[32];        /* 12 "ipAddr" */
  char gatewayAddr[32];   /* 44 "GetwayAddr" */
  char macAddr[32];       /* 76 "MacAddr" */
} IpcLostLogChannel;
KELM_STATIC_ASSERT(sizeof(IpcLostLogChannel) == 108, "IpcLostLogChannel must be 108 bytes");
typedef struct IpcLostLogTime {
  int32_t channel; /* 0 */
  char time[24];   /* 4 "time" */
} IpcLostLogTime;
KELM_STATIC_ASSERT(sizeof(IpcLostLogTime) == 28, "IpcLostLogTime must be 28 bytes");
typedef struct IpcLostLogRecord {
  int32_t channelCount;                              /* 0 */
  int32_t dropTotal;                                 /* 4 */
  uint8_t enabled;                                   /* 8 */
  uint8_t reserved[3];                               /* 9 */
  IpcLostLogChannel channels[IPC_LOST_LOG_CHANNELS]; /* 12 */
  IpcLostLogTime times[IPC_LOST_LOG_TIMES];          /* 6924 */
} IpcLostLogRecord;
KELM_STATIC_ASSERT(sizeof(IpcLostLogRecord) == 64268, "IpcLostLogRecord must be 64268 bytes");

/* Address the device pings (configuration type 361; 128 bytes, zero-
 * terminated). Empty: the engine sends the device's gateway and writes it
 * back here. */
typedef struct PingAddressRecord {
  char address[128];
} PingAddressRecord;
KELM_STATIC_ASSERT(sizeof(PingAddressRecord) == 128, "PingAddressRecord must be 128 bytes");

/* Start and stop of a device report stream (configuration types 362 "ping"
 * and 363 "netflow"): a read starts it with the callback and user pointer, a
 * write stops it (callback and user zero). The device SDK calls the callback
 * on its own thread once per JSON report, until the stop has returned. The
 * callback has the signature of the device SDK's upload callback. */
typedef void (*UploadDataCallback)(int32_t login, int32_t type, const char* data, uint32_t length,
                                   void* user);
#pragma pack(push, 4)
typedef struct UploadDataRequest {
  int32_t type;                /* 0  8 */
  char name[64];               /* 4  "ping" or "netflow" */
  UploadDataCallback callback; /* 68 */
  void* user;                  /* 76 (72 in the 32-bit layout) */
} UploadDataRequest;
#pragma pack(pop)
KELM_STATIC_ASSERT(sizeof(UploadDataRequest) == 76 + 4 * 2, "UploadDataRequest: 76 bytes plus two pointers");

/* ------------------------------------------------------------------------- */
/* Initial values (C++ callers)                                               */
/* ------------------------------------------------------------------------- */

#ifdef __cplusplus
#include <cstring>

/* A device record with the documented defaults; UserName stays empty because
 * the default user name is a setting that the caller fills in. */
inline Kelm_DeviceInfo Kelm_DefaultDeviceInfo() {
  Kelm_DeviceInfo d;
  std::memset(&d, 0, sizeof d);
  d.Port = KELM_DEFAULT_DEVICE_PORT;
  d.DeviceType = 2;
  d.RefCount = 1;
  return d;
}

inline Kelm_DeviceGroupInfo Kelm_DefaultDeviceGroupInfo() {
  Kelm_DeviceGroupInfo g;
  std::memset(&g, 0, sizeof g);
  g.Reserved = -1;
  return g;
}

inline Kelm_LanDeviceInfo Kelm_DefaultLanDeviceInfo() {
  Kelm_LanDeviceInfo l;
  std::memset(&l, 0, sizeof l);
  l.TCPPort = KELM_DEFAULT_DEVICE_PORT;
  return l;
}

inline LocalRecordSettings Kelm_DefaultLocalRecordSettings() {
  LocalRecordSettings s;
  std::memset(&s, 0, sizeof s);
  s.LeaveSpace = 5000;
  return s;
}

inline WindowRecordPlan Kelm_DefaultWindowRecordPlan() {
  WindowRecordPlan p;
  std::memset(&p, 0, sizeof p);
  p.DaysOfWeek = 1;
  p.End = 86399;
  p.bDaysWeek = p.bMon = p.bTue = p.bWedn = p.bThur = p.bFri = p.bSat = p.bSun = 1;
  return p;
}

inline AlarmTypeSetting Kelm_DefaultAlarmTypeSetting(int type) {
  AlarmTypeSetting a;
  std::memset(&a, 0, sizeof a);
  a.Type = type;
  a.Sound = 1;
  a.ShowTime = 20;
  a.RecordTime = 20;
  a.IgnoredSecond = 5;
  a._nEndTime = 86399;
  return a;
}

inline ChannelAlarmSettings Kelm_DefaultChannelAlarmSettings() {
  ChannelAlarmSettings c;
  std::memset(&c, 0, sizeof c);
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) c.Settings[t] = Kelm_DefaultAlarmTypeSetting(t);
  return c;
}
#endif /* __cplusplus */

#endif /* KELM_RECORDS_H */
