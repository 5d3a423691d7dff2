// The alarm window driver: a worker thread that keeps one alarm window in
// step with one alarm record. Once a second it rereads the number of alarm
// windows (AlarmGlobal/AlarmWndNum, reported as event (3, 17) when it
// changes) and opens, switches or closes the video the record names, with a
// login of its own. Nothing in the engine creates one or fills its record;
// its creator gives the window's video and the close of a program window
// (AlarmLinkServices) and sets the record.
//
// Threads: start(), stop() and setRecord() on any thread; the work on the
// driver's own thread.
#pragma once

#include <QString>
#include <QThread>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "modules/alarmlink/AlarmLinkServices.h"
#include "modules/alarmlink/AlarmSleeper.h"

class CVideoDealProcess : public QThread {
 public:
  static constexpr int kDefaultWindows = 4;
  static constexpr std::chrono::milliseconds kPollInterval{1000};

  explicit CVideoDealProcess(QObject* parent = nullptr, AlarmLinkServices services = {});
  // Stops the thread first.
  ~CVideoDealProcess() override;

  void start();
  // Ends the thread at once (its wait is cut short), after it has closed the
  // window and logged the device out.
  void stop();
  void setRecord(const AlarmRecord& record);

  // For tests.
  bool polled() const { return m_polled.load(); }
  int pollCount() const { return m_polls.load(); }
  int windowCount() const;
  int32_t login() const;

 protected:
  void run() override;

 private:
  void poll();
  void applyRecord(const AlarmRecord& record);
  void closeWindow();

  AlarmLinkServices m_services;
  AlarmSleeper m_sleeper;
  std::atomic<bool> m_polled{false};
  std::atomic<int> m_polls{0};

  mutable std::mutex m_mutex;  // the record and what is shown
  AlarmRecord m_record;
  int m_windowCount = kDefaultWindows;
  std::unique_ptr<IAlarmWindowVideo> m_video;
  int32_t m_login = 0;
  int m_shownChannel = 0;
  int m_shownWindow = 0;
  QString m_shownKey;
};
