#include "tessel/DeviceOperationJson.h"

#include <json/json.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "tessel/DeviceReply.h"
#include "tessel/FixedText.h"

namespace tessel {

namespace {

using kelmbase::JsonReader;

// The device reads audio uploads in this one format.
constexpr int32_t kVoiceBitRate = 128;
constexpr int32_t kVoiceSampleRate = 8000;
constexpr int32_t kVoiceSampleBits = 8;
constexpr int32_t kFileTypeFile = 1;
constexpr int32_t kPurposeAlarmVoice = 0;
// A volume and the offset that keeps every successful result at 100 or more.
constexpr int32_t kVolumeResultOffset = 100;

std::string compact(const Json::Value& v) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, v);
}

Json::Value text(std::string_view t) { return Json::Value(t.data(), t.data() + t.size()); }

Json::Value oneChannel(int32_t channel) {
  Json::Value list(Json::arrayValue);
  list.append(channel);
  return list;
}

Json::Value transfer(const char* action, int32_t purpose, uint64_t fileSize) {
  Json::Value v(Json::objectValue);
  v["Action"] = action;
  v["FileType"] = kFileTypeFile;
  v["FilePurpose"] = purpose;
  v["FileSize"] = Json::UInt64(fileSize);
  v["FileName"] = "";
  v["Path"] = "";
  v["Parameter"] = Json::Value(Json::objectValue);
  return v;
}

Json::Value withChannel(Json::Value request, int32_t channel) {
  request["Channel"] = oneChannel(channel);
  request["Parameter"]["Channel"] = oneChannel(channel);
  return request;
}

bool parseChannel(std::string_view t, int32_t& out) {
  auto [next, error] = std::from_chars(t.data(), t.data() + t.size(), out);
  return !t.empty() && error == std::errc() && next == t.data() + t.size();
}

// The commands whose reply is parsed, and what each fills.
enum class RestoreResult { None, SafetyAbility, SafetyQuestion, QrCode };

struct RestoreCommand {
  std::string_view command;
  RestoreResult result;
  const char* object;  // the reply's member that carries it
};

constexpr auto kRestoreCommands = std::to_array<RestoreCommand>({
    {"GetSafetyAbility", RestoreResult::SafetyAbility, "GetSafetyAbility"},
    {"GetSafetyQuestion", RestoreResult::SafetyQuestion, "GetSafetyQuestion"},
    {"GetVerifyQRCode", RestoreResult::QrCode, "VerifyQRCode"},
    {"GetAppQRCode", RestoreResult::QrCode, "AppQRCode"},
    {"GetIOSAppQRCode", RestoreResult::QrCode, "IOSAppQRCode"},
});

constexpr auto kRestoreCommandsWithRet = std::to_array<std::string_view>(
    {"CheckSafetyAnswer", "SetNewPassword", "CheckVerifyCode", "ChangeRandomUser"});

int32_t readSafetyAbility(const JsonReader& root, const JsonReader& c, void* data, int32_t dataSize) {
  if (dataSize < int32_t(sizeof(RestorePwdAbility))) return kMalformed;
  RestorePwdAbility r{};
  r.question = c.getInt("Question", 0);
  r.verifyQrCode = c.getInt("VerifyQRCode", 0);
  r.setResetUser = c.getInt("SetResetUser", 0);
  if (!root.ok()) return kMalformed;
  std::memcpy(data, &r, sizeof r);
  return kConverted;
}

int32_t readSafetyQuestion(const JsonReader& root, const JsonReader& c, void* data, int32_t dataSize) {
  if (dataSize < int32_t(sizeof(RestorePwdQuestions))) return kMalformed;
  const JsonReader questions = c.array("Question");
  RestorePwdQuestions r{};
  for (size_t i = 0; i < 2; ++i) {
    const std::string q = questions.stringAt(i);
    if (!root.ok()) return kMalformed;
    copyText(r.questions[i], q);
  }
  std::memcpy(data, &r, sizeof r);
  return kConverted;
}

int32_t readQrCode(const JsonReader& root, const JsonReader& c, void* data, int32_t dataSize) {
  constexpr int32_t kSizeWord = sizeof(int32_t);
  if (dataSize <= kSizeWord) return kMalformed;
  const int32_t size = c.getInt("size", 0);
  const std::string code = c.getString("code");
  if (!root.ok()) return kMalformed;
  auto* bytes = static_cast<char*>(data);
  std::memcpy(bytes, &size, sizeof size);
  // The code goes into what the area holds, at most its 2,048 bytes.
  const size_t room = std::min<size_t>(size_t(dataSize - kSizeWord), KELM_RESTORE_QR_CODE_LEN);
  copyText(bytes + kSizeWord, room, code);
  return kConverted;
}

}  // namespace

