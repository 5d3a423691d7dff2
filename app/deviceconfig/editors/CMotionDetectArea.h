// The motion-region grid drawn over a captured picture. Any mouse button
// flips cells: a click without movement flips the pressed cell, a drag flips
// each cell of the rectangle from the pressed cell to the pointer's once
// (moving back does not flip again), and the slightest movement cancels the
// click's flip. Moves smaller than one cell are not acted on.
// The grid owns the capture files it is given: the previous one is deleted
// when a new picture arrives and the current one when the grid goes, both
// only inside the configuration-capture folder (ConfigCaptureFiles).
// GUI thread only.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>

#include "editors/CellGrid.h"

class CMotionDetectArea : public QWidget {
  Q_OBJECT

 public:
  CMotionDetectArea(QWidget* parent, int width, int height);
  ~CMotionDetectArea() override;

  bool setGridSize(int rows, int cols);
  void setCell(int row, int col, bool selected);
  bool cell(int row, int col) const;
  void setPicture(const QString& path);
  QString picturePath() const { return m_path; }
  bool hasPicture() const { return !m_picture.isNull(); }

  CellGrid& grid() { return m_grid; }
  const CellGrid& grid() const { return m_grid; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

  // Whether the pointer moved far enough from the last handled point to be
  // acted on; stores it as the new last handled point when it did.
  bool takeMove(const QPoint& point);
  void paintPicture(class QPainter& painter) const;
  // Starts a drag's threshold from this point.
  void startMove(const QPoint& point) { m_lastPoint = point; }
  // For the variant that never deletes the pictures it is given.
  CMotionDetectArea(QWidget* parent, int width, int height, bool ownsCaptures);

  CellGrid m_grid;
  int m_pressRow = -1;
  int m_pressCol = -1;

 private:
  QPixmap m_picture;
  QString m_path;
  bool m_ownsCaptures = true;
  QPoint m_lastPoint;
  bool m_moved = false;
  std::array<std::array<bool, CellGrid::kMaxCells>, CellGrid::kMaxCells> m_flipped{};
};
