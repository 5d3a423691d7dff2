// What one download of a recording sent: its byte count and SHA-256 over
// every frame as it went out (header and payload), so a test can compare the
// file the client wrote with what the device served. A download that ended
// with the device's end mark is added to the device's read-back list
// "downloads"; a download cut short is not.
#pragma once

#include <QCryptographicHash>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace devicesim {

class ReceivedLog;

class ServedDownload {
 public:
  // file: the record file's name (empty for a time range); the recording's span.
  ServedDownload(std::string file, int channel, std::time_t begin, std::time_t end);

  void add(const uint8_t* head, size_t headSize, const uint8_t* payload, size_t payloadSize);
  // Adds {"file", "channel", "begin", "end", "bytes", "sha256"} to the list.
  void finished(ReceivedLog& log);

 private:
  std::string m_file;
  int m_channel;
  std::time_t m_begin;
  std::time_t m_end;
  int64_t m_bytes = 0;
  QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

}  // namespace devicesim
