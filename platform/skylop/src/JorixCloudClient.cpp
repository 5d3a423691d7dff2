// The C calls: check the arguments, take a copy of the service's settings,
// send one HTTPS request (HttpsExchange, on its own thread) and read the
// answer (CloudAnswer). Log lines name the call, the host and the result,
// never a password or a body.
#include "skylop/JorixCloudClient.h"

#include <cstring>
#include <functional>
#include <memory>

#include "CloudRequest.h"
#include "CloudSettings.h"
#include "FixedText.h"
#include "SkylopLog.h"
#include "skylop/CloudAnswer.h"
#include "skylop/HttpsExchange.h"

namespace skylop {
namespace {

// The only HTTP status of a real answer; everything else (redirects
// included) is a failure of the exchange.
constexpr int kHttpOk = 200;

int resultOfOutcome(HttpsOutcome outcome) {
  switch (outcome) {
    case HttpsOutcome::Answered: return JORIX_CLOUD_OK;
    case HttpsOutcome::BadRequest: return JORIX_CLOUD_ERR_PARAM;
    case HttpsOutcome::NoApplication: return JORIX_CLOUD_ERR_NO_APPLICATION;
    case HttpsOutcome::Timeout: return JORIX_CLOUD_ERR_TIMEOUT;
    case HttpsOutcome::TlsRefused: return JORIX_CLOUD_ERR_TLS;
    case HttpsOutcome::NetworkFailure: return JORIX_CLOUD_ERR_NETWORK;
    case HttpsOutcome::ConnectionLost: return JORIX_CLOUD_ERR_CONNECTION;
    case HttpsOutcome::AnswerTooLarge: return JORIX_CLOUD_ERR_ANSWER_TOO_LARGE;
    case HttpsOutcome::Internal: return JORIX_CLOUD_ERR_INTERNAL;
  }
  return JORIX_CLOUD_ERR_INTERNAL;
}

// One request to a service; readAnswer turns a 200 body into the result.
int exchange(const char* call, int service, const char* path, const QByteArray& body, qint64 maxAnswerBytes,
             const std::function<int(const QByteArray&)>& readAnswer) {
  const ServiceEndpoint endpoint = CloudSettings::instance().endpoint(service);
  if (endpoint.base.isEmpty()) {
    qCInfo(lcSkylop, "%s: no host set; network failure", call);
    return JORIX_CLOUD_ERR_NETWORK;
  }
  HttpsRequest request;
  request.url = endpoint.base;
  request.url.setPath(QString::fromLatin1(path));
  request.body = body;
  request.timeout = endpoint.timeout;
  request.maxAnswerBytes = maxAnswerBytes;
  request.extraCaCertificates = endpoint.extraCaCertificates;

  const QByteArray host = endpoint.base.host().toUtf8();
  const HttpsAnswer answer = HttpsExchange::post(request);
  int result = resultOfOutcome(answer.outcome);
  if (result == JORIX_CLOUD_OK) {
    if (answer.httpStatus != kHttpOk) {
      qCWarning(lcSkylop, "%s: %s answered HTTP status %d", call, host.constData(), answer.httpStatus);
      result = JORIX_CLOUD_ERR_HTTP;
    } else {
      result = readAnswer(answer.body);
    }
  }
  if (result == JORIX_CLOUD_OK)
    qCDebug(lcSkylop, "%s: %s done", call, host.constData());
  else
    qCWarning(lcSkylop, "%s: %s failed with %d", call, host.constData(), result);
  return result;
}

bool accountOf(const char* name, const char* password, CloudAccount& out) {
  return FixedText::argument(name, JORIX_CLOUD_MAX_TEXT_LEN, out.name) && !out.name.isEmpty() &&
         FixedText::argument(password, JORIX_CLOUD_MAX_TEXT_LEN, out.password);
}

// A port as decimal text, 1-65535; 0 for anything else.
int portOf(const QString& text) {
  constexpr int kMaxPort = 65535;
  if (text.isEmpty() || text.size() > 5) return 0;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return 0;
  const int port = text.toInt();
  return port >= 1 && port <= kMaxPort ? port : 0;
}

int refuseArguments(const char* call) {
  qCWarning(lcSkylop, "%s: refused arguments (null, too long, empty or not UTF-8)", call);
  return JORIX_CLOUD_ERR_PARAM;
}

}  // namespace
}  // namespace skylop

using namespace skylop;

JORIX_CLOUD_API int JorixCloudClient_Init(int service, const char* host, int port, int timeoutMs) {
  return CloudSettings::instance().setService(service, host, port, timeoutMs);
}

