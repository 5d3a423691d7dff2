// The alarm-period editor: a modal dialog with the week's seven day bars
// (Sunday first) under an hour ruler. setAlarmPeriod loads a week schedule
// (1176 bytes, WeekSchedule) into a working and a kept copy; OK writes the
// bars into the working copy and emits getAlarmPeriod(); Cancel restores the
// working copy from the kept one. Pages load it from their record before
// every exec() and copy alarmPeriod() back on getAlarmPeriod().
// GUI thread only.
#pragma once

#include <QByteArray>
#include <QVector>

#include "editors/WeekSchedule.h"
#include "widgets/frames/CDialogWidget.h"

class CAlarmPeriodWeekDayWidget;

class CAlarmPeriod : public CDialogWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;

  explicit CAlarmPeriod(QWidget* parent = nullptr);

  // Loads kWeekBytes bytes (null: an empty week); the second word is unused.
  void setAlarmPeriod(const char* week, int = 1);
  // The working copy (kWeekBytes bytes).
  const QByteArray& alarmPeriod() const { return m_working; }
  CAlarmPeriodWeekDayWidget* dayBar(int day) const { return m_days.value(day); }

 signals:
  void getAlarmPeriod();

 public slots:
  void onbtnOK();
  void onbtnCancel();

 private:
  QVector<CAlarmPeriodWeekDayWidget*> m_days;
  QByteArray m_working;
  QByteArray m_kept;
};
