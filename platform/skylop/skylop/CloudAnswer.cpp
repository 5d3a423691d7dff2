#include "skylop/CloudAnswer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <cstring>
#include <limits>

#include "FixedText.h"

namespace skylop {
namespace {

// The answer code that means success on the wire.
constexpr int kWireSuccess = 1;
// Length of a SHA-256 digest as hex text.
constexpr qsizetype kChecksumHexLength = 64;

enum class Read { Absent, Ok, WrongType };

// A member that is missing or null is absent.
bool absent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

Read readInt(const QJsonObject& o, QLatin1String key, int& out) {
  const QJsonValue v = o.value(key);
  if (absent(v)) return Read::Absent;
  if (!v.isDouble()) return Read::WrongType;
  const double d = v.toDouble();
  if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    return Read::WrongType;
  out = static_cast<int>(d);
  return Read::Ok;
}

Read readText(const QJsonObject& o, QLatin1String key, QString& out) {
  const QJsonValue v = o.value(key);
  if (absent(v)) return Read::Absent;
  if (!v.isString()) return Read::WrongType;
  out = v.toString();
  return Read::Ok;
}

Read readBool(const QJsonObject& o, QLatin1String key, bool& out) {
  const QJsonValue v = o.value(key);
  if (absent(v)) return Read::Absent;
  if (!v.isBool()) return Read::WrongType;
  out = v.toBool();
  return Read::Ok;
}

bool parseObject(const QByteArray& body, QJsonObject& out) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
  out = doc.object();
  return true;
}

// The result of the envelope every answer shares: its "code" and "msg".
int envelope(const QJsonObject& o) {
  int code = 0;
  if (readInt(o, QLatin1String("code"), code) != Read::Ok) return JORIX_CLOUD_ERR_BAD_ANSWER;
  QString message;
  if (readText(o, QLatin1String("msg"), message) == Read::WrongType) return JORIX_CLOUD_ERR_BAD_ANSWER;
  switch (code) {
    case kWireSuccess: return JORIX_CLOUD_OK;
    case JORIX_CLOUD_ERR_NO_ACCOUNT:
    case JORIX_CLOUD_ERR_PASSWORD:
    case JORIX_CLOUD_ERR_DEVICE_TAKEN:
    case JORIX_CLOUD_ERR_DEVICE_UNKNOWN:
    case JORIX_CLOUD_ERR_REFUSED: return code;
    // Anything else, positive codes included, is a refusal: never a success.
    default: return JORIX_CLOUD_ERR_REFUSED;
  }
}

bool isHexDigest(const QString& s) {
  if (s.size() != kChecksumHexLength) return false;
  for (const QChar c : s)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

bool fitsWhole(const QString& s, size_t fieldSize) {
  return static_cast<size_t>(s.toUtf8().size()) < fieldSize;
}

}  // namespace

int CloudAnswer::account(const QByteArray& body) {
  QJsonObject o;
  if (body.size() > kMaxAccountAnswerBytes || !parseObject(body, o)) return JORIX_CLOUD_ERR_BAD_ANSWER;
  return envelope(o);
}

int CloudAnswer::update(const QByteArray& body, JorixUpdateReply& reply) {
  std::memset(&reply, 0, sizeof(reply));
  QJsonObject o;
  if (body.size() > kMaxUpdateAnswerBytes || !parseObject(body, o)) return JORIX_CLOUD_ERR_BAD_ANSWER;
  const int result = envelope(o);
  if (result != JORIX_CLOUD_OK) return result;

  bool available = false;
  if (readBool(o, QLatin1String("available"), available) != Read::Ok) return JORIX_CLOUD_ERR_BAD_ANSWER;
  if (!available) return JORIX_CLOUD_OK;  // result 0, texts empty

  QString version, name, description, url, checksum, notes;
  if (readText(o, QLatin1String("version"), version) != Read::Ok || version.isEmpty() ||
      readText(o, QLatin1String("name"), name) != Read::Ok || name.isEmpty())
    return JORIX_CLOUD_ERR_BAD_ANSWER;
  if (readText(o, QLatin1String("description"), description) == Read::WrongType ||
      readText(o, QLatin1String("url"), url) == Read::WrongType ||
      readText(o, QLatin1String("checksum"), checksum) == Read::WrongType ||
      readText(o, QLatin1String("notes"), notes) == Read::WrongType)
    return JORIX_CLOUD_ERR_BAD_ANSWER;
  // The version and the place the package is fetched from must fit whole: a
  // cut one would name another version or place. That place is reached only
  // over verified TLS.
  if (!fitsWhole(version, sizeof(reply.version)) || !fitsWhole(url, sizeof(reply.url)))
    return JORIX_CLOUD_ERR_BAD_ANSWER;
  if (!url.isEmpty() && !url.startsWith(QLatin1String("https://"))) return JORIX_CLOUD_ERR_BAD_ANSWER;
  if (!checksum.isEmpty() && !isHexDigest(checksum)) return JORIX_CLOUD_ERR_BAD_ANSWER;

  reply.result = 1;
  FixedText::copy(version, reply.version);
  FixedText::copy(name, reply.name);
  FixedText::copy(description, reply.description);
  FixedText::copy(url, reply.url);
  FixedText::copy(checksum, reply.checksum);
  FixedText::copy(notes, reply.notes);
  return JORIX_CLOUD_OK;
}

}  // namespace skylop
