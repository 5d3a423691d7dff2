// One media connection of a login: a live picture, a playback or a download.
//
// open() connects to the device, names the session by its token and says what
// it wants; then a reader thread of its own receives the device's frames and
// hands each one to the data callback (or appends it to the download file),
// and position events to the position callback. A download whose file cannot
// be written ends at once and reports (KESTO_ERR_FILE_WRITE,
// KESTO_POSITION_FAILED) to the position callback instead of the end mark; a
// playback or download whose connection ends before the device's end mark
// reports (KESTO_ERR_CONNECT, KESTO_POSITION_FAILED). After a seek, the frames
// the device sent before it took the seek (they are on their way when the seek
// leaves) are not handed to the data callback: the device marks the point in
// its stream, and once control() has returned no earlier frame is delivered.
// Until a data callback or a
// file is there, the reader leaves the frames in the socket, so the first
// frame the application sees is the device's first (a key frame). stop() ends the connection and
// waits for the reader; called from inside the stream's own callback it lets
// the reader finish on its own instead.
#pragma once

#include <json/json.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "vornet/KestoSdk.h"
#include "vornet/WireConnection.h"

namespace vornet {

class MediaStream : public std::enable_shared_from_this<MediaStream> {
 public:
  explicit MediaStream(int32_t handle, int32_t login);
  ~MediaStream();
  MediaStream(const MediaStream&) = delete;
  MediaStream& operator=(const MediaStream&) = delete;

  // Connects and exchanges the opening request; KESTO_OK or a negative code.
  int open(const std::string& host, uint16_t port, const Json::Value& request, int timeoutMs,
           Json::Value* reply);
  void setDataCallback(KestoRealDataCallback callback, void* user);
  void setPositionCallback(KestoPositionCallback callback, void* user);
  // Frames go to this file instead of (or besides) the data callback: the
  // path's file created or emptied, or with fresh a file made new, which
  // fails with *taken set when the name exists by then.
  bool setDownloadPath(const std::string& path, bool fresh = false, bool* taken = nullptr);
  void start();
  // Sends a control request on the media connection (pause, seek, speed).
  // Any thread but the stream's own callbacks.
  bool control(const Json::Value& op);
  void stop();

  int32_t handle() const { return m_handle; }
  int32_t login() const { return m_login; }
  bool finished() const { return m_finished.load(); }
  // The download's file could not be written.
  bool failed() const { return m_failed.load(); }

 private:
  void readerLoop(std::shared_ptr<MediaStream> self);
  // False (logged) when the download file refuses the data.
  bool writeToFile(const std::vector<uint8_t>& data);
  bool flushFile();
  void reportPosition(int32_t total, int32_t current);
  // Reader thread: whether frames still precede the device's mark of a seek.
  bool beforeSeekMark();

  const int32_t m_handle;
  const int32_t m_login;
  WireConnection m_connection;
  std::thread m_reader;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_failed{false};
  std::atomic<uint32_t> m_sequence{1};
  // Held while the data callback runs, so a seek waits for a frame under way.
  std::timed_mutex m_deliveryMutex;
  // Seeks sent whose mark has not arrived, and when the last one left (steady clock, ms).
  std::atomic<int> m_seeksPending{0};
  std::atomic<int64_t> m_seekSentMs{0};

  std::mutex m_callbackMutex;
  std::condition_variable m_callbackSet;
  KestoRealDataCallback m_data = nullptr;
  void* m_dataUser = nullptr;
  KestoPositionCallback m_position = nullptr;
  void* m_positionUser = nullptr;

  struct FileClose {
    void operator()(FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<FILE, FileClose> m_file;
};

}  // namespace vornet
