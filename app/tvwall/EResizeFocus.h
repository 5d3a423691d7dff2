// One of the eight square handles inside a decoder item's border by which
// the operator resizes it in edit mode. Its position index (0 top, then
// clockwise to 7 top left) says where it sits on its parent and which
// cursor it shows. GUI thread only.
#pragma once

#include <QGraphicsRectItem>

class EResizeFocus : public QGraphicsRectItem {
 public:
  enum { Type = QGraphicsItem::UserType + 1 };

  EResizeFocus(double size, int position, QGraphicsItem* parent);
  EResizeFocus(int position, QGraphicsItem* parent);

  int type() const override { return Type; }
  int position() const { return m_position; }
  double size() const { return m_size; }
  // Places the handle on its parent's bounding rectangle.
  void updatePosition();
  // The handle's place for a parent of w x h and handles of side s.
  static QPointF placeFor(int position, double w, double h, double s);
  static Qt::CursorShape cursorFor(int position);

 protected:
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

 private:
  double m_size;
  int m_position;
};
