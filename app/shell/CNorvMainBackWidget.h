// The main window's base: resizing by its 3-pixel border (left, right and
// bottom edges and the two bottom corners; the top belongs to the tab bar,
// which moves the window) and saving the window's size when it goes.
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

class CNorvMainBackWidget : public QWidget {
  Q_OBJECT

 public:
  // Border regions.
  enum Region {
    None = 0,
    LeftEdge = 2,
    RightEdge = 3,
    TopEdge = 4,
    BottomEdge = 5,
    TopLeft = 6,
    BottomLeft = 7,
    TopRight = 8,
    BottomRight = 9
  };
  static constexpr int kBorder = 3;

  explicit CNorvMainBackWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  // Stores the window's size as the next start size.
  ~CNorvMainBackWidget() override;

  // The border region of a point in the window's own coordinates.
  int regionAt(const QPoint& point) const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void dragStep();
  void setRegionCursor(int region);

  QPoint m_current;
  QPoint m_last;
  QSize m_minimum;
  bool m_dragging = false;
  int m_region = None;
  QRect m_pressGeometry;
};
