// The alarm-link poller: a worker thread that asks the alarm web service,
// every 3.5 seconds, which device channel each alarm window shows, and opens,
// switches or closes the windows' live video to match. It logs the devices in
// itself (one login per device, shared by its windows) and opens the video
// with those logins. Nothing in the engine creates one; its creator gives
// the windows' video and the close of a program window (AlarmLinkServices).
//
//   poll: config.ini (AlarmGlobal/AlarmID, AlarmAddress, AlarmSet,
//         AlarmWndNum) -> url -> records (IAlarmRecordSource) -> each window
//
// Threads: start() and stop() on the creator's thread; everything else on
// the poller's own thread. onLogout may be called from any thread (it waits
// for a poll in progress).
#pragma once

#include <QString>
#include <QThread>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "modules/alarmlink/AlarmLinkServices.h"
#include "modules/alarmlink/AlarmSleeper.h"

class CAlarmLinkProcess : public QThread {
 public:
  // Alarm windows the poller drives at most, and before the settings say.
  static constexpr int kMaxWindows = 64;
  static constexpr int kDefaultWindows = 4;
  static constexpr std::chrono::milliseconds kPollInterval{3500};
  // Tries to open a window per poll.
  static constexpr int kOpenTries = 3;

  explicit CAlarmLinkProcess(QObject* parent = nullptr, AlarmLinkServices services = {});
  // Stops the thread first.
  ~CAlarmLinkProcess() override;

  void start();
  // Ends the thread (a wait or a GET in progress ends at once) after it has
  // closed every window and logged every device out.
  void stop();
  // Logs a handle out and forgets it in every window and in the login map.
  void onLogout(int32_t login);

  // For tests.
  bool polled() const { return m_polled.load(); }
  int windowCount() const;
  // The login handle window i uses (0: none).
  int32_t windowLogin(int i) const;
  size_t loginCount() const;

 protected:
  void run() override;

 private:
  struct Window {
    std::unique_ptr<IAlarmWindowVideo> video;
    int32_t login = 0;
    int channel = 0;
    QString key;
  };

  void poll(IAlarmRecordSource& source);
  void applyRecords(const std::vector<AlarmRecord>& records);
  void closeWindow(int i);
  void showRecord(int i, const AlarmRecord& record);
  void closeAll();
  int programWindow(int i) const { return m_windowBase + i; }

  AlarmLinkServices m_services;
  AlarmSleeper m_sleeper;
  std::atomic<bool> m_polled{false};

  mutable std::mutex m_mutex;  // the windows, the login map, the counts
  int m_windowCount = kDefaultWindows;
  int m_windowBase = 0;
  std::array<Window, kMaxWindows> m_windows;
  std::map<QString, int32_t> m_logins;
};
