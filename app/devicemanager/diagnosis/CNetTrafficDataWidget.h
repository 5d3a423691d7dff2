// The traffic monitor's graph: the receive (orange) and transmit (green)
// rates of the last 100 reports as smoothed curves over an axis whose height
// stands for three times the scale, with two labelled grid lines.
//
// The scale (Kbit/s) only grows while samples come (adjustScale) and starts
// again at 800 with clearSamples. Rates are 64-bit bits per second, so fast
// ports do not wrap. GUI thread only.
#pragma once

#include <QList>
#include <QWidget>

class CNetTrafficDataWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxSamples = 100;
  static constexpr int kInitialScale = 2400;
  static constexpr int kClearedScale = 800;
  // Curves: cardinal spline of this tension and segments between samples.
  static constexpr double kTension = 0.5;
  static constexpr int kSegments = 16;

  explicit CNetTrafficDataWidget(QWidget* parent = nullptr);

  void addSample(qint64 receiveBps, qint64 transmitBps);
  void clearSamples();

  // The scale after a sample: when its Kbit/s exceed three times the scale,
  // ((kbit / 2) / 800 + 1) x 800; otherwise unchanged.
  static int adjustScale(int scale, qint64 bps);

  int scale() const { return m_scale; }
  const QList<qint64>& receiveHistory() const { return m_receive; }
  const QList<qint64>& transmitHistory() const { return m_transmit; }
  // The points of one history's curve as painted (none for two samples or fewer).
  QVector<QPointF> curvePoints(const QList<qint64>& history) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void push(QList<qint64>& history, qint64 bps);
  void updateGeometryValues();

  QList<qint64> m_receive;
  QList<qint64> m_transmit;
  int m_scale = kInitialScale;
  int m_x0 = 0, m_right = 0, m_top = 0, m_bottom = 0, m_step = 0;
};
