#include "device/config/CDeviceConfigSession.h"

#include <cstring>
#include <memory>
#include <string>

#include "device/DeviceLogging.h"
#include "device/ISocketInterFace.h"
#include "device/MapSdkError.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/ConfigSessionCodes.h"
#include "tessel/AbilityReplies.h"
#include "tessel/TesselJson.h"
#include "vornet/KestoSdk.h"

using namespace configsession;

namespace configsession {

int32_t sdkFailure(int32_t result) {
  if (result < 0) return result;
  const int last = KESTO_GetLastError();
  return last < 0 ? last : KESTO_ERR_CONFIG_FAILED;
}

}  // namespace configsession

namespace {

// The reply text of a JSON read: refused when it filled the whole buffer,
// since it may have been cut.
bool replyText(const std::vector<char>& buffer, std::string_view& text) {
  const size_t length = strnlen(buffer.data(), buffer.size());
  if (length + 1 >= buffer.size()) return false;
  text = std::string_view(buffer.data(), length);
  return true;
}

}  // namespace

CDeviceConfigSession::CDeviceConfigSession(const QString& key, int32_t deviceId, int32_t word1, int32_t word2,
                                           ConfigDeviceDirectory* directory)
    : CDeviceSession(key, deviceId, word1, word2),
      m_directory(directory ? directory : ConfigDeviceDirectory::engineDirectory()) {
  Tessel_init(&GetConfigCallBack, &SetConfigCallBack, &GetAbilityCallBack, this, deviceId);
}

CDeviceConfigSession::~CDeviceConfigSession() { Tessel_UnInit(GetDeviceId()); }

bool CDeviceConfigSession::lookUp(Device& out) const {
  if (!m_directory->device(GetDeviceId(), &out.info)) return false;
  out.connection = GetSocketInterFace(out.info.DeviceType, out.info.Vendor);
  return true;
}

int32_t CDeviceConfigSession::mapped(int32_t libraryResult) {
  return MapSdkError(libraryResult, int(SdkErrorTable::DeviceSdk));
}

// ---------------------------------------------------------------- get

int32_t CDeviceConfigSession::GetConfigCallBack(uint32_t command, int32_t channel, void* buffer,
                                                uint32_t size, void* user, uint32_t* returned) {
  if (!user) return kNoSession;
  return static_cast<CDeviceConfigSession*>(user)->getTyped(command, channel, buffer, size, returned);
}

int32_t CDeviceConfigSession::getTyped(uint32_t command, int32_t channel, void* buffer, uint32_t size,
                                       uint32_t* returned) {
  if (returned) *returned = 0;
  Device d;
  if (!lookUp(d)) return kNoDevice;
  if (d.info.LoginHandle <= 0 || m_directory->loginState(GetDeviceId()) != ConfigDeviceDirectory::kLoggedIn)
    return kNotLoggedIn;
  if (!buffer) return kNoSession;

  if (command >= TESSEL_JSON_FIRST) {
    const tessel::JsonCommandInfo* json = tessel::jsonCommand(command);
    std::vector<char> reply(tessel::kJsonReplyBufferSize, '\0');
    uint32_t length = 0;
    int32_t result = KESTO_GetDevConfig_JsonV2(
        d.info.LoginHandle, json ? json->name : "", json ? json->readCode : TESSEL_JSON_CODE_GET, channel,
        reply.data(), uint32_t(reply.size()), &length, json ? json->readTimeoutMs : kJsonGetTimeoutMs);
    if (result > 0) {
      std::string_view text;
      result = replyText(reply, text) ? tessel::jsonToConfig(text, command, buffer, size) : -1;
      if (result > 0 && returned) *returned = json ? json->recordSize : 0;
    } else {
      result = sdkFailure(result);
    }
    qCDebug(lcDeviceSdk) << "KESTO_GetDevConfig_JsonV2 ConfigType = " << command << " Result = " << result;
    return result;
  }

  if (!d.connection) return kNotLoggedIn;
  uint32_t got = 0;
  int32_t result = d.connection->GetDevConfig(d.info.LoginHandle, GetDeviceId(), command, channel, buffer,
                                              size, &got, true);
  if (returned) *returned = got;
  return result > 0 ? result : sdkFailure(result);
}

