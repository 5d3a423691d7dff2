// The vocabulary of the device network SDK, written once for both sides of the
// wire: the SDK's configuration command numbers, control and playback codes
// (used by name in the SDK client, the engine's device connection and
// devicesim), and the names that the protocol's JSON carries (operations,
// events, the reply code), used by the SDK client and devicesim.
// The C part is standard C, so the SDK's C interface can include it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// Typed configuration commands (KESTO_GetDevConfig / KESTO_SetDevConfig) that
// code names; the record of each is given where it is known.
enum KestoConfigCommand {
  KESTO_CMD_DECODER_BLOCK = 0,            // 2304-byte decoder block
  KESTO_CMD_SYSTEM_FUNCTION = 9,          // SdkSystemFunction, the capability record
  KESTO_CMD_DEVICE_TIME = 18,             // SdkTimeRecord
  KESTO_CMD_NETWORK = 20,                 // network settings, 144 bytes
  KESTO_CMD_CHANNEL_NAMES = 31,           // 64 bytes per channel, 4096 bytes
  KESTO_CMD_DIGITAL_TOUR = 97,            // digital channel tour, 214660 bytes
  KESTO_CMD_WALL_LINK = 98,               // 2624 bytes
  KESTO_CMD_DIGITAL_CHANNEL_STATE = 102,  // 64 entries of 214 bytes, the state text at byte 164 of each
  KESTO_CMD_FISHEYE = 145,                // 264 bytes
  KESTO_CMD_LANGUAGE = 164,               // 4-byte device language code
  KESTO_CMD_TIME_ZONE = 165,              // SdkTimeZone
  KESTO_CMD_SERIAL_OVER_NETWORK = 188,    // 84 bytes
  KESTO_CMD_DDNS = 229,                   // 1680 bytes
  KESTO_CMD_SET_TIME = 244,               // SdkDateTime taken as UTC
  KESTO_CMD_DDNS_STATUS = 266,            // 1024 bytes
  KESTO_CMD_DEVICE_STATUS = 275,          // 232-byte device status block
  KESTO_CMD_UPGRADE_VERSION = 313,        // read with KESTO_GetUpgradeVersionV2
  KESTO_CMD_PARKING = 328,                // 9216 bytes
  KESTO_CMD_LOG_STORAGE = 340,            // 2 bytes
  // Commands above this are outside the SDK's numbering (a few listed ones
  // excepted) and fail with KESTO_ERR_UNKNOWN_COMMAND.
  KESTO_CMD_HIGHEST_OPEN = 0xFFFF
};

// KESTO_SetConfigOverNet command words of the address change without login.
enum KestoNetCommand { KESTO_NET_COMMAND_CONFIG = 20, KESTO_NET_SUBCOMMAND_ADDRESS = 254 };

// KESTO_ControlDevice types.
enum KestoControlType { KESTO_CONTROL_REBOOT = 0, KESTO_CONTROL_CLEAR_LOG = 1 };

// PTZ commands (KESTO_PtzControl for 0-13, KESTO_PtzRecord for 31,
// KESTO_PtzControlEx for the rest, with p1-p3 as noted).
enum KestoPtzCommand {
  KESTO_PTZ_LAST_DIRECTION = 7,  // 0-7 pan and tilt directions
  KESTO_PTZ_FIRST_LENS = 8,      // 8-13 zoom, focus and iris
  KESTO_PTZ_LAST_LENS = 13,
  KESTO_PTZ_PRESET_SET = 17,    // p1 preset
  KESTO_PTZ_PRESET_CLEAR = 18,  // p1 preset
  KESTO_PTZ_PRESET_GOTO = 19,   // p1 preset
  KESTO_PTZ_TOUR_ADD = 26,      // p1 tour, p2 preset, p3 dwell seconds
  KESTO_PTZ_TOUR_REMOVE = 27,   // p1 tour, p2 preset
  KESTO_PTZ_TOUR_START = 28,    // p1 tour
  KESTO_PTZ_TOUR_STOP = 29,     // p1 tour
  KESTO_PTZ_TOUR_CLEAR = 30,    // p1 tour
  KESTO_PTZ_RECORD = 31
};

