// A frameless window with a painted title band: the top 55 pixels a vertical
// gradient of the skin's title colours with the window title centred in it,
// a thin border-coloured strip under it and the skin's login background below.
// Pressing on a free spot (no child under the pointer) drags the window.
// GUI thread only.
#pragma once

#include <QFrame>
#include <QPoint>

class CWindow : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kTitleBand = 55;

  explicit CWindow(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_dragging = false;
  QPoint m_dragOffset;
};