JORIX_CLOUD_API int JorixCloudClient_AddTrustedCa(const char* pem, uint32_t length) {
  return CloudSettings::instance().addTrustedCa(pem, length);
}

JORIX_CLOUD_API int JorixCloudClient_AddDevice(const JorixCloudDevice* device, const char* account,
                                               const char* accountPassword) {
  constexpr const char* kCall = "JorixCloudClient_AddDevice";
  CloudAccount a;
  CloudDevice d;
  QString portText;
  if (!device || !accountOf(account, accountPassword, a) || !FixedText::field(device->serial, d.serial) ||
      d.serial.isEmpty() || !FixedText::field(device->name, d.name) ||
      !FixedText::field(device->address, d.address) || !FixedText::field(device->port, portText) ||
      !FixedText::field(device->userName, d.userName) || !FixedText::field(device->password, d.password))
    return refuseArguments(kCall);
  d.port = portOf(portText);
  if (d.port == 0) return refuseArguments(kCall);
  return exchange(kCall, JORIX_CLOUD_SERVICE_ACCOUNT, CloudRequest::kAddDevicePath,
                  CloudRequest::addDevice(a, d), CloudAnswer::kMaxAccountAnswerBytes, &CloudAnswer::account);
}

JORIX_CLOUD_API int JorixCloudClient_ChangeDevInfo(const char* serial, const char* name, const char* userName,
                                                   const char* password, const char* account,
                                                   const char* accountPassword) {
  constexpr const char* kCall = "JorixCloudClient_ChangeDevInfo";
  CloudAccount a;
  CloudDevice d;
  if (!accountOf(account, accountPassword, a) ||
      !FixedText::argument(serial, JORIX_CLOUD_MAX_TEXT_LEN, d.serial) || d.serial.isEmpty() ||
      !FixedText::argument(name, JORIX_CLOUD_MAX_TEXT_LEN, d.name) ||
      !FixedText::argument(userName, JORIX_CLOUD_MAX_TEXT_LEN, d.userName) ||
      !FixedText::argument(password, JORIX_CLOUD_MAX_TEXT_LEN, d.password))
    return refuseArguments(kCall);
  return exchange(kCall, JORIX_CLOUD_SERVICE_ACCOUNT, CloudRequest::kChangeDevicePath,
                  CloudRequest::changeDevice(a, d), CloudAnswer::kMaxAccountAnswerBytes,
                  &CloudAnswer::account);
}

JORIX_CLOUD_API int JorixCloudClient_DeleteDevice(const char* serial, const char* account,
                                                  const char* accountPassword) {
  constexpr const char* kCall = "JorixCloudClient_DeleteDevice";
  CloudAccount a;
  QString s;
  if (!accountOf(account, accountPassword, a) || !FixedText::argument(serial, JORIX_CLOUD_MAX_TEXT_LEN, s) ||
      s.isEmpty())
    return refuseArguments(kCall);
  return exchange(kCall, JORIX_CLOUD_SERVICE_ACCOUNT, CloudRequest::kDeleteDevicePath,
                  CloudRequest::deleteDevice(a, s), CloudAnswer::kMaxAccountAnswerBytes,
                  &CloudAnswer::account);
}

JORIX_CLOUD_API int JorixCloudClient_TestUpdate(const JorixUpdateQuery* query, JorixUpdateReply* reply,
                                                uint32_t replySize, int mode) {
  constexpr const char* kCall = "JorixCloudClient_TestUpdate";
  if (!reply || replySize < sizeof(JorixUpdateReply)) return refuseArguments(kCall);
  std::memset(reply, 0, sizeof(JorixUpdateReply));
  UpdateQuestion q;
  q.mode = mode;
  if (!query || mode != JORIX_CLOUD_UPDATE_MODE_CHECK || !FixedText::field(query->version, q.version) ||
      q.version.isEmpty() || !FixedText::field(query->kind, q.kind) ||
      !FixedText::field(query->buildDate, q.buildDate))
    return refuseArguments(kCall);
  // 70 KiB: on the heap, whatever the caller thread's stack size.
  const auto read = std::make_unique<JorixUpdateReply>();
  const int result = exchange(kCall, JORIX_CLOUD_SERVICE_UPDATE, CloudRequest::kTestUpdatePath,
                              CloudRequest::testUpdate(q), CloudAnswer::kMaxUpdateAnswerBytes,
                              [&read](const QByteArray& body) { return CloudAnswer::update(body, *read); });
  if (result == JORIX_CLOUD_OK) std::memcpy(reply, read.get(), sizeof(JorixUpdateReply));
  return result;
}
