// Runs a piece of GUI work at most once an interval, for work that a burst
// of events asks for many times (an alarm storm): the first ask after a quiet
// spell runs it on the next turn of the event loop, later asks wait until the
// last run is an interval old, and every ask meanwhile is served by that one
// run. Thread of its owner only.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

class IntervalGate {
 public:
  IntervalGate(QObject* owner, std::chrono::milliseconds interval, std::function<void()> work);

  void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
  // Asks for a run; an ask while one is due changes nothing.
  void request();
  // Asks for a run on the next turn whatever the interval: work a run left.
  void requestNow();
  // The work ran outside the gate: the run due is no longer needed and the
  // interval counts from now.
  void ran();
  bool isDue() const;

 private:
  QTimer* m_timer;
  QElapsedTimer m_lastRun;
  std::chrono::milliseconds m_interval;
};
