#include "api/CloudAccountLogin.h"

#include <json/json.h>

#include <QDir>
#include <cstring>

#include "api/ApiLog.h"
#include "api/CloudPasswordCipher.h"
#include "kelmbase/JsonReader.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"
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

void CloudAccountLogin::addTrustedCa(const QList<QSslCertificate>& certificates) {
  std::lock_guard lock(g_caMutex);
  for (const QSslCertificate& c : certificates)
    if (!g_extraCa.contains(c)) g_extraCa.append(c);
}

QByteArray CloudAccountLogin::lastMessage() const {
  std::lock_guard lock(m_mutex);
  return m_lastMessage;
}

int CloudAccountLogin::login(const char* account, const char* password) {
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
    qCWarning(lcApi) << "CloudAccountLogin::login: no cloud service is configured";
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
    qCWarning(lcApi).noquote() << "CloudAccountLogin::login: no answer:"
                               << skylop::HttpsExchange::outcomeName(answer.outcome) << "status"
                               << answer.httpStatus << answer.detail;
    return kNoAnswer;
  }

  Json::Value root;
  if (!kelmbase::parseJsonObject(answer.body.toStdString(), root)) {
    qCWarning(lcApi) << "CloudAccountLogin::login: the answer is not a JSON object";
    return kNoAnswer;
  }
  const kelmbase::JsonReader reader(root);
  const int code = reader.requireInt("code");
  if (!reader.ok()) {
    qCWarning(lcApi) << "CloudAccountLogin::login: the answer has no code";
    return kNoAnswer;
  }
  if (code != kAccepted) {
    std::lock_guard lock(m_mutex);
    m_lastMessage = QByteArray::fromStdString(reader.getString("msg"));
    return code;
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
  QDir().mkpath(dc->userDataPath());

  const kelmbase::JsonReader data = reader.array("data");
  for (size_t i = 0; i < data.size(); ++i) {
    if (data.value()[Json::ArrayIndex(i)].isNull()) continue;
    importProject(data.objectAt(i), 0, keyPhrase);
  }
  if (!reader.ok())
    qCWarning(lcApi).noquote() << "CloudAccountLogin::login: parts of the account were not imported:"
                               << QString::fromStdString(reader.error());
  return kAccepted;
}

void CloudAccountLogin::importProject(const kelmbase::JsonReader& project, int parentId,
                                      const QByteArray& keyPhrase) {
  if (!project.isObject()) return;
  CDataCenter* dc = CDataCenter::current();
  if (!dc) return;
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.Reserved = 0;
  group.ID = project.getInt("id", 0);
  group.ParentID = parentId;
  putText(group.Name, project.getString("proName"));
  dc->addGroupIfMissing(group);

  const CloudPasswordCipher::Key key = CloudPasswordCipher::deriveKey(keyPhrase);
  const kelmbase::JsonReader devices = project.array("deviceVOS");
  for (size_t i = 0; i < devices.size(); ++i) {
    if (devices.value()[Json::ArrayIndex(i)].isNull()) continue;
    const kelmbase::JsonReader v = devices.objectAt(i);
    Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
    d.ImportMarker = kImportMarker;
    d.ID = v.getInt("id", 0);
    putText(d.CloudID, v.getString("uuid"));
    putText(d.Name, v.getString("devName"));
    putText(d.UserName, v.getString("devUsername"));
    if (v.has("devPassword")) {
      QByteArray plain;
      if (!keyPhrase.isEmpty() &&
          CloudPasswordCipher::decrypt(QByteArray::fromStdString(v.getString("devPassword")), key, &plain)) {
        putText(d.Password, plain.toStdString());
      } else {
        qCWarning(lcApi) << "CloudAccountLogin: the password of cloud device" << d.ID
                         << "could not be decrypted; it is imported without one";
      }
    }
    d.DeviceType = kRecorderType;
    d.LoginType = kLoginByCloudSerial;
    d.GroupID = v.getInt("projectId", 0);
    dc->addDevice(d, true);
    std::memset(d.Password, 0, sizeof d.Password);
  }

  const kelmbase::JsonReader children = project.array("children");
  for (size_t i = 0; i < children.size(); ++i) {
    if (children.value()[Json::ArrayIndex(i)].isNull()) continue;
    const kelmbase::JsonReader child = children.objectAt(i);
    importProject(child, child.getInt("parentId", 0), keyPhrase);
  }
}
