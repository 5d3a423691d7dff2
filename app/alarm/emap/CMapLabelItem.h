// A point on an electronic map: a small dark pill with a mark and a label
// ("Gate:Channel2" for a camera), kept at one screen size whatever the
// zoom. It belongs to one element of the map document and writes its "pos"
// there when the operator drags it in edit mode; in edit mode it also shows
// a close mark. Alarms make its label blink green and red; a stop lets it
// blink on for a while so a short alarm is still seen.
//
// The element belongs to the document (MapDocument); the item only points
// at it and takes it out through its parent when asked to.
// GUI thread only.
#pragma once

#include <QFontMetrics>
#include <QGraphicsWidget>
#include <QPixmap>
#include <QTimer>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

class CMapLabelItem : public QGraphicsWidget {
  Q_OBJECT

 public:
  // The label blinks at this pace and goes on blinking this long after the
  // alarm ended.
  static constexpr int kBlinkMs = 400;
  static constexpr int kStopDelayMs = 3000;

  CMapLabelItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent = nullptr);
  ~CMapLabelItem() override;

  QString id() const { return m_id; }
  void setId(const QString& id) { m_id = id; }
  tinyxml2::XMLElement* element() const { return m_element; }
  QString label() const { return m_label; }
  bool isEditable() const { return m_editable; }
  // The label's colour now: white at rest, green and red in turn while blinking.
  Qt::GlobalColor textColor() const { return m_textColor; }
  bool isBlinking() const { return m_blinkTimer != 0; }
  bool isEnding() const { return m_stopTimer.isActive(); }
  // Shorter paces for tests and benchmarks.
  void setTiming(int blinkMs, int stopDelayMs);
  // One turn of the blink: green after anything but green, then red.
  void blinkStep();

  virtual void updateLabel();
  virtual QPoint iconPos() const { return {-8, -18}; }
  QRect textRect() const;
  QRect closeRect() const;
  void setEditable(bool editable);
  // Takes the element out of its parent (which deletes it with its children).
  void removeElement();
  // Connects the item's signals to its scene when that is a map scene.
  void connectToScene();

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 signals:
  void Clicked(const QString& id);
  void RClicked(const QString& id);
  void DoubleClicked(const QString& id);
  void itemRmoved(const QString& id);
  void itemMoved();
  void itemMoveDeviceInfo(const QString& id, const QPoint& pos);
  void emitMouseDoubleEvent(const QString& id, const QPoint& pos);

 public slots:
  void start(int loopCount = 0);
  void stop(int loopCount = 0);
  void onTimeOut();

 protected:
  virtual void drawIcon(QPainter* painter);
  void setLabel(const QString& label);
  int labelWidth() const { return m_labelWidth; }

  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QString elementId() const;
  // The pill, mark and label in one colour, drawn once per colour and
  // screen scale until the label changes.
  const QPixmap& face(Qt::GlobalColor colour, qreal dpr);
  struct Face {
    Qt::GlobalColor colour;
    qreal dpr;
    QPixmap picture;
  };

  QString m_id;
  int m_pictureKind = 1;  // 1 camera, 0 alarm device
  tinyxml2::XMLElement* m_element;
  QFontMetrics m_metrics;
  QString m_label = QStringLiteral("new item");
  // Measured when the label is set: the scene asks for the bounds of every
  // point on every repaint, and shaping the text each time costs more than
  // drawing the point.
  int m_labelWidth = 0;
  bool m_pressed = false;
  bool m_editable;
  bool m_hovered = false;
  QPointF m_pressPos;
  QPointF m_pressScenePos;
  Qt::GlobalColor m_textColor = Qt::white;
  int m_blinkTimer = 0;
  int m_blinkMs = kBlinkMs;
  QTimer m_stopTimer;
  std::vector<Face> m_faces;  // at most one per blink colour
};
