// The hour ruler above the record plan's day strips: the hours 0 to 24 over
// the boundaries of the strips' half-hour cells, with a long tick at each
// hour and a short one at each half hour.
// Threads: GUI thread only.
#pragma once

#include <QWidget>

class CRecordPlanPeriodTextWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTextSize = 12;

  explicit CRecordPlanPeriodTextWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
