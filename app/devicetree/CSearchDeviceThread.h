// The LAN search worker: each start runs one synchronous search through the
// facade (CGlobalLogic::searchDevice) with the search time-out, the flag and
// the result tag set before the start, framed by searchStateChanged(true) and
// searchStarted() before and searchStateChanged(false) and searchEnded()
// after. The facade delivers the answers as searchedOneDevice signals, which
// the model manager's search list takes; searchStarted() empties that list
// first.
//
// The program has one: shared() makes it on first use, so pages start
// searches without the shell; the shell's page manager adopts it as a child
// and forwards its own starts to startSearch.
//
// Threads: configure and start on the GUI thread, never while a search runs;
// the search runs on this thread and its signals reach GUI receivers queued.
// The engine ends a search within its time-out, so the destructor's join
// (join()) is bounded by it; the thread is never terminated (killing it
// inside the engine could leave the engine's locks held).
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

  // The program's search thread, made on first use as a child of the
  // application object (an owner may adopt it with setParent). GUI thread.
  static CSearchDeviceThread* shared();

  // Starts one search of timeoutMs in a mode (0 IPv4, 1 IPv6, 2 ONVIF) and
  // answers 1. While a search runs nothing starts: the running search keeps
  // its parameters. GUI thread.
  int startSearch(int timeoutMs, int mode);
  // Whether the search also lists devices already added (passed on as is).
  void setShowAddedDevices(bool show) { m_flag = show; }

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
