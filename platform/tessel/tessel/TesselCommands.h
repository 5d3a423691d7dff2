/*
 * Command numbers under which the configuration library exchanges records
 * with a device through the session's callbacks (TesselApi.h), shared with
 * the device simulator so that both sides name them once.
 *
 * Typed commands (below TESSEL_JSON_FIRST): the device keeps one record per
 * command and channel and returns it byte for byte as it was last written
 * (its defaults before that). Channel -1 is the whole device. A read must
 * answer exactly the record's size (TesselCommandTable.h lists the sizes).
 *
 * JSON-built records (TESSEL_JSON_FIRST and above): the session reads and
 * writes the device's JSON configuration and converts it (TesselJson.h).
 *
 * Abilities: indexes of the ability callback, each a JSON read (or, for 21,
 * write) of the device that fills one of the ability records.
 */
#ifndef TESSEL_COMMANDS_H
#define TESSEL_COMMANDS_H

enum TesselCommand {
  /* Commands of the device SDK's own numbering that the library shares. */
  TESSEL_CMD_SYSTEM_FUNCTION = 9,         /* SDK_SystemFunction, per channel */
  TESSEL_CMD_DEVICE_TIME = 18,            /* the device clock: 192 bytes, the date and time in the
                                             first 28 (ConfigTimeRecord layout) */
  TESSEL_CMD_CHANNEL_NAMES = 31,          /* SDK_ChannelNameConfigAll */
  TESSEL_CMD_DECODER_CHANNEL_STATE = 102, /* SDK_NetDecorderChnStatusAll */

  /* The library's own typed records. */
  TESSEL_CMD_NET_COMMON = 20001,          /* NET_CONFIG_INFO */
  TESSEL_CMD_GENERAL = 20002,             /* GENERAL_CONFIG_INFO: the part the JSON records do not hold */
  TESSEL_CMD_SYSTEM_VERSION = 20003,      /* SYSTEM_VIRSION_INFO */
  TESSEL_CMD_DISK_INFO = 20004,           /* STORAGEDEVICEINFO_CONFIG */
  TESSEL_CMD_DISK_CONTROL = 20005,        /* STORAGEDEVICEINFO_CONFIG carrying a disk command */
  TESSEL_CMD_ENCODE = 20006,              /* ENCODE_CONFIG_INFO, per channel */
  TESSEL_CMD_DISPLAY = 20007,             /* OUTPUT_MODE_CONFIG_INFO */
  TESSEL_CMD_PTZ = 20008,                 /* PTZ_CONFIG_INFO */
  TESSEL_CMD_CAMERA_PARAM = 20009,        /* CAMERA_PARAM_INFO, per channel */
  TESSEL_CMD_CAMERA_VERSION = 20010,      /* CAMERA_VERSION_All, per channel */
  TESSEL_CMD_ABNORMAL_ALARM = 20011,      /* ABNORMAL_ALARM_CONFIG_INFO */
  TESSEL_CMD_MOTION_ALARM = 20012,        /* MOTION_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_VIDEO_ANALYSE_ALARM = 20013, /* VIDEO_ANALYSE_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_HUMAN_MOTION_ALARM = 20014,  /* HUMAN_MOTION_DETECT_CONFIG, per channel */
  TESSEL_CMD_SHELTER_ALARM = 20015,       /* SHELTER_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_VIDEO_LOSS_ALARM = 20016,    /* VIDEO_LOSS_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_ALARM_IN_LOCAL = 20017,      /* ALARM_IN_CONFIG_INFO of the local inputs, per input */
  TESSEL_CMD_ALARM_IN_IPC = 20018,        /* ALARM_IN_CONFIG_INFO of the cameras' inputs, per input */
  TESSEL_CMD_ALARM_OUT = 20019,           /* ALARM_OUT_CONFIG_INFO */
  TESSEL_CMD_RECORD = 20020,              /* RECORDSETTING_CONFIG, per channel */
  TESSEL_CMD_SNAPSHOT = 20021,            /* SDK_SnapshotConfig, per channel */
  TESSEL_CMD_SNAP_SCHEDULE = 20022,       /* SNAPSCHDULE_CONFIG, per channel */
  TESSEL_CMD_DEFAULT_SET = 20023,         /* RESUME_DEFAULT_INFO: the groups the device can restore */
  TESSEL_CMD_RESUME_DEFAULT = 20024,      /* RESUME_DEFAULT_INFO: restore the flagged groups */
  TESSEL_CMD_USER_MANAGE = 20025,         /* _USER_MANAGE_INFO */
  TESSEL_CMD_SAFE_QUESTION = 20026,       /* SAFE_QUESTION_INFO */
  TESSEL_CMD_USER_ADD = 20027,            /* _USER_INFO */
  TESSEL_CMD_GROUP_ADD = 20028,           /* _USER_GROUP_INFO */
  TESSEL_CMD_USER_MODIFY = 20029,         /* _CONF_MODIFYUSER */
  TESSEL_CMD_GROUP_MODIFY = 20030,        /* _CONF_MODIFYGROUP */
  TESSEL_CMD_PASSWORD_MODIFY = 20031,     /* _CONF_MODIFY_PSW */
  TESSEL_CMD_USER_DELETE = 20032,         /* a user name, 32 bytes */
  TESSEL_CMD_GROUP_DELETE = 20033,        /* a group name, 32 bytes */
  TESSEL_CMD_DIGITAL_CHANNEL = 20034,     /* DIGIT_CHANNEL_CONFIG_INFO */
  TESSEL_CMD_REMOTE_CHANNEL = 20035,      /* DIGITAL_CHANNAEL_REMOTE_CHANNEL_INFO */
  TESSEL_CMD_UART = 20036,                /* UART_CONFIG_INFO */
  TESSEL_CMD_AUTO_MAINTAIN = 20037,       /* AUTOMAINTAIN_CONFIG */
  TESSEL_CMD_UPGRADE = 20038,             /* UPGRADE_CONFIG */
  TESSEL_CMD_CONFIG_FILE = 20039,         /* DEVICEIMPORTANDEXPORT_CONFIG: export reads, import writes */
  TESSEL_CMD_CHANNEL_MODE = 20040,        /* CHANNEL_MODE_CONFIG */
  TESSEL_CMD_PLATE_CHECK_ALARM = 20041,   /* PLATE_CHECK_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_FACE_CHECK_ALARM = 20042,    /* FACE_CHECK_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_FACE_MOTION_ALARM = 20043,   /* FACEMOTION_CHECK_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_BLUR_CHECK_ALARM = 20044,    /* BLUR_CHECK_ALARM_CONFIG_INFO, per channel */
  TESSEL_CMD_LOCAL_DEVICE_SEARCH = 20045, /* SDK_LocalDeviceList */
  TESSEL_CMD_DEVICE_SEARCH = 20046,       /* SDK_NetDevList; the channel carries the search protocol */
  TESSEL_CMD_WIFI_SEARCH = 20047,         /* SDK_NetWifiDeviceAll: the parameters are written, then
                                             the result read */
  TESSEL_CMD_COMM_NET_MODIFY = 20048,     /* SDK_IPSetCfg */

