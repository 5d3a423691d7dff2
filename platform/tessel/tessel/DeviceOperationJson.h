// JSON of the configuration session's device operations: a camera's audio
// volume, file transfer ("OPFile"), camera control ("OPIPCControl") and the
// password-recovery exchanges. Requests are built with jsoncpp (texts
// escaped, numbers literal); replies are read with the checked reader.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessel/TesselRecords.h"

namespace tessel {

constexpr const char* kVolumeName = "fVideo.Volume";
constexpr const char* kFileTransferName = "OPFile";
constexpr int32_t kFileTransferCode = 3500;
constexpr const char* kCameraControlName = "OPIPCControl";
constexpr int32_t kCameraControlCode = 4010;
constexpr const char* kAlarmVoiceFileName = "customAlarmVoice.pcm";
// Longest camera control command text that is sent.
constexpr size_t kMaxCameraControlText = 239;

// The volume reply: element 0 of "fVideo.Volume" into the record (valid set
// to 1). LeftVolume + 100 on success (always 100 or more); minus "Ret" for a
// refusal; -1 for a reply that is not JSON, an empty list, a member of the
// wrong type or a volume outside 0..INT32_MAX - 100.
int32_t readVolume(std::string_view reply, VolumeConfig& record);
// [{"AudioMode": ..., "LeftVolume": ..., "RightVolume": ...}] in the styled form.
std::string volumeText(const VolumeConfig& record);

// The announcement of the custom alarm voice upload. channelText must be a
// decimal channel number when withChannel is set (it is sent as a number),
// or one in brackets as the program writes it, "[n]" (sent as the list [n]);
// nullopt otherwise.
std::optional<std::string> alarmVoiceRequest(std::string_view channelText, bool withChannel,
                                             uint64_t fileSize);
// The request that starts a file receive (purposes 2, 5 and 6) or send
// (purposes 1 and 4); nullopt for any other purpose, which sends nothing.
std::optional<std::string> receiveFileRequest(int32_t purpose, int32_t channel);
std::optional<std::string> sendFileRequest(int32_t purpose, int32_t channel, uint64_t fileSize);
// "FileSize" of the "OPFile" object of a receive reply, or nullopt.
std::optional<int64_t> fileTransferSize(std::string_view reply);

// {"Command": "<the record's command text, at most 239 bytes, escaped>"}
std::string cameraControlText(const IpcControlCommandRecord& record);

// Password recovery, read: fills the request's data area (dataSize bytes)
// for "GetSafetyAbility", "GetSafetyQuestion", "GetVerifyQRCode",
// "GetAppQRCode" and "GetIOSAppQRCode"; other commands fill nothing. Never
// writes beyond dataSize: a fixed result needs its whole size, a QR code is
// cut to the area. 1, or -1 for a reply that is not JSON or of the wrong form,
// or an area too small.
int32_t readRestoreInfo(std::string_view command, std::string_view reply, void* data, int32_t dataSize);
// Password recovery, write: the reply's "Ret" for the commands that answer
// with one ("CheckSafetyAnswer", "SetNewPassword", "CheckVerifyCode",
// "ChangeRandomUser"), -1 when that reply has none; nullopt for other
// commands, whose result is the device call's own.
std::optional<int32_t> restoreSetResult(std::string_view command, std::string_view reply);

}  // namespace tessel
