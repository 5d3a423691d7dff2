// Flat C entry points: configuration, PTZ, voice, device control, alarms and
// the device log.
#include <cstring>

#include "KestoClient.h"
#include "KestoLastError.h"
#include "ReplyText.h"
#include "VornetLog.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"

using vornet::failWith;
using vornet::KestoClient;
using vornet::setLastError;

namespace {
// Calls that take no time-out of their own.
constexpr int kDefaultCallTimeoutMs = 5000;
// The upgrade-version read is quick on every device; its callers expect an
// answer within this.
constexpr int kUpgradeVersionTimeoutMs = 3000;

int timeoutOr(int timeoutMs) { return timeoutMs > 0 ? timeoutMs : kDefaultCallTimeoutMs; }

// One request on a login; returns the reply code (negative: last error set).
int call(int32_t login, Json::Value op, const void* bin, size_t binLength, int timeoutMs,
         Json::Value* reply = nullptr, std::vector<uint8_t>* replyBinary = nullptr) {
  auto c = KestoClient::instance();
  if (!c) return KESTO_ERR_NOT_INITIALISED;
  int ret = c->request(login, std::move(op), bin, binLength, timeoutOr(timeoutMs), reply, replyBinary);
  setLastError(ret < 0 ? ret : KESTO_OK);
  return ret;
}

// Copies a reply blob into the caller's buffer; sizeOut gets the device's size.
// A longer record is cut to the buffer; a shorter one is a broken answer: the
// caller would take the bytes it did not get (its buffer as it was) for the
// device's, so the call fails and the buffer stays untouched.
int deliverBlob(const char* call, const std::vector<uint8_t>& blob, void* buffer, uint32_t size,
                uint32_t* sizeOut) {
  if (sizeOut) *sizeOut = uint32_t(blob.size());
  if (blob.size() < size) {
    qCWarning(lcVornet) << call << ": a record of" << blob.size() << "bytes, not" << size;
    return failWith(KESTO_ERR_PROTOCOL);
  }
  std::memcpy(buffer, blob.data(), size);
  return 1;
}

Json::Value timeArray(const SdkDateTime& t) {
  Json::Value a(Json::arrayValue);
  for (int v : {t.year, t.month, t.day, t.weekday, t.hour, t.minute, t.second, t.dst}) a.append(v);
  return a;
}

}  // namespace