int32_t readVolume(std::string_view t, VolumeConfig& record) {
  const DeviceReply reply(t);
  if (!reply.parsed()) return kMalformed;
  if (reply.ret() != kRetOk) return reply.refusal();
  const JsonReader& root = reply.reader();
  const JsonReader list = root.requireArray(kVolumeName);
  if (!root.ok() || list.size() == 0) return kMalformed;
  const JsonReader first = list.objectAt(0);
  const std::string mode = first.getString("AudioMode");
  const int32_t left = first.getInt("LeftVolume", 0, 0, JsonReader::kIntMax - kVolumeResultOffset);
  const int32_t right = first.getInt("RightVolume", 0);
  if (!root.ok()) return kMalformed;
  copyText(record.audioMode, mode);
  record.leftVolume = left;
  record.rightVolume = right;
  record.valid = 1;
  return left + kVolumeResultOffset;
}

std::string volumeText(const VolumeConfig& record) {
  Json::Value entry(Json::objectValue);
  entry["AudioMode"] = text(fieldText(record.audioMode));
  entry["LeftVolume"] = record.leftVolume;
  entry["RightVolume"] = record.rightVolume;
  Json::Value list(Json::arrayValue);
  list.append(entry);
  return list.toStyledString();
}

std::optional<std::string> alarmVoiceRequest(std::string_view channelText, bool withChannelNumber,
                                             uint64_t fileSize) {
  Json::Value v(Json::objectValue);
  v["FileType"] = kFileTypeFile;
  if (withChannelNumber) {
    // The program names the channel as a list of one, "[n]", which goes out
    // as that list; a bare number goes out as a number.
    const bool listed = channelText.size() > 2 && channelText.front() == '[' && channelText.back() == ']';
    int32_t channel = 0;
    if (!parseChannel(listed ? channelText.substr(1, channelText.size() - 2) : channelText, channel))
      return std::nullopt;
    if (listed) {
      v["Channel"] = Json::Value(Json::arrayValue);
      v["Channel"].append(channel);
    } else {
      v["Channel"] = channel;
    }
  }
  v["FilePurpose"] = kPurposeAlarmVoice;
  v["FileSize"] = Json::UInt64(fileSize);
  v["FileName"] = kAlarmVoiceFileName;
  Json::Value format(Json::objectValue);
  format["BitRate"] = kVoiceBitRate;
  format["SampleRate"] = kVoiceSampleRate;
  format["SampleBit"] = kVoiceSampleBits;
  format["EncodeType"] = "G711_ALAW";
  v["Parameter"]["AudioFormat"] = format;
  return compact(v);
}

std::optional<std::string> receiveFileRequest(int32_t purpose, int32_t channel) {
  switch (purpose) {
    case 2: return compact(transfer("Recv", purpose, 0));
    case 5:
    case 6: return compact(withChannel(transfer("Recv", purpose, 0), channel));
    default: return std::nullopt;
  }
}

std::optional<std::string> sendFileRequest(int32_t purpose, int32_t channel, uint64_t fileSize) {
  switch (purpose) {
    case 1: return compact(transfer("Send", purpose, fileSize));
    case 4: return compact(withChannel(transfer("Send", purpose, fileSize), channel));
    default: return std::nullopt;
  }
}

std::optional<int64_t> fileTransferSize(std::string_view t) {
  const DeviceReply reply(t);
  if (!reply.parsed()) return std::nullopt;
  const JsonReader& root = reply.reader();
  const int64_t size = root.requireObject(kFileTransferName).requireInt64("FileSize", 0);
  if (!root.ok()) return std::nullopt;
  return size;
}

std::string cameraControlText(const IpcControlCommandRecord& record) {
  char command[kMaxCameraControlText + 1];
  copyText(command, fieldText(record.command));
  Json::Value v(Json::objectValue);
  v["Command"] = text(fieldText(command));
  return compact(v);
}

int32_t readRestoreInfo(std::string_view command, std::string_view t, void* data, int32_t dataSize) {
  auto it = std::find_if(kRestoreCommands.begin(), kRestoreCommands.end(),
                         [&](const RestoreCommand& c) { return c.command == command; });
  if (it == kRestoreCommands.end()) return kConverted;
  if (!data || dataSize <= 0) return kMalformed;
  const DeviceReply reply(t);
  if (!reply.parsed()) return kMalformed;
  const JsonReader& root = reply.reader();
  const JsonReader c = root.requireObject(it->object);
  if (!root.ok()) return kMalformed;
  switch (it->result) {
    case RestoreResult::SafetyAbility: return readSafetyAbility(root, c, data, dataSize);
    case RestoreResult::SafetyQuestion: return readSafetyQuestion(root, c, data, dataSize);
    case RestoreResult::QrCode: return readQrCode(root, c, data, dataSize);
    case RestoreResult::None: break;
  }
  return kConverted;
}

std::optional<int32_t> restoreSetResult(std::string_view command, std::string_view t) {
  if (std::find(kRestoreCommandsWithRet.begin(), kRestoreCommandsWithRet.end(), command) ==
      kRestoreCommandsWithRet.end())
    return std::nullopt;
  const DeviceReply reply(t);
  const int32_t ret = reply.ret();
  return ret > 0 ? ret : kMalformed;
}

}  // namespace tessel
