#include "ClientLogCsvLine.h"

#include <charconv>
#include <cstring>

#include "core/logs/LogCsvFile.h"
#include "core/logs/LogRecordText.h"

namespace {

// A zero-terminated field, never read past its size.
std::string_view stored(const char* bytes, size_t size) {
  const void* end = std::memchr(bytes, 0, size);
  return std::string_view(bytes, end ? size_t(static_cast<const char*>(end) - bytes) : size);
}

template <typename Number>
std::string_view digits(Number value, std::array<char, 24>& room) {
  const auto end = std::to_chars(room.data(), room.data() + room.size(), value).ptr;
  return std::string_view(room.data(), size_t(end - room.data()));
}

}  // namespace

ClientLogCsvLine::ClientLogCsvLine(const QString& loggedInUser, const QHash<int, QString>& deviceNames)
    : m_user(loggedInUser.toStdString()) {
  for (auto it = deviceNames.cbegin(); it != deviceNames.cend(); ++it)
    m_devices.emplace(it.key(), it.value().toStdString());
  for (size_t code = 0; code < m_types.size(); ++code)
    m_types[code] = ClientLogText::subTypeText(int(code)).toStdString();
  for (size_t rule = 0; rule < m_remarks.size(); ++rule)
    m_remarks[rule] = ClientLogText::remarkRuleText(int(rule)).toStdString();
}

std::string_view ClientLogCsvLine::field(const char* bytes, size_t size, std::string& converted) {
  const std::string_view text = stored(bytes, size);
  if (LogRecordText::isUtf8(text)) return text;
  // Invalid UTF-8 comes out as QString makes it.
  converted = QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString();
  return converted;
}

void ClientLogCsvLine::write(LogCsvFile& file, int number, const Kelm_LogInfo& r) {
  std::array<char, 24> room;
  file.addField(digits(number, room));
  ClientLogText::timeUtf8(r, m_time);
  file.addField(m_time);

  const std::string_view user = field(r.DeviceName, sizeof r.DeviceName, m_userText);
  file.addField(user.empty() ? std::string_view(m_user) : user);

  const bool typed = r.SubLogType >= 0 && size_t(r.SubLogType) < m_types.size();
  file.addField(typed ? std::string_view(m_types[size_t(r.SubLogType)]) : std::string_view());

  std::string_view device;
  if (r.DeviceID > 0) {
    const auto found = m_devices.find(r.DeviceID);
    if (found != m_devices.end()) device = found->second;
  }
  file.addField(device);
  file.addField(digits(ClientLogText::exportChannel(r.ChannelID), room));

  const std::string_view info = stored(r.Info, sizeof r.Info);
  if (LogRecordText::isUtf8(info)) {
    const int rule = ClientLogText::remarkRule(info);
    file.addField(rule < 0 ? info : std::string_view(m_remarks[size_t(rule)]));
  } else {
    m_remarkText =
        ClientLogText::remarkText(QString::fromUtf8(info.data(), qsizetype(info.size()))).toStdString();
    file.addField(m_remarkText);
  }
  file.endLine();
}
