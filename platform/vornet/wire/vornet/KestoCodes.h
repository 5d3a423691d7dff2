// Result codes, kinds and modes of the device network SDK, shared by the SDK
// client (KestoSdk.h) and the devices that speak its protocol (devicesim): a
// device answers with these codes and the client hands them on unchanged.
// Standard C, so the SDK's C interface can include it.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// ---------------------------------------------------------------- error codes
enum KestoError {
  KESTO_OK = 0,
  KESTO_ERR_NOT_INITIALISED = -10000,   // KESTO_Init not called
  KESTO_ERR_INTERNAL = -10001,          // resource exhausted, internal failure
  KESTO_ERR_PARAM = -10002,             // invalid argument (null pointer, bad size)
  KESTO_ERR_TIMEOUT = -10005,           // no answer before the deadline
  KESTO_ERR_INVALID_HANDLE = -10007,    // unknown or closed handle
  KESTO_ERR_FILE_WRITE = -10011,        // a local file could not be written (disk full, read-only)
  KESTO_ERR_NOT_SUPPORTED = -11000,     // the device does not offer this
  KESTO_ERR_UNKNOWN_COMMAND = -11001,   // configuration command or name unknown to the device
  KESTO_ERR_CONFIG_FAILED = -11200,     // the device refused the configuration data
  KESTO_ERR_CONFIG_BUSY = -11201,       // the device is busy with another configuration
  KESTO_ERR_CONFIG_PARSE = -11202,      // configuration text the device could not parse
  KESTO_ERR_NO_RIGHT = -11300,          // the user has no right for this
  KESTO_ERR_PASSWORD = -11301,          // wrong password
  KESTO_ERR_NO_USER = -11302,           // unknown user
  KESTO_ERR_USER_LOCKED = -11303,       // user locked after failed logins
  KESTO_ERR_BLACKLIST = -11304,         // client address in the device's black list
  KESTO_ERR_DEVICE_OFFLINE = -11306,    // device not registered or not reachable through the registry
  KESTO_ERR_CONNECT = -11307,           // connection refused or lost
  KESTO_ERR_USER_INVALID = -11314,      // illegal user name
  KESTO_ERR_PASSWORD_INVALID = -11315,  // illegal password
  KESTO_ERR_REBOOT_NEEDED = -11400,     // saved, takes effect after a reboot
  KESTO_ERR_VALUE_RANGE = -11404,       // a value of the configuration lies outside the device's range
  KESTO_ERR_RELAY_PATH = -11609,        // login succeeded through the registry relay (not a failure)
  KESTO_ERR_PROTOCOL = -11700           // malformed or oversize message from the peer
};

// Data kinds of the real-play, playback and download data callbacks.
enum KestoDataKind {
  KESTO_DATA_PRIVATE_FRAME = 0  // one whole private-format frame (header and payload)
};

// Marks in the current argument of the position callback.
enum KestoPositionMark {
  KESTO_POSITION_END = -1,    // the playback or download finished
  KESTO_POSITION_FAILED = -2  // it ended with an error; total carries the KestoError
};

// Message kinds of the message callback.
enum KestoMessageKind {
  KESTO_MSG_ALARM = 1,  // buffer holds one whole SdkAlarmInfo (172 bytes, description terminated)
  KESTO_MSG_NOTICE = 2  // buffer holds a zero-terminated UTF-8 notice from the device
};

// Login modes (last argument of KESTO_Login).
enum KestoLoginMode {
  KESTO_LOGIN_DIRECT = 0,        // address (IPv4, IPv6 or host name) and port
  KESTO_LOGIN_UPGRADE = 1,       // direct, for a firmware upgrade
  KESTO_LOGIN_CLOUD_SERIAL = 2,  // serial number, resolved through the registry server
  KESTO_LOGIN_UID = 6            // UID, resolved through the registry server
};

// Default ports.
enum {
  KESTO_DEFAULT_DEVICE_PORT = 34567,
  KESTO_DEFAULT_REGISTRY_PORT = 34588,
  KESTO_DEFAULT_LAN_SEARCH_PORT = 34569
};

#ifdef __cplusplus
}
#endif
