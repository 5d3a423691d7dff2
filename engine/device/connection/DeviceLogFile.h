// The device connection's log file, JorixConnectDeviceLog.txt in the
// application folder: login and real-play lines appended as they happen.
// Opened for every text and closed again, so the file can be removed or
// rotated while the engine runs; a file that cannot be opened drops the
// text. Any thread; whole texts never interleave.
#pragma once

#include <QString>
#include <mutex>

class DeviceLogFile {
 public:
  static constexpr const char* kFileName = "JorixConnectDeviceLog.txt";

  // The folder is looked up on every write (the data root may change between runs).
  static QString path();
  // Appends the text; a line end is added when it has none, so entries stay one per line.
  void write(const QString& text);

 private:
  std::mutex m_mutex;
};
