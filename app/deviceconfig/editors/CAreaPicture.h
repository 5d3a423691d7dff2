// A picture of the channel with one rectangle dragged over it, kept in
// 1/8192 of the shown picture (x, y, width, height): the label takes the
// picture's aspect at its width; a picture that cannot be read changes
// nothing and divides nothing. A drag is stored with its corners in order
// and held inside the picture; drags under 5 pixels both ways are ignored.
// The face area and plate information dialogs draw on it. GUI thread only.
#pragma once

#include <QLabel>
#include <QPoint>
#include <array>
#include <cstdint>

class QFrame;

class CAreaPicture : public QLabel {
  Q_OBJECT

 public:
  static constexpr int kMinimumDrag = 5;
  using Area = std::array<int32_t, 4>;

  explicit CAreaPicture(QWidget* parent = nullptr);

  void setArea(const Area& area);
  const Area& area() const { return m_area; }
  // Shows the picture file (nothing for one that cannot be read).
  void loadPicture(const QString& path);
  // The outline shown, in this label's pixels (null: none).
  QRect outline() const;

 signals:
  void areaDrawn();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showArea();
  QPoint inside(const QPoint& point) const;

  Area m_area{};
  QFrame* m_outline;
  bool m_dragging = false;
  QPoint m_start;
};
