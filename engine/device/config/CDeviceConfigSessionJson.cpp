// Volume, file transfer, password recovery and camera control
// (CDeviceConfigSession.h).
#include <QDir>
#include <QFile>
#include <cstring>
#include <string>
#include <vector>

#include "device/DeviceLogging.h"
#include "device/config/CDeviceConfigSession.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/ConfigSessionCodes.h"
#include "kelmconf/KelmPaths.h"
#include "tessel/DeviceOperationJson.h"

using namespace configsession;

namespace {

// Bytes of the volume reply buffer (one small array).
constexpr size_t kVolumeReplySize = 1024;
// Bytes of the receive announcement's reply.
constexpr size_t kReceiveReplySize = 256;
// Bytes of the password-recovery reply buffers.
constexpr size_t kRestoreReadReplySize = 1048576;
constexpr size_t kRestoreWriteReplySize = 1024;
// Longest parameter text of a password-recovery write whose size is not stated.
constexpr size_t kMaxRestoreParameter = 65536;
// Result of an empty alarm voice file and of a refused announcement.
constexpr int32_t kEmptyVoiceFile = -2;
constexpr int32_t kAnnounceRefused = -3;
// A file receive whose reply handling failed.
constexpr int32_t kReceiveFailed = -100;
// Volume is offered only by a single-channel camera.
constexpr int32_t kCameraAnalogChannels = 1;

bool singleChannelCamera(const Kelm_DeviceInfo& info) {
  return info.AnalogChan == kCameraAnalogChannels && info.DigitalChan == 0;
}

std::string_view textOf(const std::vector<char>& buffer) {
  return std::string_view(buffer.data(), strnlen(buffer.data(), buffer.size()));
}

// A command name of the request, cut to its field.
std::string commandOf(const RestorePasswordRequest& request) {
  return std::string(request.command, strnlen(request.command, sizeof request.command));
}

std::string addressOf(const RestorePasswordRequest& request) {
  return std::string(request.address, strnlen(request.address, sizeof request.address));
}

}  // namespace

int32_t CDeviceConfigSession::GetVolumeConfig(int32_t channel, VolumeConfig* record) {
  Device d;
  if (!record || !lookUp(d) || !singleChannelCamera(d.info)) return kBadArgument;
  SDK_SystemFunction functions{};
  const int32_t checked = GetSystemFunction(&functions, channel);
  if (checked < 0) return checked;
  if (functions.flags[SYSFUNC_VOLUME] == 0) return kBadArgument;
  std::vector<char> reply(kVolumeReplySize, '\0');
  uint32_t length = 0;
  if (KESTO_GetDevConfig_JsonV2(d.info.LoginHandle, tessel::kVolumeName, TESSEL_JSON_CODE_GET, -1,
                                reply.data(), uint32_t(reply.size() - 1), &length, kVolumeReadTimeoutMs) <= 0)
    return kBadArgument;
  return tessel::readVolume(textOf(reply), *record);
}

int32_t CDeviceConfigSession::SaveVolumeConfig(const VolumeConfig* record) {
  Device d;
  if (!record || !lookUp(d) || !singleChannelCamera(d.info)) return kBadArgument;
  SDK_SystemFunction functions{};
  const int32_t checked = GetSystemFunction(&functions, -1);
  if (checked < 0) return checked;
  if (functions.flags[SYSFUNC_VOLUME] == 0) return kBadArgument;
  const std::string text = tessel::volumeText(*record);
  return KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kVolumeName, TESSEL_JSON_CODE_SET, -1,
                                   text.data(), uint32_t(text.size()), kJsonSetTimeoutMs);
}

int32_t CDeviceConfigSession::UploadAlarmVoice(const char* channelText, bool withChannel,
                                               KestoSendFileCallback callback, void* user) {
  Device d;
  if (!lookUp(d)) return kBadArgument;
  const QString path = QDir(KelmPaths::appDir()).filePath(QString::fromLatin1(tessel::kAlarmVoiceFileName));
  QFile file(path);
  // Opened for appending only to learn the size (and to create it when missing).
  if (!file.open(QIODevice::Append)) return kBadArgument;
  const qint64 size = file.size();
  file.close();
  if (size == 0) return kEmptyVoiceFile;
  const auto request = tessel::alarmVoiceRequest(channelText ? channelText : "", withChannel, uint64_t(size));
  if (!request) return kBadArgument;
  if (KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kFileTransferName, tessel::kFileTransferCode, -1,
                                request->data(), uint32_t(request->size()),
                                kAlarmVoiceAnnounceTimeoutMs) != kOk)
    return kAnnounceRefused;
  const QByteArray local = path.toUtf8();
  if (KESTO_SendFileDataToDevice(d.info.LoginHandle, local.constData(), callback, user) > 0) return kOk;
  return sdkFailure(0);
}

