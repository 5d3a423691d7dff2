#include "api/CLumoCloudLogin.h"

#include <json/json.h>

#include <QDir>
#include <cstring>

#include "api/ApiLog.h"
#include "api/CloudPasswordCipher.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"
#include "kelmconf/PrivateFiles.h"
#include "skylop/HttpsExchange.h"
#include "store/CDataCenter.h"

namespace {
// "code" of an accepted account; 0 is the result when no usable answer came.
constexpr int kAccepted = 1;
constexpr int kNoAnswer = 0;
// The logged-in user a cloud account becomes.
constexpr int32_t kCloudUserId = 2;
constexpr int32_t kCloudAccountKind = 1;
constexpr int32_t kCloudUserType = 1;
constexpr int32_t kAllRights = 65535;
// What every imported device is.
constexpr int32_t kImportMarker = 1;
constexpr int32_t kRecorderType = 2;
constexpr int32_t kLoginByCloudSerial = 2;
constexpr int kHttpOk = 200;

std::mutex g_caMutex;
QList<QSslCertificate> g_extraCa;

// Copies a text into a fixed field, cut on a UTF-8 character boundary.
template <size_t N>
void putText(char (&field)[N], const std::string& text) {
  std::memset(field, 0, N);
  size_t n = std::min(text.size(), N - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(field, text.data(), n);
}

template <size_t N>
void putText(char (&field)[N], const char* text) {
  putText(field, std::string(text ? text : ""));
}

QByteArray loginBody(const char* account, const char* password) {
  Json::Value body(Json::objectValue);
  body["password"] = password;
  body["username"] = account;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return QByteArray::fromStdString(Json::writeString(writer, body) + "\n");
}

QString hostOf(QString host) {
  if (host.startsWith(QStringLiteral("https://"))) host.remove(0, 8);
  while (host.endsWith('/')) host.chop(1);
  return host;
}
}  // namespace

void CLumoCloudLogin::addTrustedCa(const QList<QSslCertificate>& certificates) {
  std::lock_guard lock(g_caMutex);
  for (const QSslCertificate& c : certificates)
    if (!g_extraCa.contains(c)) g_extraCa.append(c);
}

QByteArray CLumoCloudLogin::lastMessage() const {
  std::lock_guard lock(m_mutex);
  return m_lastMessage;
}

int CLumoCloudLogin::login(const char* account, const char* password) {
  {
    std::lock_guard lock(m_mutex);
    m_lastMessage.clear();
  }
  if (!account || !password) return kNoAnswer;
  const IniFile ini(KelmPaths::appDir() + QStringLiteral("/config.ini"));
  const QString host = hostOf(ini.value(QStringLiteral("SeverSet"), QStringLiteral("Url")));
  const int timeoutMs =
      ini.intValue(QStringLiteral("Cloud"), QStringLiteral("LoginTimeoutMs"), kDefaultTimeoutMs);
  const QByteArray keyPhrase =
      ini.value(QStringLiteral("Cloud"), QStringLiteral("PasswordKeyPhrase")).toUtf8();
  if (host.isEmpty()) {
    qCWarning(lcApi) << "CLumoCloudLogin::login: no cloud service is configured";
    return kNoAnswer;
  }

  skylop::HttpsRequest request;
  request.url = QUrl(QStringLiteral("https://%1/session/login/norv?encrypt=true").arg(host));
  request.body = loginBody(account, password);
  request.timeout = std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs);
  request.maxAnswerBytes = kMaxAnswerBytes;
  {
    std::lock_guard lock(g_caMutex);
    request.extraCaCertificates = g_extraCa;
  }
  const skylop::HttpsAnswer answer = skylop::HttpsExchange::post(request);
  if (answer.outcome != skylop::HttpsOutcome::Answered || answer.httpStatus != kHttpOk) {
    qCWarning(lcApi).noquote() << "CLumoCloudLogin::login: no answer:"
                               << skylop::HttpsExchange::outcomeName(answer.outcome) << "status"
                               << answer.httpStatus << answer.detail;
    return kNoAnswer;
  }

  skylop::CloudLoginAnswer parsed;
  if (!skylop::CloudLoginAnswer::read(answer.body, parsed)) {
    qCWarning(lcApi) << "CLumoCloudLogin::login: the answer is not a JSON object with a code";
    return kNoAnswer;
  }
  if (parsed.code != kAccepted) {
    std::lock_guard lock(m_mutex);
    m_lastMessage = QByteArray::fromStdString(parsed.message);
    return parsed.code;
  }

  CDataCenter* dc = CDataCenter::current();
  if (!dc) return kNoAnswer;
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  user.ID = kCloudUserId;
  putText(user.Name, account);
  putText(user.Password, password);
  user.AccountType = kCloudAccountKind;
  user.Type = kCloudUserType;
  user.Right = kAllRights;
  dc->setLoggedInUser(user);
  // The account's stores live in its folder; the import writes there first.
  PrivateFiles::makeFolder(dc->userDataPath());

  const CloudPasswordCipher::Key key = CloudPasswordCipher::deriveKey(keyPhrase);
  for (const skylop::CloudLoginProject& project : parsed.projects) importProject(project, keyPhrase, key);
  if (!parsed.problem.empty())
    qCWarning(lcApi).noquote() << "CLumoCloudLogin::login: parts of the account were not imported:"
                               << QString::fromStdString(parsed.problem);
  return kAccepted;
}

void CLumoCloudLogin::importProject(const skylop::CloudLoginProject& project, const QByteArray& keyPhrase,
                                    const CloudPasswordCipher::Key& key) {
  CDataCenter* dc = CDataCenter::current();
  if (!dc) return;
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.Reserved = 0;
  group.ID = project.id;
  group.ParentID = project.parentId;
  putText(group.Name, project.name);
  dc->addGroupIfMissing(group);

  for (const skylop::CloudLoginDevice& v : project.devices) {
    Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
    d.ImportMarker = kImportMarker;
    d.ID = v.id;
    putText(d.CloudID, v.uuid);
    putText(d.Name, v.name);
    putText(d.UserName, v.userName);
    if (v.hasPassword) {
      QByteArray plain;
      if (!keyPhrase.isEmpty() &&
          CloudPasswordCipher::decrypt(QByteArray::fromStdString(v.encryptedPassword), key, &plain)) {
        putText(d.Password, plain.toStdString());
      } else {
        qCWarning(lcApi) << "CLumoCloudLogin: the password of cloud device" << d.ID
                         << "could not be decrypted; it is imported without one";
      }
    }
    d.DeviceType = kRecorderType;
    d.LoginType = kLoginByCloudSerial;
    d.GroupID = v.projectId;
    dc->addDevice(d, true);
    std::memset(d.Password, 0, sizeof d.Password);
  }
}
