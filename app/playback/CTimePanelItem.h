// One timeline row of the time panel: a 20-pixel strip that paints its
// record segments, optional highlights and a red time cursor, all placed
// through the shared ruler. GUI thread only.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QFrame>
#include <QList>

class CTimeAxle;

class CTimePanelItem : public QFrame {
  Q_OBJECT

 public:
  struct Span {
    QDateTime start;
    QDateTime end;
    QColor colour;
    // The drawn end (a midnight end is drawn to the end of its day) and
    // both ends in seconds since the epoch, worked out once: a paint places
    // every span, and calendar arithmetic per span and paint made a drag
    // slow. Not placed when a moment is a time only.
    QDateTime drawnEnd;
    qint64 from = 0;
    qint64 to = 0;
    bool placed = false;
  };
  static constexpr int kHeight = 20;

  CTimePanelItem(CTimeAxle* ruler, int rowIndex, QWidget* parent = nullptr);

  int rowIndex() const { return m_row; }
  const QList<Span>& segments() const { return m_segments; }
  const QList<Span>& highlights() const { return m_highlights; }
  QDateTime currentTime() const { return m_cursor; }
  void addTime(const QDateTime& start, const QDateTime& end, const QColor& colour);
  void setCurrentTime(const QDateTime& time);
  void clear();
  void addHighlight(const QDateTime& start, const QDateTime& end);
  void clearHighlight();

 protected:
  static Span makeSpan(const QDateTime& start, const QDateTime& end, const QColor& colour);
  void paintEvent(QPaintEvent* event) override;

 private:
  CTimeAxle* m_ruler;
  int m_row;
  QList<Span> m_segments;
  QList<Span> m_highlights;
  QDateTime m_cursor;
  QColor m_cursorColour = Qt::red;
};
