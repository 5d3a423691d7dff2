// The LAN search worker: each start runs one synchronous search through the
// facade (CGlobalLogic::searchDevice) with the search time-out, the flag and
// the result tag set before the start, framed by searchStateChanged(true) and
// searchStarted() before and searchStateChanged(false) and searchEnded()
// after. The facade delivers the answers as searchedOneDevice signals, which
// the model manager's search list takes; searchStarted() empties that list
// first.
//
// Threads: configure and start on the GUI thread, never while a search runs;
// the search runs on this thread and its signals reach GUI receivers queued.
// The engine ends a search within its time-out, so the destructor's join
// (join()) is bounded by it; the thread is never terminated.
#pragma once

#include <QThread>
#include <atomic>

class CSearchDeviceThread : public QThread {
  Q_OBJECT

 public:
  static constexpr int kDefaultTimeoutMs = 5000;
  // Beyond the search's own time-out, what a join allows for the engine to
  // hand the answers over and the thread to end.
  static constexpr int kJoinSlackMs = 5000;

  explicit CSearchDeviceThread(QObject* parent = nullptr);
  ~CSearchDeviceThread() override;

  void setSearchTimeout(int ms) { m_timeoutMs = ms; }
  int searchTimeout() const { return m_timeoutMs; }
  void setFlag(bool flag) { m_flag = flag; }
  void setTag(int tag) { m_tag = tag; }
  int tag() const { return m_tag; }
  // Waits for a running search, at most its time-out and the slack; true
  // when the thread has ended.
  bool join();

 signals:
  void searchStateChanged(bool searching);
  void searchStarted();
  void searchEnded();

 protected:
  void run() override;

 private:
  std::atomic<int> m_timeoutMs{kDefaultTimeoutMs};
  std::atomic<bool> m_flag{false};
  std::atomic<int> m_tag{0};
};
