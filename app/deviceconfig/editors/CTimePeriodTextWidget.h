// The hour ruler above the schedule editors' day bars: the hours 0 to 24 and
// a tick per half hour. GUI thread only.
#pragma once

#include <QWidget>

class CTimePeriodTextWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMargin = 6;
  static constexpr int kLabelBox = 12;
  static constexpr int kHeight = 20;

  explicit CTimePeriodTextWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
