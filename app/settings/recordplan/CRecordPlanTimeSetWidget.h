// The schedule editor of the record plan page: the week plan of the channel
// last clicked in the plan list, changed by record mode (all day, work days,
// custom), by record types (normal 4, smart alert 2, alarm 1) and by painting
// the week grid's cells. "Save" and "Default" hand the plan to the page,
// "Advance" opens the record drives dialog, "Run"/"Stop" starts the
// record-plan service or asks it to stop.
//
//   poll worker (CNorvThread) --RunStatus every 100 ms--> setRecordStatus
//     (queued) --> caption of "Run"/"Stop" and the running flag (GUI thread)
//
// "Save" is refused while the service runs (it reads the plan it started
// with), and when a day would need more than six periods: the day is named
// and nothing is handed over, so no day is silently emptied.
// Threads: GUI thread, except the poll worker, which only reads the run state
// file and emits; the destructor stops the worker and waits for it.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "KelmRecords.h"

class CNorvThread;
class CRecordPlanTimWeekDayWidget;
class QCheckBox;
class QToolButton;

class CRecordPlanTimeSetWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kDays = 7;
  // How often the service's run state is read.
  static constexpr int kPollMs = 100;
  enum Kind { SaveKind = 0, DefaultKind = 1 };

  explicit CRecordPlanTimeSetWidget(QWidget* parent = nullptr);
  ~CRecordPlanTimeSetWidget() override;

  void loadChannelPlan(Kelm_RecordPlanDevice device);
  int recordMode() const { return m_recordMode; }
  int recordTypeMask() const { return m_typeMask; }
  // Pushes mode and types to the day strips; reload also redraws their cells
  // from the working plan.
  void refreshDays(bool reload);

  bool isServiceRunning() const { return m_running; }
  const Kelm_RecordPlanTime& workingPlan() const { return m_workingPlan; }
  CRecordPlanTimWeekDayWidget* dayStrip(int day) const { return m_days.at(size_t(day)); }
  // The service started by "Run"; empty: the one beside the program.
  void setServiceProgram(const QString& path) { m_serviceProgram = path; }
  // The record plan's day names, Sunday first.
  static QString dayName(int day);

 signals:
  void setRecordStatus(int unused, int status);
  void saveRecordPlanTime(int kind, Kelm_RecordPlanTime plan);

 public slots:
  void onBtnRunRecordPlan();
  void onBtnDefault();
  void onBtnSave();
  void onAdvance();
  void onBtnRecordAllDay();
  void onBtnRecordWorkDay();
  void onBtnRecordCustom();
  void onBtnChkNormal();
  void onBtnChkMotion();
  void onBtnChkAlarm();
  void onSetRecordStatus(int unused, int status);
  void onLeftClickTimeWeekDayWidget();

 private:
  void buildForm();
  void setMode(int mode);
  // A whole-day period 0 of the type mask on the days of the mode.
  void fillWholeDays(int firstDay, int lastDay);
  void onTypeBox(QCheckBox* box, int bit);
  static int statusPollProc(void* editor);
  void pollStatus();

  Kelm_RecordPlanTime m_loadedPlan{};
  Kelm_RecordPlanTime m_workingPlan{};
  int m_recordMode = 0;
  int m_typeMask = 0;
  bool m_running = false;
  QString m_serviceProgram;
  QString m_dataRoot;

  QCheckBox* m_allDay = nullptr;
  QCheckBox* m_workDay = nullptr;
  QCheckBox* m_custom = nullptr;
  QCheckBox* m_normal = nullptr;
  QCheckBox* m_motion = nullptr;
  QCheckBox* m_alarm = nullptr;
  QToolButton* m_run = nullptr;
  std::array<CRecordPlanTimWeekDayWidget*, kDays> m_days{};

  CNorvThread* m_poll = nullptr;
  std::atomic<bool> m_stop{false};
  std::mutex m_stopMutex;
  std::condition_variable m_stopWake;
};
