// The GUI thread's latency as a window manager sees it: pings
// (_NET_WM_PING) sent to the program's main window every few milliseconds;
// the program answers each one from its GUI thread, so the time to the
// answer is how long that thread took to come to it.
#pragma once

#include <sys/types.h>

#include <QString>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace programbench {

class WmPing {
 public:
  WmPing() = default;
  ~WmPing();
  WmPing(const WmPing&) = delete;
  WmPing& operator=(const WmPing&) = delete;

  // Connects to display and finds the largest shown window of process pid.
  bool connect(const QString& display, pid_t pid, int boundMs);
  // Pings every intervalMs until stop(); the latencies in milliseconds.
  void start(int intervalMs);
  std::vector<double> stop();
  // Pings sent without an answer by the time of stop().
  int unanswered() const { return m_unanswered; }

 private:
  uint32_t findWindow(pid_t pid);
  void run(int intervalMs);

  xcb_connection_t* m_connection = nullptr;
  uint32_t m_root = 0;
  uint32_t m_window = 0;
  uint32_t m_protocols = 0, m_ping = 0, m_pid = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::vector<double> m_latencies;
  int m_unanswered = 0;
};

}  // namespace programbench
