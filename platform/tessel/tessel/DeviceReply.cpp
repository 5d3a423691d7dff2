#include "tessel/DeviceReply.h"

namespace tessel {

namespace {

// Longest name and session id a reply carries; longer ones are not ours.
constexpr size_t kMaxEnvelopeText = 1024;

// Parses the reply; a reply that is no JSON object leaves an empty object,
// so that every reader has a value to refer to.
bool parseObject(std::string_view text, Json::Value& root) {
  if (kelmbase::parseJsonObject(text, root)) return true;
  root = Json::Value(Json::objectValue);
  return false;
}

}  // namespace

DeviceReply::DeviceReply(std::string_view text) : m_parsed(parseObject(text, m_root)), m_reader(m_root) {
  if (!m_parsed) m_reader.fail("the reply is not a JSON object");
}

std::string DeviceReply::name() const {
  // A separate reader: an envelope member of the wrong type must not spoil
  // the content's checks, and the other way round.
  kelmbase::JsonReader r(m_root);
  const std::string name = r.getString("Name", {}, kMaxEnvelopeText);
  return r.ok() ? name : std::string();
}

int32_t DeviceReply::ret() const {
  kelmbase::JsonReader r(m_root);
  const int32_t ret = r.requireInt("Ret", 1, kelmbase::JsonReader::kIntMax);
  return r.ok() ? ret : 0;
}

std::string DeviceReply::sessionId() const {
  kelmbase::JsonReader r(m_root);
  const std::string id = r.getString("SessionID", {}, kMaxEnvelopeText);
  return r.ok() ? id : std::string();
}

int32_t DeviceReply::refusal() const {
  const int32_t code = ret();
  return code > 0 ? -code : kMalformed;
}

}  // namespace tessel