// ---------------------------------------------------------------- set

int32_t CDeviceConfigSession::SetConfigCallBack(uint32_t command, int32_t channel, const void* buffer,
                                                uint32_t size, void* user, uint32_t*) {
  if (!user) return kNoSession;
  return static_cast<CDeviceConfigSession*>(user)->setTyped(command, channel, buffer, size);
}

int32_t CDeviceConfigSession::setTyped(uint32_t command, int32_t channel, const void* buffer, uint32_t size) {
  Device d;
  if (!lookUp(d)) return kNoDevice;
  if (d.info.LoginHandle <= 0 || m_directory->loginState(GetDeviceId()) != ConfigDeviceDirectory::kLoggedIn ||
      !d.connection)
    return kNotLoggedIn;
  if (!buffer) return kNoSession;

  int32_t result;
  if (command == kDirectSetCommand) {
    result = KESTO_SetDevConfig(d.info.LoginHandle, command, channel, buffer, size, kTypedSet29TimeoutMs);
  } else if (command >= TESSEL_JSON_FIRST) {
    std::string text, name;
    // A JSON-built command without a written form sends nothing.
    if (!tessel::configToJson(command, buffer, size, text, name)) return KESTO_ERR_NOT_SUPPORTED;
    result = KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, name.c_str(), TESSEL_JSON_CODE_SET, -1,
                                       text.data(), uint32_t(text.size()), kJsonSetTimeoutMs);
  } else {
    result =
        d.connection->SetDevConfig(d.info.LoginHandle, GetDeviceId(), command, channel, buffer, size, true);
  }
  return result > 0 ? result : sdkFailure(result);
}

// ------------------------------------------------------------- ability

int32_t CDeviceConfigSession::GetAbilityCallBack(uint32_t index, int32_t channel, void* record, uint32_t size,
                                                 void* user, uint32_t*) {
  if (!user) return kNoSession;
  return static_cast<CDeviceConfigSession*>(user)->getAbility(index, channel, record, size);
}

int32_t CDeviceConfigSession::getAbility(uint32_t index, int32_t channel, void* record, uint32_t size) {
  Device d;
  if (!lookUp(d)) return kNoDevice;
  if (d.info.LoginHandle <= 0) return kNotLoggedIn;
  const tessel::AbilityRequest* request = tessel::abilityRequest(index);
  if (!request || request->call == tessel::AbilityCall::None) return kOk;
  if (!record) return kNoSession;
  const int32_t askChannel = request->wholeDevice ? -1 : channel;

  if (request->call == tessel::AbilityCall::JsonWrite) {
    if (size < sizeof(WhiteLightRecord)) return kNoSession;
    const std::string text = tessel::whiteLightJson(*static_cast<const WhiteLightRecord*>(record));
    const int32_t result =
        KESTO_SetDevConfig_JsonV2(d.info.LoginHandle, request->name, request->code, askChannel, text.data(),
                                  uint32_t(text.size()), request->timeoutMs);
    return result > 0 ? result : sdkFailure(result);
  }

  std::vector<char> reply(tessel::kAbilityReplyBufferSize, '\0');
  uint32_t length = 0;
  int32_t result =
      request->call == tessel::AbilityCall::ChannelAbility
          ? KESTO_GetChannelAbility_Json(d.info.LoginHandle, request->name, askChannel, reply.data(),
                                         uint32_t(reply.size()), &length, request->timeoutMs)
          : KESTO_GetDevConfig_JsonV2(d.info.LoginHandle, request->name, request->code, askChannel,
                                      reply.data(), uint32_t(reply.size()), &length, request->timeoutMs);
  if (result != kOk) return result > 0 ? result : sdkFailure(result);
  std::string_view text;
  result = replyText(reply, text) ? tessel::readAbilityReply(index, channel, text, record, size) : -1;
  qCDebug(lcDeviceSdk) << "ability" << index << request->name << "channel" << channel << "result" << result;
  return result;
}
