// A horizontal slider with its current value as a number to its right. The
// range, step and value act on the slider; the label follows the slider,
// greyed while the slider is. GUI thread only.
#pragma once

#include <QWidget>

class QLabel;
class QSlider;

class CSliderWithLabel : public QWidget {
  Q_OBJECT

 public:
  explicit CSliderWithLabel(QWidget* parent = nullptr);

  void setRange(int minimum, int maximum);
  void setSingleStep(int step);
  int value() const;
  void setValue(int value);
  QSlider* slider() const { return m_slider; }
  QLabel* valueLabel() const { return m_valueLabel; }

 public slots:
  void onSliderValueChanged(int nValue);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSlider* m_slider;
  QLabel* m_valueLabel;
};
