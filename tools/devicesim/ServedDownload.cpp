#include "ServedDownload.h"

#include <json/json.h>

#include <utility>

#include "ReceivedLog.h"

namespace devicesim {

ServedDownload::ServedDownload(std::string file, int channel, std::time_t begin, std::time_t end)
    : m_file(std::move(file)), m_channel(channel), m_begin(begin), m_end(end) {}

void ServedDownload::add(const uint8_t* head, size_t headSize, const uint8_t* payload, size_t payloadSize) {
  m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(head), qsizetype(headSize)));
  m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(payload), qsizetype(payloadSize)));
  m_bytes += int64_t(headSize + payloadSize);
}

void ServedDownload::finished(ReceivedLog& log) {
  Json::Value d;
  d["file"] = m_file;
  d["channel"] = m_channel;
  d["begin"] = Json::Int64(m_begin);
  d["end"] = Json::Int64(m_end);
  d["bytes"] = Json::Int64(m_bytes);
  d["sha256"] = m_hash.result().toHex().toStdString();
  log.append("downloads", d);
}

}  // namespace devicesim