  /* Network services: TESSEL_CMD_NET_SERVICE_BASE + the service number for
   * services 0-99, + 100 + (number - 1000) for services 1000-1099, and
   * TESSEL_CMD_NET_KEYBOARD for service -1004 (TesselCommandTable.h). */
  TESSEL_CMD_NET_SERVICE_BASE = 21000,
  TESSEL_CMD_NET_KEYBOARD = 21204,

  /* Records built from the device's JSON configuration. */
  TESSEL_JSON_FIRST = 66541,
  TESSEL_JSON_GENERAL = 66541,  /* ConfigGeneralRecord from "General.General" */
  TESSEL_JSON_LOCATION = 66542, /* ConfigLocationRecord from "General.Location" */
  TESSEL_JSON_TIME = 66543      /* ConfigTimeRecord from "OPTimeQuery" (read only) */
};

/* Size of the device clock record (command 18). */
enum { TESSEL_DEVICE_TIME_SIZE = 192 };

/* Abilities (first argument of the ability callback). */
enum TesselAbility {
  TESSEL_ABILITY_CAMERA = 0,              /* CameraAbilityRecord, or CameraAbilityAllRecord for channel -1 */
  TESSEL_ABILITY_SOFT_PHOTOSENSITIVE = 1, /* FlagListRecord */
  TESSEL_ABILITY_SMART_H264 = 2,          /* FlagListRecord */
  TESSEL_ABILITY_SMART_H264_V2 = 3,       /* FlagListRecord */
  TESSEL_ABILITY_PEA_IN_HUMAN_PED = 4,    /* FlagListRecord */
  TESSEL_ABILITY_DIGITAL_HUMAN = 5,       /* nothing */
  TESSEL_ABILITY_VOICE_TIPS = 6,          /* VoiceTipListRecord */
  TESSEL_ABILITY_HUMAN_RULE_LIMIT = 7,    /* HumanRuleLimitRecord, whole device */
  TESSEL_ABILITY_CHANNEL_HUMAN_RULE_LIMIT = 8, /* HumanRuleLimitRecord, one channel */
  TESSEL_ABILITY_FACE_DETECT_V2 = 9,           /* FlagListRecord */
  TESSEL_ABILITY_QUESTIONS = 10,               /* QuestionListRecord */
  TESSEL_ABILITY_GENERAL = 11,                 /* nothing */
  TESSEL_ABILITY_VOLUME = 12,                  /* VolumeListRecord */
  TESSEL_ABILITY_CORRIDOR_MODE = 13,           /* FlagListRecord */
  TESSEL_ABILITY_BROAD_TRENDS = 14,            /* FlagListRecord */
  TESSEL_ABILITY_DOUBLE_LIGHT_BOX_CAMERA = 15, /* FlagListRecord */
  TESSEL_ABILITY_CAMERA_WHITE_LIGHT = 16,      /* FlagListRecord */
  TESSEL_ABILITY_DOUBLE_LIGHT_BULB = 17,       /* FlagListRecord */
  TESSEL_ABILITY_MUSIC_LIGHT_BULB = 18,        /* FlagListRecord */
  TESSEL_ABILITY_SET_VOLUME = 19,              /* FlagListRecord */
  TESSEL_ABILITY_WHITE_LIGHT_GET = 20,         /* WhiteLightRecord read */
  TESSEL_ABILITY_WHITE_LIGHT_SET = 21,         /* WhiteLightRecord written */
  TESSEL_ABILITY_COUNT = 22
};

/* Request codes of the device's JSON configuration calls. */
enum TesselJsonCode {
  TESSEL_JSON_CODE_SET = 1040,
  TESSEL_JSON_CODE_GET = 1042,
  TESSEL_JSON_CODE_ABILITY_GET = 1360,
  TESSEL_JSON_CODE_TIME_QUERY = 1452
};

#endif /* TESSEL_COMMANDS_H */
