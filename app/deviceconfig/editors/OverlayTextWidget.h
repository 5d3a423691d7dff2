// The part the two text overlays of the Overlay page share: a white box
// over the channel picture that the operator drags (any mouse button) and
// that stays inside the picture rectangle it was given with setArea - a
// coordinate below its minimum becomes the minimum, then one above its
// maximum the maximum, so a box wider than the picture ends at the maximum.
// A hidden label holds the current text in the overlay's font, against which
// widths are measured. GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QLabel;

class OverlayTextWidget : public QWidget {
  Q_OBJECT

 public:
  // The overlays' font: the device's Song face, or a CJK face that stands in
  // for it, at pointSize.
  static QFont overlayFont(int pointSize);

  // The top-left corner in the parent at rest; the page stores it.
  QPoint position() const { return m_position; }
  QRect area() const { return m_area; }
  bool dragging() const { return m_pressed; }
  // The label's text and its width in the label's font.
  QString labelText() const;
  int labelTextWidth() const;

 signals:
  // A drag ended: position() is where the box rests now.
  void dropped();

 protected:
  OverlayTextWidget(QWidget* parent, int pointSize);

  // Stores the area, computes the limits from the current size and takes the
  // current geometry as the rest position.
  void takeArea(int x, int y, int w, int h);
  void setLabelText(const QString& text);

  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QLabel* m_label = nullptr;
  QPoint m_position;
  QRect m_pressGeometry;
  bool m_pressed = false;
  QRect m_area;
  int m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
};
