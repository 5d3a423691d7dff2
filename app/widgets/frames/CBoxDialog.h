// The frame of the program's small frameless dialogs: a painted title band
// (height, title size and corner radius from CMainIni's "GUI/BoxDialog..."
// settings, colours 29, 30, 31 and 33 of the skin) with the window title
// centred in it, window corners cut round on every resize, and a move of the
// whole dialog when the operator drags any free spot (the band included);
// a press on a child widget reaches that child.
// Subclasses name themselves "BoxDialog_" plus their class name, leave room
// for the band in their outer layout's top margin, and may choose a bold
// title, a fixed corner radius, no mask or no moving. GUI thread only.
#pragma once

#include <QDialog>
#include <QPoint>

class CBoxDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CBoxDialog(QWidget* parent = nullptr);

  // Corners follow the "BoxDialogTitleArcR" setting unless fixed here;
  // 0 keeps the plain rectangle.
  void setCornerRadius(int radius);
  void useConfiguredCornerRadius();
  int cornerRadius() const;

  void setTitleBold(bool bold);
  bool titleBold() const { return m_titleBold; }

  void setMovableByFreeSpot(bool movable) { m_movable = movable; }
  bool movableByFreeSpot() const { return m_movable; }

  // The band's height as configured now ("GUI/BoxDialogTitleHeight").
  static int titleBandHeight();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void applyCornerMask();

  int m_fixedRadius = -1;  // -1: the setting's radius
  bool m_titleBold = false;
  bool m_movable = true;
  bool m_dragging = false;
  QPoint m_dragOffset;  // global cursor position minus the dialog's position at the press
};