int32_t CDeviceConfigSession::ReceiveFileFromDevice(int32_t purpose, int32_t channel, const char* path,
                                                    KestoRecvFileCallback callback, void* user) {
  Device d;
  if (!lookUp(d) || !path) return kBadArgument;
  const auto request = tessel::receiveFileRequest(purpose, channel);
  if (!request) return kFailed;
  std::vector<char> reply(kReceiveReplySize, '\0');
  const int32_t announced = KESTO_SetDevConfig_JsonV2_EX(
      d.info.LoginHandle, tessel::kFileTransferName, tessel::kFileTransferCode, -1, request->data(),
      uint32_t(request->size()), reply.data(), uint32_t(reply.size() - 1), kFileTransferTimeoutMs);
  if (announced < 0) return announced;
  const auto size = tessel::fileTransferSize(textOf(reply));
  if (!size) return announced;
  // A size the device states must fit the SDK's 32-bit size.
  if (*size < 0 || *size > int64_t(UINT32_MAX)) return kReceiveFailed;
  return KESTO_ExportFileFromDevice(d.info.LoginHandle, path, uint32_t(*size), channel, purpose, callback,
                                    user, kFileTransferTimeoutMs);
}

int32_t CDeviceConfigSession::SendFileToDevice(int32_t purpose, int32_t channel, const char* path,
                                               uint32_t size, KestoSendFileCallback callback, void* user) {
  Device d;
  if (!lookUp(d) || !path) return kBadArgument;
  const auto request = tessel::sendFileRequest(purpose, channel, size);
  if (!request) return kFailed;
  const int32_t announced =
      KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kFileTransferName, tessel::kFileTransferCode, -1,
                                request->data(), uint32_t(request->size()), kFileTransferTimeoutMs);
  if (announced != kOk) return announced;
  return KESTO_SendFileDataToDevice(d.info.LoginHandle, path, callback, user);
}

int32_t CDeviceConfigSession::GetRestorePasswordInfo(RestorePasswordRequest* request) {
  if (!request) return kBadArgument;
  // The result area is the caller's: never written beyond the size it states.
  if (request->parseReply && (!request->data || request->dataSize <= 0)) return kBadArgument;
  const std::string command = commandOf(*request);
  const std::string address = addressOf(*request);
  std::vector<char> reply(kRestoreReadReplySize, '\0');
  uint32_t length = 0;
  int32_t result = KESTO_GetRestorePwdInfo(address.c_str(), request->port, command.c_str(), reply.data(),
                                           uint32_t(reply.size() - 1), &length, 0);
  if (result > 0 && request->parseReply) {
    if (tessel::readRestoreInfo(command, textOf(reply), request->data, request->dataSize) != kOk)
      return kBadArgument;
  }
  return result;
}

int32_t CDeviceConfigSession::SetRestorePasswordInfo(const RestorePasswordRequest* request) {
  if (!request) return kBadArgument;
  const std::string command = commandOf(*request);
  const std::string address = addressOf(*request);
  // The parameter text is the caller's, bounded by the size it states.
  std::string parameter;
  if (request->data) {
    const char* text = static_cast<const char*>(request->data);
    const size_t bound = request->dataSize > 0 ? size_t(request->dataSize) : kMaxRestoreParameter;
    parameter.assign(text, strnlen(text, bound));
  }
  std::vector<char> reply(kRestoreWriteReplySize, '\0');
  uint32_t length = 0;
  const int32_t result =
      KESTO_SetRestorePwdInfo(address.c_str(), request->port, command.c_str(), parameter.c_str(),
                              reply.data(), uint32_t(reply.size() - 1), &length, 0);
  if (result <= 0 || !request->parseReply) return result;
  const auto ret = tessel::restoreSetResult(command, textOf(reply));
  return ret ? *ret : result;
}

int32_t CDeviceConfigSession::SendIpcControlCommand(int32_t channel, const IpcControlCommandRecord* record) {
  Device d;
  if (!lookUp(d) || !record) return kBadArgument;
  const std::string text = tessel::cameraControlText(*record);
  return KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, tessel::kCameraControlName, tessel::kCameraControlCode,
                                   channel, text.data(), uint32_t(text.size()), kJsonSetTimeoutMs);
}