extern "C" {

int KESTO_GetDevConfig(int32_t login, uint32_t command, int channel, void* buffer, uint32_t size,
                       uint32_t* sizeOut, int timeoutMs) {
  if (sizeOut) *sizeOut = 0;
  if (!buffer || size == 0) return failWith(KESTO_ERR_PARAM);
  Json::Value op, reply;
  op[vornet::wire::kOp] = vornet::wire::kOpGetConfig;
  op["command"] = command;
  op["channel"] = channel;
  op["size"] = size;
  std::vector<uint8_t> blob;
  int ret = call(login, op, nullptr, 0, timeoutMs, &reply, &blob);
  if (ret < 0) return ret;
  return deliverBlob("KESTO_GetDevConfig", blob, buffer, size, sizeOut);
}

int KESTO_SetDevConfig(int32_t login, uint32_t command, int channel, const void* buffer, uint32_t size,
                       int timeoutMs) {
  if (!buffer || size == 0) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpSetConfig;
  op["command"] = command;
  op["channel"] = channel;
  Json::Value reply;
  int ret = call(login, op, buffer, size, timeoutMs, &reply);
  // "Saved, takes effect after a reboot" is a success the caller wants to see.
  if (ret == KESTO_ERR_REBOOT_NEEDED) return ret;
  if (ret < 0) return ret;
  // So is a device's own positive answer beside the reply (a DDNS
  // provider's code); anything else there is no answer of the device's.
  const Json::Value& code = reply["code"];
  if (code.isInt() && code.asInt() > 1) return code.asInt();
  return 1;
}

int KESTO_GetUpgradeVersionV2(int32_t login, int channel, uint32_t command, void* buffer, uint32_t size,
                              uint32_t* sizeOut) {
  return KESTO_GetDevConfig(login, command, channel, buffer, size, sizeOut, kUpgradeVersionTimeoutMs);
}

int KESTO_QueryDevice(int32_t login, void* buffer, uint32_t size, int mode, int timeoutMs) {
  if (!buffer || size == 0) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpQuery;
  op["mode"] = mode;
  std::vector<uint8_t> blob;
  int ret = call(login, op, nullptr, 0, timeoutMs, nullptr, &blob);
  if (ret < 0) return ret;
  return deliverBlob("KESTO_QueryDevice", blob, buffer, size, nullptr);
}

int KESTO_GetDevConfig_JsonV2(int32_t login, const char* name, int command, int channel, char* buffer,
                              uint32_t size, uint32_t* sizeOut, int timeoutMs) {
  if (sizeOut) *sizeOut = 0;
  if (!name || !buffer || size == 0) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpJsonGet;
  op["name"] = name;
  op["command"] = command;
  op["channel"] = channel;
  std::vector<uint8_t> text;
  int ret = call(login, op, nullptr, 0, timeoutMs, nullptr, &text);
  if (ret < 0) return ret;
  return vornet::deliverReplyText(text, buffer, size, sizeOut);
}

int KESTO_SetDevConfig_JsonV2_EX(int32_t login, const char* name, int command, int channel, const char* data,
                                 uint32_t length, char* reply, uint32_t replySize, int timeoutMs) {
  if (!name || (!data && length)) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpJsonSet;
  op["name"] = name;
  op["command"] = command;
  op["channel"] = channel;
  std::vector<uint8_t> text;
  int ret = call(login, op, data, length, timeoutMs, nullptr, &text);
  if (ret < 0) {
    if (reply && replySize) reply[0] = 0;
    return ret;
  }
  // The write was taken; a reply that the caller's buffer cannot hold fails the call all the same.
  if (reply && replySize && !vornet::deliverReplyText(text, reply, replySize, nullptr))
    return vornet::lastError();
  return 1;
}

int KESTO_SetDevConfig_JsonV2(int32_t login, const char* name, int command, int channel, const char* data,
                              uint32_t length, int timeoutMs) {
  return KESTO_SetDevConfig_JsonV2_EX(login, name, command, channel, data, length, nullptr, 0, timeoutMs);
}

int KESTO_GetChannelAbility_Json(int32_t login, const char* name, int channel, char* buffer, uint32_t size,
                                 uint32_t* sizeOut, int timeoutMs) {
  if (sizeOut) *sizeOut = 0;
  if (!name || !buffer || size == 0) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpAbility;
  op["name"] = name;
  op["channel"] = channel;
  std::vector<uint8_t> text;
  int ret = call(login, op, nullptr, 0, timeoutMs, nullptr, &text);
  if (ret < 0) return ret;
  return vornet::deliverReplyText(text, buffer, size, sizeOut);
}

int KESTO_PtzControlEx(int32_t login, int channel, int command, int p1, int p2, int p3, int stop) {
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpPtz;
  op["channel"] = channel;
  op["command"] = command;
  op["p1"] = p1;
  op["p2"] = p2;
  op["p3"] = p3;
  op["stop"] = stop;
  return call(login, op, nullptr, 0, kDefaultCallTimeoutMs) < 0 ? 0 : 1;
}

int KESTO_PtzControl(int32_t login, int channel, int command, int stop, int speed) {
  return KESTO_PtzControlEx(login, channel, command, speed, 0, 0, stop);
}

int KESTO_PtzRecord(int32_t login, int channel, const SdkPtzRecord* record) {
  if (!record) return failWith(KESTO_ERR_PARAM);
  return KESTO_PtzControlEx(login, channel, 31, record->p1, record->p2, record->p3, record->stop);
}

int32_t KESTO_StartVoiceCom_NVR_IPC(int32_t login, int channel, KestoVoiceCallback callback, void* user) {
  Json::Value op, reply;
  op[vornet::wire::kOp] = vornet::wire::kOpTalkStart;
  op["channel"] = channel;
  if (call(login, op, nullptr, 0, kDefaultCallTimeoutMs, &reply) < 0) return 0;
  kelmbase::JsonReader r(reply);
  const int32_t talkId = r.requireInt("talkId");
  if (!r.ok()) {
    qCWarning(lcVornet) << "KESTO_StartVoiceCom: malformed answer:" << r.error().c_str();
    return failWith(KESTO_ERR_PROTOCOL);
  }
  auto c = KestoClient::instance();
  if (!c) return 0;
  return c->addVoice(KestoClient::Voice{login, talkId, callback, user});
}

int32_t KESTO_StartVoiceCom(int32_t login, KestoVoiceCallback callback, void* user) {
  return KESTO_StartVoiceCom_NVR_IPC(login, -1, callback, user);
}

int KESTO_SendVoiceData(int32_t voice, const uint8_t* buffer, uint32_t length) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  if (!buffer || length == 0) return failWith(KESTO_ERR_PARAM);
  KestoClient::Voice v;
  if (!c->voice(voice, v)) return failWith(KESTO_ERR_INVALID_HANDLE);
  auto s = c->session(v.login);
  if (!s) return failWith(KESTO_ERR_INVALID_HANDLE);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpTalkData;
  op["talkId"] = v.talkId;
  // Voice goes out without waiting for an answer, like the audio it carries.
  return s->post(op, buffer, length) ? 1 : failWith(KESTO_ERR_CONNECT);
}

