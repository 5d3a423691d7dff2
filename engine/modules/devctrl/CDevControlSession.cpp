#include "modules/devctrl/CDevControlSession.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "device/ISocketInterFace.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "modules/ModulesLog.h"
#include "modules/devctrl/IpcTalkAbility.h"
#include "modules/devctrl/TalkLinks.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"
#include "vornet/KestoSdk.h"

namespace {
// The reply area for the channels' talk flags (room for a long list of
// channels with generous white space).
constexpr uint32_t kAbilityReplySize = 307200;
// How long the device may take to answer the talk flags.
constexpr int kAbilityTimeoutMs = 3000;
}  // namespace

CDevControlSession::CDevControlSession(const QString& key, int32_t deviceId, DevControlContext context)
    : CDeviceSession(key, deviceId, -1, -1),
      m_context(std::move(context)),
      m_link(std::make_shared<TalkLink>()),
      m_token(TalkLinks::add(m_link)) {}

CDevControlSession::~CDevControlSession() {
  closeTalk();
  TalkLinks::remove(m_token);
}

bool CDevControlSession::lookUp(Kelm_DeviceInfo* record, ISocketInterFace** connection) const {
  if (!m_context.deviceDirectory().device(GetDeviceId(), record)) return false;
  *connection = m_context.connection(record->DeviceType, record->Vendor);
  return true;
}

ISocketInterFace* CDevControlSession::loggedInConnection(int32_t* login) const {
  Kelm_DeviceInfo record{};
  ISocketInterFace* connection = nullptr;
  if (!lookUp(&record, &connection) || record.LoginHandle < 1) return nullptr;
  *login = record.LoginHandle;
  return connection;
}

bool CDevControlSession::rebootDevice() {
  int32_t login = 0;
  ISocketInterFace* connection = loggedInConnection(&login);
  // An unknown device or one without a connection was not rebooted.
  return connection && connection->RebootDevice(login) > 0;
}

bool CDevControlSession::clearDeviceLog() {
  int32_t login = 0;
  ISocketInterFace* connection = loggedInConnection(&login);
  return connection && connection->ClearDeviceLog(login) > 0;
}

bool CDevControlSession::syncDeviceTime() {
  int32_t login = 0;
  ISocketInterFace* connection = loggedInConnection(&login);
  return connection && connection->SyncDeviceTime(login);
}

bool CDevControlSession::isIpcTalkSupported(int channel) {
  Kelm_DeviceInfo record{};
  ISocketInterFace* connection = nullptr;
  if (!lookUp(&record, &connection)) return false;
  m_record = record;
  if (!connection ||
      m_context.deviceDirectory().loginState(GetDeviceId()) != ConfigDeviceDirectory::kLoggedIn)
    return false;

  SdkSystemFunction functions{};
  uint32_t returned = 0;
  const int read = connection->GetDevConfig(record.LoginHandle, 0, KESTO_CMD_SYSTEM_FUNCTION, -1, &functions,
                                            sizeof functions, &returned, false);
  if (read <= 0 || functions.flags[KESTO_SF_IPC_TALK] == 0 || channel < 0) return false;

  std::vector<char> reply(kAbilityReplySize, 0);
  uint32_t replyLength = 0;
  if (KESTO_GetChannelAbility_Json(record.LoginHandle, IpcTalkAbility::kName, -1, reply.data(),
                                   uint32_t(reply.size()), &replyLength, kAbilityTimeoutMs) <= 0)
    return false;
  const size_t length = strnlen(reply.data(), reply.size());
  return IpcTalkAbility::channelSupported(std::string_view(reply.data(), length), channel);
}
