#include "skylop/CloudAnswer.h"

#include <json/value.h>

#include <cstring>
#include <string>
#include <string_view>

#include "FixedText.h"
#include "kelmbase/JsonReader.h"

namespace skylop {
namespace {

using kelmbase::JsonReader;

// The answer code that means success on the wire.
constexpr int kWireSuccess = 1;
// Length of a SHA-256 digest as hex text.
constexpr qsizetype kChecksumHexLength = 64;

// Parses a body that must be one JSON object.
bool parseObject(const QByteArray& body, Json::Value& out) {
  return kelmbase::parseJsonObject(std::string_view(body.constData(), size_t(body.size())), out);
}

QString text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The result of the envelope every answer shares: its "code" and "msg".
int envelope(const JsonReader& r) {
  const int code = r.requireInt("code");
  (void)r.getString("msg");  // a note for people; only its type is checked
  if (!r.ok()) return JORIX_CLOUD_ERR_BAD_ANSWER;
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
  Json::Value root;
  if (body.size() > kMaxAccountAnswerBytes || !parseObject(body, root)) return JORIX_CLOUD_ERR_BAD_ANSWER;
  return envelope(JsonReader(root));
}

int CloudAnswer::update(const QByteArray& body, JorixUpdateReply& reply) {
  std::memset(&reply, 0, sizeof(reply));
  Json::Value root;
  if (body.size() > kMaxUpdateAnswerBytes || !parseObject(body, root)) return JORIX_CLOUD_ERR_BAD_ANSWER;
  const JsonReader r(root);
  const int result = envelope(r);
  if (result != JORIX_CLOUD_OK) return result;

  const bool available = r.requireBool("available");
  if (!r.ok()) return JORIX_CLOUD_ERR_BAD_ANSWER;
  if (!available) return JORIX_CLOUD_OK;  // result 0, texts empty

  const QString version = text(r.requireString("version"));
  const QString name = text(r.requireString("name"));
  const QString description = text(r.getString("description"));
  const QString url = text(r.getString("url"));
  const QString checksum = text(r.getString("checksum"));
  const QString notes = text(r.getString("notes"));
  if (!r.ok() || version.isEmpty() || name.isEmpty()) return JORIX_CLOUD_ERR_BAD_ANSWER;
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
