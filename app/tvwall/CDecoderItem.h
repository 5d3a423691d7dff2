// One decoder on the TV wall: a labelled box bound to its window record of
// the shown scheme. In edit mode a press on the box moves it and a press on
// one of its eight handles resizes it; while the button is held only a
// dotted ghost follows, kept at least kMinSide inside and within the wall,
// and the release moves the box there and writes the record at once.
// Double and right clicks report the decoder in either mode.
// GUI thread only; the scene owns the item, the scheme owns the record.
#pragma once

#include <QGraphicsWidget>
#include <QList>
#include <QRgb>

#include "tvwall/PreProgramInfo.h"

class EResizeFocus;
class QGraphicsRectItem;

class CDecoderItem : public QGraphicsWidget {
  Q_OBJECT

 public:
  enum { Type = QGraphicsItem::UserType + 100 };
  static constexpr double kWidth = 100;
  static constexpr double kHeight = 80;
  static constexpr double kBorder = 6;
  // The drawn box never gets smaller than this in either direction.
  static constexpr double kMinSide = 20;
  static constexpr QRgb kOnlineColor = 0x3187c2;   // (49, 135, 194)
  static constexpr QRgb kOfflineColor = 0x7f7f7f;  // (127, 127, 127)
  enum Mode { Moving = 0, Resizing = 1 };

  explicit CDecoderItem(QGraphicsItem* parent = nullptr);
  explicit CDecoderItem(const QString& name, QGraphicsItem* parent = nullptr);

  int type() const override { return Type; }
  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  virtual QStringList mimeTypes() const;

  // Takes the window's name, size and place; null is ignored.
  void setWindow(PreProgramWndInfo* window);
  PreProgramWndInfo* window() const { return m_window; }
  void setEditable(bool editable);
  bool isEditable() const { return m_editable; }
  void setFillColor(QRgb color) { m_fill = color; }
  QRgb fillColor() const { return m_fill; }
  QString name() const { return m_name; }
  const QList<EResizeFocus*>& handles() const { return m_handles; }
  QGraphicsRectItem* ghost() const { return m_ghost; }

  void createHandles();
  void showHandles(bool visible);

  // Whether a rectangle in scene coordinates, its corners rounded, leaves the wall.
  static bool leavesWall(const QRectF& sceneRect);

 signals:
  void doubleClicked(int decoderId);
  void rightClicked(int decoderId);

 protected:
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void dragEnterEvent(QGraphicsSceneDragDropEvent* event) override;
  void dropEvent(QGraphicsSceneDragDropEvent* event) override;

 private:
  QRectF innerRect() const;
  void resizeGhost(QPointF delta);
  void moveGhost(QPointF delta);
  void finishDrag();

  double m_width = kWidth;
  double m_height = kHeight;
  double m_border = kBorder;
  int m_mode = Moving;
  EResizeFocus* m_pressedHandle = nullptr;
  QList<EResizeFocus*> m_handles;
  QPointF m_pressPoint;
  QGraphicsRectItem* m_ghost = nullptr;
  QString m_name;
  bool m_editable = false;
  PreProgramWndInfo* m_window = nullptr;
  QRgb m_fill = kOnlineColor;
};
