// Codes and time-outs that the configuration session's parts share.
#pragma once

#include <cstdint>

#include "vornet/KestoCodes.h"

namespace configsession {

// A callback's failures go back to the library in the device SDK's own codes,
// so that the library's callers map them (MapSdkError) to the engine codes
// -1 (bad argument), -2 (no such device) and -3 (offline) instead of an
// unknown failure.
constexpr int32_t kNoSession = KESTO_ERR_PARAM;
constexpr int32_t kNoDevice = KESTO_ERR_INVALID_HANDLE;
constexpr int32_t kNotLoggedIn = KESTO_ERR_DEVICE_OFFLINE;

// The SDK's code for a failed call: its result when that is a code, else the
// calling thread's last error (the SDK answers some failures with 0 and
// leaves the code there), else a refusal without a code.
int32_t sdkFailure(int32_t result);

// Time-outs of the device SDK calls, in ms.
constexpr int kJsonGetTimeoutMs = 20000;      // JSON-built records and the heavier abilities
constexpr int kJsonSetTimeoutMs = 5000;       // JSON writes
constexpr int kTypedSet29TimeoutMs = 300000;  // command 29 writes a large block the device stores slowly
constexpr int kDropLogTimeoutMs = 8000;
constexpr int kDropLogSetTimeoutMs = 4000;
constexpr int kNetworkReadTimeoutMs = 1000;
constexpr int kVolumeReadTimeoutMs = 8000;
constexpr int kAlarmVoiceAnnounceTimeoutMs = 2000;
constexpr int kFileTransferTimeoutMs = 5000;

// The typed command written straight through the SDK (not the connection).
constexpr uint32_t kDirectSetCommand = 29;
// Engine results.
constexpr int32_t kOk = 1;
constexpr int32_t kFailed = 0;
constexpr int32_t kBadArgument = -1;
constexpr int32_t kNotSupported = -25;
constexpr int32_t kOffline = -3;

}  // namespace configsession
