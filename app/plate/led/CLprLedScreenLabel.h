// The LED screen preview: two lines of red 25-point text on black. A line
// wider than the label scrolls 2 pixels left every 50 ms and starts again
// once its end is in view; a line that fits stands still. GUI thread only.
#pragma once

#include <QLabel>
#include <QRect>

class CLprLedScreenLabel : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kTickMs = 50;
  static constexpr int kStep = 2;
  static constexpr int kPointSize = 25;
  // The line starts again when its end comes this close to the right edge.
  static constexpr int kRestartMargin = 10;

  explicit CLprLedScreenLabel(QWidget* parent = nullptr);
  ~CLprLedScreenLabel() override;

  void setLines(const QString& first, const QString& second);
  void startScroll();
  void stopScroll();
  bool scrolling() const { return m_timer != 0; }
  // One timer tick: repaint and move the lines that do not fit.
  void step();

  QString line(int index) const { return index == 0 ? m_first : m_second; }
  QRect lineRect(int index) const { return index == 0 ? m_firstRect : m_secondRect; }

 protected:
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_first;
  QString m_second;
  int m_timer = 0;
  int m_firstWidth = 0;
  int m_secondWidth = 0;
  QRect m_firstRect;
  QRect m_secondRect;
};
