// The overview in the bottom-right corner of the map view: the whole map
// picture shrunk to kWidth pixels wide, a green rectangle around the part
// the view shows and a red dot for every point. A left click or drag in it
// moves the view there (translateto, in picture pixels). A corner mark folds
// it to 15 × 15 or unfolds it; it starts folded. GUI thread only.
#pragma once

#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>

class QGraphicsWidget;
class QToolButton;

class CThumbnail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 200;
  static constexpr int kFolded = 15;

  explicit CThumbnail(QWidget* parent = nullptr);

  void reset();
  void setPicture(const QPixmap& picture);
  void setHeightRatio(double ratio);
  void scaled(double ratio);
  void translate(int x, int y);
  void translate(const QPoint& p) { translate(p.x(), p.y()); }

  int thumbHeight() const { return m_height; }
  double zoomRatio() const { return m_zoomRatio; }
  QPoint offset() const { return m_offset; }
  // The view rectangle's size in thumbnail pixels.
  QSize rectSize() const { return {m_rect[2].x(), m_rect[2].y()}; }
  const QList<QPoint>& dots() const { return m_dots; }
  bool hasPicture() const { return !m_picture.isNull(); }
  QToolButton* foldButton() const { return m_fold; }

 public slots:
  void updateItems(const QMap<QString, QGraphicsWidget*>& items);
  void showHide(bool on);

 signals:
  void translateto(const QPoint& scenePoint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void emitAt(const QPoint& pos);

  int m_height = 150;
  QPixmap m_picture;
  double m_zoomRatio = 1;
  double m_xScale = 1;
  double m_yScale = 1;
  QPoint m_offset;
  std::array<QPoint, 4> m_rect;
  QList<QPoint> m_dots;
  QToolButton* m_fold = nullptr;
};
