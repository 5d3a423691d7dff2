// The system state strip: once a second, how much processor time the
// program's own process uses ("CPU State: "), how busy the whole machine is
// ("ALL CPU State: ", kept hidden) and how much memory the process holds
// ("MemoryState: ", its resident set), each in black and in red past its
// threshold. A strip built without monitoring never updates.
// The figures come from /proc (ProcessStats) through a source the strip owns;
// sampling is a few small procfs reads on the GUI thread's timer. A strip
// that only answers the memory query (the live pages keep one hidden for
// their memory budget) is built without monitoring.
// GUI thread only.
#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <memory>

#include "widgets/status/ProcessStats.h"

class ProcessStatsSource;
class QLabel;

class CSystemState : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 1000;
  static constexpr int kLabelHeight = 18;

  // Without a source the strip reads this process's own /proc files.
  CSystemState(QWidget* parent, bool monitor, std::unique_ptr<ProcessStatsSource> source = nullptr);
  // A strip that never samples on its own.
  explicit CSystemState(QWidget* parent);
  ~CSystemState() override;

  // Where the figures come from from now on (tests choose their own).
  void setSource(std::unique_ptr<ProcessStatsSource> source);
  // The process's resident set in megabytes, 0 when it cannot be read.
  int getProcessMemoryMB() const;
  // The id of a running process of that command name, 0 when none.
  static int processIdByName(const QString& name) { return ProcessStats::processIdByName(name); }

  // Takes one sample and updates the three figures (the timer calls it).
  void sample();
  bool isMonitoring() const { return m_timer.isActive(); }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void takeBaseline();
  void updateProcessCpu();
  void updateSystemCpu();
  void updateMemory();
  static void showFigure(QLabel* label, const QString& text, bool high);

  std::unique_ptr<ProcessStatsSource> m_source;
  QLabel* m_processCpu;
  QLabel* m_systemCpu;
  QLabel* m_memory;
  QBasicTimer m_timer;
  uint64_t m_lastTickMs = 0;
  uint64_t m_lastProcessMs = 0;
  ProcessStats::SystemTimes m_lastSystem;
};
