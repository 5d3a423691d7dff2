// The engine's event codes as the program reads them: category and event
// number of EngineEventCallback, with what the words carry.
#pragma once

#include <cstdint>

namespace EngineEvents {

enum Category {
  kDevices = 1,  // devices and management
  kLive = 2,     // live-view stream state
  kMedia = 3,    // windows, recording, capture, playback, download, PTZ, views
  kConfig = 4,   // configuration results
  kTexts = 7,    // engine text messages
  kAlarms = 8,   // alarms; the event number is the alarm type
};

enum DeviceEvent {
  kDeviceChanged = 1,      // A device
  kDeviceLogin = 3,        // A device, C login result (> 0 online)
  kDeviceState = 4,        // A device, C status
  kTalkStarted = 5,        // A device, B channel, C result (< 0 failed)
  kTalkStopped = 6,        // A device, B channel, C result
  kRebootResult = 7,       // A device, C result
  kDeviceLogEntry = 10,    // D Kelm_LogInfo*, C result
  kDeviceLogPage = 11,     // A device, B page, C state
  kRecordFound = 12,       // A device, B channel, C value, D Kelm_RecordInfo* (may be null)
  kRecordStarted = 13,     // A device, B channel, C value
  kRecordStopped = 14,     // A device, B channel, C value
  kAutoAddress = 15,       // A device, C result, D the suggested record
  kAddressChanged = 16,    // A device, C result
  kDeviceLogCleared = 17,  // A device, C result
};

enum LiveEvent {
  kPreviewOpened = 0,      // A device, B channel, C stream, F result (< 0 failed)
  kPreviewClosed = 1,      // A device, B channel
  kPreviewDropped = 3,     // A device, B channel, C window, F stream
  kSubConnectionLost = 4,  // A device, B channel
};

enum MediaEvent {
  kVideoShown = 0,          // A device, B channel, C window
  kVideoRemoved = 1,        // A device, B channel, C window
  kCaptured = 2,            // A device, B channel, C window (< 0 not a window), D path, F plate flag
  kRecordOn = 3,            // A device, B channel, C window, D state word
  kRecordOff = 4,           // A device, B channel, C window, D state word
  kResolution = 7,          // A device, B channel, C value
  kPlaybackOpened = 8,      // A device, B channel, C window
  kPlaybackClosed = 9,      // C window
  kDownloadFilePos = 10,    // A, B, C, D and E texts, F position
  kDownloadTimePos = 11,    // A, B, C, D and E texts, F position
  kDownloadFileState = 12,  // A device, B channel, C state, D file name
  kDownloadTimeState = 13,  // A device, B channel, C state, D file name
  kPlaybackStarted = 14,    // F 0 for a local playback
  kPlaybackStopped = 15,    // A device, B channel, C stopped, E value, F kind
  kPlaybackSpeed = 16,      // C speed
  kWindowMode = 17,         // C window mode
  kPtzResult = 18,          // A device, B channel, C command, D result (an integer)
  kSoundSwitched = 19,      // A device, B channel, C state, D value (an integer)
  kColorChanged = 20,       // A device, B channel, C value
  kUserLoggedIn = 21,
  kViewRemoved = 22,      // D view name
  kVideoPicture = 23,     // A, B, C, D picture, E, F size
  kPlatePicture = 24,     // A device, B channel, D text, E picture, F text
  kConverted = 26,        // A -1 failed, D path of the converted source
  kVideoProportion = 27,  // B flag, C window
  kRecordFilePath = 28,   // A device, B channel, C window, D path
  kTooManyPreviews = 29,  // C window
};

enum ConfigEvent {
  kConfigRead = 0,        // A device, B channel, C type, D record, E size, F result
  kConfigSaved = 1,       // A device, B channel, C type, D result (an integer)
  kBitRateBlock = 2,      // A device, B channel, C type, D block, F stream
  kBitRateValue = 3,      // A device, B channel, C stream, D block, F result
  kChannelNames = 4,      // A device, C result, D record
  kDecoderStatus = 5,     // A device, C result, D record
  kFishEye = 6,           // A device, B channel, C value, F enable
  kOemStatus = 7,         // A device
  kFunctionRead = 8,      // A device, B channel, C function code, F result
  kFunctionSaved = 9,     // A device, B channel, C function code, F result
  kUpgradeProgress = 10,  // A device, B kind (2 batch), C, D, E, F value
};

enum TextEvent {
  kStoreError = 0,  // not shown
  kNotice = 1,      // D text (Latin-1) shown as a toast
};

// Configuration types with a meaning of their own to the facade.
constexpr int kConfigManualAlarmOut = 343;
constexpr int kConfigOutputModes[] = {42, 353, 63, 358};

// Sizes of the blocks events point to.
constexpr int64_t kBitRateBlockBytes = 32 * 4;  // 32 ints per stream
constexpr int64_t kChannelNamesBytes = 4096;    // the channel-name record
constexpr int64_t kDecoderStatusBytes = 13696;  // the decoder status record
// Largest configuration record a read returns (the encode record is 3.9 MB).
constexpr int64_t kMaxConfigRecordBytes = 16 * 1024 * 1024;
// Largest picture a video-picture event carries.
constexpr int64_t kMaxPictureBytes = 64 * 1024 * 1024;
// Text buffers of a download-by-file position (each cut to 255 bytes).
constexpr size_t kDownloadTextBytes = 256;

}  // namespace EngineEvents
