// The zoomable time ruler above the time panel's rows: a date and
// hour:minute labels with ticks, dragged sideways and zoomed between a whole
// day (86400 s) and an hour and a half (5400 s). It maps moments to x and
// back for the rows; the panel's event filter turns mouse use into moveBy,
// zoomIn and zoomOut. Twelve tick intervals span the usable width; because
// the tick spacing is a whole number of pixels, a correction makes every
// whole tick map to exactly its tick time. GUI thread only.
#pragma once

#include <QDateTime>
#include <QFrame>

class CTimeAxle : public QFrame {
  Q_OBJECT

 public:
  static constexpr double kFullSpan = 86400;
  static constexpr double kShortestSpan = 5400;
  static constexpr int kTicks = 12;

  explicit CTimeAxle(QWidget* parent);

  int timeToX(QDateTime t) const;
  // timeToX of a moment given as seconds since the epoch: no calendar or
  // time-zone work, for drawing many moments at each paint.
  int secondsToX(qint64 seconds) const;
  QDateTime xToTime(int x) const;
  void moveBy(double dx);
  void setDate(const QDate& date);
  void zoomIn();
  void zoomOut();
  void recalculate(bool repaint);
  double tickCorrection(double x) const;

  double span() const { return m_span; }
  int offset() const { return m_offset; }
  int tickSpacing() const { return m_tickSpacing; }
  double secondsPerPixel() const { return m_secondsPerPixel; }
  double margin() const { return m_margin; }
  QDateTime originTime() const { return m_origin; }
  QDateTime centreTime() const { return m_centre; }

 signals:
  // Moments map to other places: whatever is drawn through the ruler must
  // be drawn again.
  void mappingChanged();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int xAfterCentre(double seconds) const;
  void drawTick(QPainter& painter, const QTime& time, int x, int* tickX) const;

  double m_margin = 0;
  double m_usable = 0;
  double m_centreX = 0;
  int m_tickSpacing = 0;
  double m_secondsPerPixel = 0;
  double m_span = kFullSpan;
  double m_tickInterval = kFullSpan / kTicks;
  int m_offset = 0;
  double m_correction = 0;
  QDateTime m_origin;
  QDateTime m_centre;
  qint64 m_centreSeconds = 0;
};
