// The report streams one session asked for: "ping" (the appointed address
// probed once a second, {"Ret","time","realIP"}) and "netflow" (the
// device's traffic from its byte counters, {"Ret","RecvRate","TransRate"} in
// bytes per second); any other name gets the traffic figures as well.
//
// Each stream runs on a thread of its own (a probe may wait its whole time-
// out), sends through the connection's wire (which serialises senders) and
// ends with stop(), the session or the device's silence.
//
// Threads: start/stop on the session's thread; the streams' own threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace devicesim {

class SimDevice;
class SimConnection;

class ReportStreams {
 public:
  ReportStreams(SimDevice& device, SimConnection& connection);
  ~ReportStreams();
  ReportStreams(const ReportStreams&) = delete;
  ReportStreams& operator=(const ReportStreams&) = delete;

  // A second start of the same stream keeps the running one.
  void start(int type, const std::string& name);
  void stop(int type, const std::string& name);
  void stopAll();

 private:
  struct Stream {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
  };
  using Key = std::pair<int, std::string>;

  void run(const Key& key, Stream& stream);
  std::string pingReport();
  std::string trafficReport(uint64_t& lastSent, uint64_t& lastReceived,
                            std::chrono::steady_clock::time_point& lastAt);
  static void end(Stream& stream);

  SimDevice& m_device;
  SimConnection& m_connection;
  std::map<Key, std::unique_ptr<Stream>> m_streams;
};

}  // namespace devicesim