// KESTO_PlayBackControl codes.
enum KestoPlaybackCode {
  KESTO_PB_PAUSE = 0,
  KESTO_PB_RESUME = 1,
  KESTO_PB_SEEK = 2,
  KESTO_PB_FAST = 3,
  KESTO_PB_SLOW = 4
};

// KESTO_QueryDevice modes.
enum KestoQueryMode { KESTO_QUERY_MODE_1 = 1, KESTO_QUERY_MODE_2 = 2, KESTO_QUERY_MODE_7 = 7 };

#ifdef __cplusplus
}  // extern "C"

namespace vornet::wire {

// Members every message may carry.
inline constexpr char kOp[] = "op";        // a request's operation
inline constexpr char kRet[] = "ret";      // a reply's code: KESTO_OK or a negative KestoError
inline constexpr char kEvent[] = "event";  // an event's kind

// Opening requests: the first request of a connection says what it is.
inline constexpr char kOpLogin[] = "login";        // control session
inline constexpr char kOpStream[] = "stream";      // live picture of a session
inline constexpr char kOpPlayback[] = "playback";  // record playback of a session
inline constexpr char kOpDownload[] = "download";  // record download of a session
inline constexpr char kOpUpgrade[] = "upgrade";    // firmware transfer of a session
inline constexpr char kOpResolve[] = "resolve";    // registry: serial to address
inline constexpr char kOpRestore[] = "restore";    // password recovery without login

// Requests of a control session.
inline constexpr char kOpLogout[] = "logout";
inline constexpr char kOpKeepAlive[] = "keepalive";
inline constexpr char kOpRefresh[] = "refresh";
inline constexpr char kOpGetConfig[] = "getconfig";
inline constexpr char kOpSetConfig[] = "setconfig";
inline constexpr char kOpQuery[] = "query";
inline constexpr char kOpJsonGet[] = "jsonget";
inline constexpr char kOpJsonSet[] = "jsonset";
inline constexpr char kOpAbility[] = "ability";
inline constexpr char kOpPtz[] = "ptz";
inline constexpr char kOpTalkStart[] = "talkstart";
inline constexpr char kOpTalkData[] = "talkdata";
inline constexpr char kOpTalkStop[] = "talkstop";
inline constexpr char kOpControl[] = "control";
inline constexpr char kOpSetTime[] = "settime";
inline constexpr char kOpAlarm[] = "alarm";
inline constexpr char kOpLogQuery[] = "logquery";
inline constexpr char kOpFindFile[] = "findfile";
inline constexpr char kOpUploadStart[] = "uploadstart";
inline constexpr char kOpUploadStop[] = "uploadstop";
inline constexpr char kOpFileSend[] = "filesend";
inline constexpr char kOpFileExport[] = "fileexport";

// The firmware itself, on an upgrade connection.
inline constexpr char kOpFirmware[] = "firmware";

// Playback control on a playback connection (KestoPlaybackCode order).
inline constexpr char kOpPause[] = "pause";
inline constexpr char kOpResume[] = "resume";
inline constexpr char kOpSeek[] = "seek";
inline constexpr char kOpFast[] = "fast";
inline constexpr char kOpSlow[] = "slow";

// UDP requests to the LAN responder.
inline constexpr char kOpSearch[] = "search";
inline constexpr char kOpNetConfig[] = "netconfig";

// Events.
inline constexpr char kEventAlarm[] = "alarm";        // binary: one SdkAlarmInfo
inline constexpr char kEventNotice[] = "notice";      // binary: UTF-8 text
inline constexpr char kEventTalk[] = "talk";          // binary: A-law audio of a talk
inline constexpr char kEventUpload[] = "upload";      // binary: a JSON document the device pushes
inline constexpr char kEventPosition[] = "position";  // playback seconds or download kilobytes
inline constexpr char kEventSeeked[] = "seeked";      // a playback: the pictures after it follow the seek
inline constexpr char kEventUpgrade[] = "upgrade";    // firmware progress

}  // namespace vornet::wire
#endif
