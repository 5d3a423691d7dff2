// The record-plan editor embedded in the record and snapshot pages: an hour
// ruler over seven day bars (Sunday first), each with a row of half-hour
// cells per record type, and the colour legend beside them. initData shows
// a week schedule and its type masks, getData writes them back on half-hour
// boundaries; the editor keeps no copy of the arrays. As a record block
// editor it takes the schedule (1176 bytes) followed by the masks (168
// bytes), as the records keep them, and writes back the days the operator
// did not edit exactly as they came, so an untouched plan reads as
// unchanged and saves unchanged. GUI thread only.
#pragma once

#include <QVector>
#include <QWidget>

#include "binding/RecordTable.h"
#include "editors/WeekSchedule.h"

class CTimePeriodWeekDayWidget;

class CTimePeriodWidget : public QWidget, public IRecordBlockEditor {
  Q_OBJECT

 public:
  static constexpr int kBlockBytes = WeekSchedule::kWeekBytes + WeekSchedule::kWeekMaskBytes;

  explicit CTimePeriodWidget(QWidget* parent = nullptr);

  CTimePeriodWeekDayWidget* dayBar(int day) const { return m_days.value(day); }

  void loadBlock(const char* block, int size) override;
  void storeBlock(char* block, int size) const override;

 public slots:
  // timeSection: kWeekBytes, typeMask: kWeekMaskBytes; null: an empty week.
  void initData(const char* timeSection, const char* typeMask);
  void getData(char* timeSection, char* typeMask) const;
  // Rows shown on every bar and the mask bit of each row (three values).
  void initTimeConfig(int nShowCount, const int* nBit);

 private:
  QVector<CTimePeriodWeekDayWidget*> m_days;
};