int KESTO_StopVoiceCom(int32_t voice) {
  auto c = KestoClient::instance();
  if (!c) return 0;
  KestoClient::Voice v;
  if (!c->takeVoice(voice, v)) return failWith(KESTO_ERR_INVALID_HANDLE);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpTalkStop;
  op["talkId"] = v.talkId;
  return call(v.login, op, nullptr, 0, kDefaultCallTimeoutMs) < 0 ? 0 : 1;
}

int KESTO_ControlDevice(int32_t login, int type, int timeoutMs) {
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpControl;
  op["type"] = type;
  // A flag call: 0 on failure (the code through KESTO_GetLastError), never a negative value.
  return call(login, op, nullptr, 0, timeoutMs) < 0 ? 0 : 1;
}

int KESTO_SetDeviceTime(int32_t login, const SdkDateTime* time, int) {
  if (!time) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpSetTime;
  op["time"] = timeArray(*time);
  return call(login, op, nullptr, 0, kDefaultCallTimeoutMs) < 0 ? 0 : 1;
}

int KESTO_SubscribeAlarm(int32_t login) {
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpAlarm;
  op["on"] = true;
  return call(login, op, nullptr, 0, kDefaultCallTimeoutMs) < 0 ? 0 : 1;
}

int KESTO_UnsubscribeAlarm(int32_t login) {
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpAlarm;
  op["on"] = false;
  return call(login, op, nullptr, 0, kDefaultCallTimeoutMs) < 0 ? 0 : 1;
}

int KESTO_QueryDeviceLog(int32_t login, const SdkLogCondition* condition, SdkLogResult* out, uint32_t size,
                         int timeoutMs) {
  if (!condition || !out || size < sizeof(SdkLogResult)) return failWith(KESTO_ERR_PARAM);
  Json::Value op;
  op[vornet::wire::kOp] = vornet::wire::kOpLogQuery;
  op["type"] = condition->type;
  op["begin"] = timeArray(condition->begin);
  op["end"] = timeArray(condition->end);
  op["position"] = condition->position;
  std::vector<uint8_t> blob;
  int ret = call(login, op, nullptr, 0, timeoutMs, nullptr, &blob);
  if (ret < 0) return 0;
  std::memset(out, 0, sizeof(SdkLogResult));
  SdkLogResult page;
  if (blob.size() != sizeof(page)) {
    qCWarning(lcVornet) << "KESTO_QueryDeviceLog: a page of" << blob.size() << "bytes, not" << sizeof(page);
    return failWith(KESTO_ERR_PROTOCOL);
  }
  std::memcpy(&page, blob.data(), sizeof(page));
  if (page.count < 0 || page.count > KESTO_LOG_PAGE_ITEMS) {
    qCWarning(lcVornet) << "KESTO_QueryDeviceLog: a page claiming" << page.count << "items, at most"
                        << KESTO_LOG_PAGE_ITEMS;
    return failWith(KESTO_ERR_PROTOCOL);
  }
  for (SdkLogItem& item : page.items) {
    vornet::terminateText(item.type);
    vornet::terminateText(item.data);
  }
  std::memcpy(out, &page, sizeof(page));
  setLastError(KESTO_OK);
  return 1;
}

}  // extern "C"
