// The picture label of the plate area dialog: a snapshot of the channel
// scaled to the label, with the detection area (a rectangle with edge and
// corner handles), the plate-size reference line and, standing on the line,
// boxes of the largest and the smallest plate width drawn over it. The
// operator drags the area's edges and corners and moves the line up and down.
//
// Geometry is kept in label pixels and converted to and from the area
// block's 0..8192 units (truncating both ways). Without a loadable picture
// the label keeps its size, draws nothing and hands the block back as it got
// it. GUI thread only.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include "exchange/PlateRecords.h"

enum PlateMoveDirection {
  PlateMoveDirection_None = 0,
  PlateMoveDirection_Left = 2,
  PlateMoveDirection_Right = 3,
  PlateMoveDirection_Top = 4,
  PlateMoveDirection_Bottom = 5,
  PlateMoveDirection_LeftTop = 6,
  PlateMoveDirection_LeftBottom = 7,
  PlateMoveDirection_RightTop = 8,
  PlateMoveDirection_RightBottom = 9,
  PlateMoveDirection_InLine = 10,
};

class CLabelPlateArea : public QLabel {
  Q_OBJECT

 public:
  // The plate widths are pixels of a picture this wide.
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kUnits = 8192;

  explicit CLabelPlateArea(QWidget* parent = nullptr);

  // Takes a copy of the block and draws it on the picture at path; null
  // changes nothing.
  void setPlateArea(const plate::PLATE_AREA_INFO* block, const QString& path);
  // Writes the drawn area and line (bytes 16-47) into block; no other byte.
  void getPlateArea(plate::PLATE_AREA_INFO* block);

  // What the label shows, in its own pixels (tests and the dialog look).
  QPoint areaTopLeft() const { return m_p1; }
  QPoint areaBottomRight() const { return m_p2; }
  QPoint lineLeft() const { return m_l1; }
  QPoint lineRight() const { return m_l2; }
  QRect largestPlateBox() const { return QRect(m_maxTopLeft, m_maxSize); }
  QRect smallestPlateBox() const { return QRect(m_minTopLeft, m_minSize); }
  PlateMoveDirection handle() const { return m_handle; }
  bool hasPicture() const { return !m_picture.isNull(); }

 public slots:
  void onSetMaxOrMinPlateSize(int largest, int smallest);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int toX(int units) const;
  int toY(int units) const;
  int fromX(int x) const;
  int fromY(int y) const;
  QSize plateBox(int plateWidth) const;
  void placeShapes();
  void layoutBoxes();
  PlateMoveDirection hitTest(QPoint pos) const;
  void dragStep(QPoint m);
  bool geometryUsable() const { return hasPicture() && width() > 0 && height() > 0; }

  plate::PLATE_AREA_INFO m_block{};
  QString m_path;
  QPixmap m_picture;
  QSize m_imageSize;
  QSize m_bounds;  // the space for the picture, taken at the first one
  QPoint m_p1, m_p2, m_l1, m_l2;
  QSize m_maxSize, m_minSize;
  QPoint m_maxTopLeft, m_minTopLeft;
  QPoint m_press, m_lastDrag;
  bool m_pressed = false;
  PlateMoveDirection m_handle = PlateMoveDirection_None;
};
