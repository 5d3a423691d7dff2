#include "ReceivedLog.h"

namespace devicesim {

namespace {
// Lists stop growing here, so a long run cannot exhaust memory; counters go on.
constexpr Json::ArrayIndex kMaxListEntries = 1000;
}  // namespace

void ReceivedLog::append(const char* key, const Json::Value& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Json::Value& list = m_root[key];
  if (!list.isArray()) list = Json::Value(Json::arrayValue);
  if (list.size() < kMaxListEntries) list.append(value);
}

void ReceivedLog::count(const char* key, int64_t delta) {
  std::lock_guard<std::mutex> lock(m_mutex);
  Json::Value& counter = m_root[key];
  // A key that holds something else (set() under a counter name) restarts at 0 rather than throwing.
  const int64_t before = counter.isInt64() ? counter.asInt64() : 0;
  counter = Json::Int64(before + delta);
}

void ReceivedLog::set(const char* key, const Json::Value& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_root[key] = value;
}

Json::Value ReceivedLog::snapshot() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_root;
}

void ReceivedLog::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_root = Json::Value(Json::objectValue);
  for (const char* list : {"logins", "configReads", "configWrites", "jsonReads", "jsonWrites", "ptz", "times",
                           "controls", "talks", "searches"})
    m_root[list] = Json::Value(Json::arrayValue);
  for (const char* counter :
       {"talkBytes", "talkPackets", "keepAliveDrops", "keepAlives", "alarmSubscriptions"})
    m_root[counter] = 0;
  m_root["language"] = Json::Value();
}

}  // namespace devicesim
