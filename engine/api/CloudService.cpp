#include "api/CloudService.h"

#include <QLoggingCategory>
#include <cstring>
#include <memory>

#include "api/ApiLog.h"
#include "core/util/TextRoutines.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"
#include "skylop/JorixCloudClient.h"
#include "store/CDataCenter.h"

namespace {
constexpr int kAccountCloud = 1;
constexpr int kUpdateFailed = -1;
// The query's product kind and build date, as the update service knows them.
constexpr const char* kProductKind = "1";
constexpr const char* kBuildDate = "2015-06-23-15";
constexpr const char* kDefaultPlaceholderAddress = "0.0.0.0";

IniFile appIni() { return IniFile(KelmPaths::appDir() + QStringLiteral("/config.ini")); }

int initAccountService() {
  const IniFile ini = appIni();
  const QByteArray host = ini.value(QStringLiteral("SeverSet"), QStringLiteral("Url")).toUtf8();
  const int timeout =
      ini.intValue(QStringLiteral("Cloud"), QStringLiteral("TimeoutMs"), CloudService::kAccountTimeoutMs);
  return JorixCloudClient_Init(JORIX_CLOUD_SERVICE_ACCOUNT, host.constData(), 0, timeout);
}

// Copies text whole into a field; false when it does not fit with its zero.
template <size_t N>
bool copyWhole(char (&field)[N], const QByteArray& text) {
  if (size_t(text.size()) >= N) return false;
  std::memcpy(field, text.constData(), size_t(text.size()));
  field[text.size()] = '\0';
  return true;
}

template <size_t N>
QByteArray text(const char (&field)[N]) {
  return fieldBytes(field, N);
}
}  // namespace

bool CloudService::loggedInAccount(Account* out) {
  CDataCenter* dc = CDataCenter::Instance();
  Kelm_UserInfo user;
  dc->loginedUser(&user);
  const bool cloud = user.AccountType == kAccountCloud;
  if (cloud && out) {
    out->name = text(user.Name);
    out->password = text(user.Password);
  }
  std::memset(user.Password, 0, sizeof user.Password);
  return cloud;
}

int CloudService::addDevice(const Kelm_DeviceInfo& d, const Account& account) {
  if (initAccountService() != JORIX_CLOUD_OK) return JORIX_CLOUD_ERR_PARAM;
  JorixCloudDevice record;
  std::memset(&record, 0, sizeof record);
  const QByteArray address = appIni()
                                 .value(QStringLiteral("Cloud"), QStringLiteral("DevicePlaceholderAddress"),
                                        QLatin1String(kDefaultPlaceholderAddress))
                                 .toUtf8();
  const bool fits =
      copyWhole(record.serial, text(d.CloudID)) && copyWhole(record.name, text(d.Name)) &&
      copyWhole(record.address, address) && copyWhole(record.port, QByteArray::number(d.Port)) &&
      copyWhole(record.userName, text(d.UserName)) && copyWhole(record.password, text(d.Password));
  int result = JORIX_CLOUD_ERR_PARAM;
  if (fits) {
    result = JorixCloudClient_AddDevice(&record, account.name.constData(), account.password.constData());
  } else {
    qCWarning(lcApi) << "cloud add device: a text does not fit the registration record";
  }
  std::memset(record.password, 0, sizeof record.password);
  return result;
}

int CloudService::changeDevice(const Kelm_DeviceInfo& d, const Account& account) {
  if (initAccountService() != JORIX_CLOUD_OK) return JORIX_CLOUD_ERR_PARAM;
  QByteArray password = text(d.Password);
  const int result = JorixCloudClient_ChangeDevInfo(text(d.CloudID).constData(), text(d.Name).constData(),
                                                    text(d.UserName).constData(), password.constData(),
                                                    account.name.constData(), account.password.constData());
  password.fill('\0');
  return result;
}

int CloudService::deleteDevice(const QByteArray& serial, const Account& account) {
  if (initAccountService() != JORIX_CLOUD_OK) return JORIX_CLOUD_ERR_PARAM;
  return JorixCloudClient_DeleteDevice(serial.constData(), account.name.constData(),
                                       account.password.constData());
}

int CloudService::checkUpdate(Kelm_UpdateInfo* info) {
  if (!info) return kUpdateFailed;
  const IniFile ini = appIni();
  const QByteArray host = ini.value(QStringLiteral("Cloud"), QStringLiteral("UpdateServer")).toUtf8();
  const int port = ini.intValue(QStringLiteral("Cloud"), QStringLiteral("UpdatePort"), kUpdatePort);
  if (JorixCloudClient_Init(JORIX_CLOUD_SERVICE_UPDATE, host.constData(), port, kUpdateTimeoutMs) !=
      JORIX_CLOUD_OK)
    return kUpdateFailed;
  JorixUpdateQuery query;
  std::memset(&query, 0, sizeof query);
  copyUtf8ToField(fieldBytes(info->Version, sizeof info->Version), query.version, sizeof query.version);
  copyWhole(query.kind, QByteArray(kProductKind));
  copyWhole(query.buildDate, QByteArray(kBuildDate));
  // The reply is large (release notes): not on the caller's stack.
  auto reply = std::make_unique<JorixUpdateReply>();
  const int result = JorixCloudClient_TestUpdate(&query, reply.get(), sizeof(JorixUpdateReply),
                                                 JORIX_CLOUD_UPDATE_MODE_CHECK);
  if (result < 0) {
    qCWarning(lcApi) << "update check failed:" << result;
    return kUpdateFailed;
  }
  static_assert(sizeof info->Version == sizeof reply->version && sizeof info->Name == sizeof reply->name &&
                sizeof info->Description == sizeof reply->description);
  std::memcpy(info->Version, reply->version, sizeof info->Version);
  std::memcpy(info->Name, reply->name, sizeof info->Name);
  std::memcpy(info->Description, reply->description, sizeof info->Description);
  return reply->result;
}
