// A child rectangle that the user moves and resizes with the mouse inside a
// limit rectangle (in the parent's coordinates), never smaller than 25 pixels
// a side; optionally with a close button in its top-left corner. The
// region-mask rectangles of the display pages derive from it.
// Edges within 3 to 4 pixels resize (left, right, top, bottom and three of the
// corners); everywhere else, the top-left corner included, a drag moves it.
// GUI thread only.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

class QToolButton;

class CFramelessWidget : public QWidget {
  Q_OBJECT

 public:
  // The drag regions of the hit test.
  enum Region {
    Body = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
    BottomLeft = 6,
    BottomRight = 7,
    TopRight = 8
  };
  static constexpr int kMinimumSide = 25;

  CFramelessWidget(const QRect& limit, QWidget* parent, bool closeButton);

  void setLimitRect(const QRect& limit) { m_limit = limit; }
  QRect limitRect() const { return m_limit; }

  // Which region a point (widget coordinates) lies in, and the cursor it shows.
  Region hitTest(const QPoint& point, Qt::CursorShape* cursor = nullptr) const;

 signals:
  // The user moved, resized or closed the rectangle (once per drag).
  void edited();

 public slots:
  void onClose();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void moveBy(const QPoint& delta);
  void resizeBy(const QPoint& delta);

  QRect m_limit;
  QToolButton* m_closeButton = nullptr;
  bool m_pressed = false;
  Region m_region = Body;
  Qt::CursorShape m_cursor = Qt::ArrowCursor;
  bool m_cursorSet = false;  // a region cursor is showing (the "cursor code" is not idle)
  QPoint m_pressGlobal;
  QPoint m_pressPos;
  QRect m_pressGeometry;
};
