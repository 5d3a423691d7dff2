#include "CMapLabelItem.h"

#include <tinyxml2.h>

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <map>
#include <tuple>

#include "CMapScene.h"
#include "MapDevices.h"
#include "MapDocument.h"
#include "MapGlyphs.h"

namespace {

// The translucent plate under a point's icon and label depends only on the
// point's bounds, so all points of one label width share it: its rounded
// rectangle cost more to draw than the rest of a face, and a storm draws the
// faces of a thousand points within a second. Label widths are few; a cache
// that grows past any map's needs starts again.
const QImage& plate(const QRectF& bounds, qreal dpr) {
  static std::map<std::tuple<qreal, qreal, qreal, qreal, qreal>, QImage> plates;
  constexpr size_t kMostPlates = 512;
  const auto key = std::make_tuple(bounds.x(), bounds.y(), bounds.width(), bounds.height(), dpr);
  if (const auto found = plates.find(key); found != plates.end()) return found->second;
  if (plates.size() >= kMostPlates) plates.clear();
  QImage image((bounds.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.translate(-bounds.topLeft());
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  painter.setOpacity(0.6);
  painter.drawRoundedRect(bounds.adjusted(1, 1, -4, -4), 3, 3);
  painter.end();
  return plates.emplace(key, image).first->second;
}

}  // namespace

CMapLabelItem::CMapLabelItem(tinyxml2::XMLElement* element, bool editable, QGraphicsItem* parent)
    : QGraphicsWidget(parent), m_element(element), m_metrics(font()), m_editable(editable) {
  m_labelWidth = m_metrics.horizontalAdvance(m_label);
  setAcceptHoverEvents(true);
  // The item keeps its own picture per label colour (see face()): a map of a
  // thousand blinking points repaints by copying pictures, not by drawing.
  setCacheMode(QGraphicsItem::NoCache);
  // Points keep their size when the view zooms; they move only by our own drag.
  setFlags(QGraphicsItem::ItemIgnoresTransformations);
  updateLabel();
  m_stopTimer.setSingleShot(true);
  m_stopTimer.setInterval(kStopDelayMs);
  connect(&m_stopTimer, &QTimer::timeout, this, &CMapLabelItem::onTimeOut);
}

CMapLabelItem::~CMapLabelItem() = default;

void CMapLabelItem::setTiming(int blinkMs, int stopDelayMs) {
  m_blinkMs = blinkMs;
  m_stopTimer.setInterval(stopDelayMs);
}

void CMapLabelItem::updateLabel() {
  if (!m_element) return;
  const QByteArray name = m_element->Name();
  if (name == "AlarmDev") {
    m_pictureKind = 0;
  } else if (name == "Camera") {
    m_pictureKind = 1;
    setLabel(MapDevices::pointLabel(MapDocument::id(m_element)));
  } else if (name == "Device") {
    m_pictureKind = 1;
  }
}

void CMapLabelItem::setLabel(const QString& label) {
  prepareGeometryChange();
  m_label = label;
  m_labelWidth = m_metrics.horizontalAdvance(m_label);
  m_faces.clear();
  update();
}

const QPixmap& CMapLabelItem::face(Qt::GlobalColor colour, qreal dpr) {
  for (const Face& f : m_faces)
    if (f.colour == colour && f.dpr == dpr) return f.picture;
  const QRectF bounds = boundingRect();
  QPixmap picture = QPixmap::fromImage(plate(bounds, dpr));
  picture.setDevicePixelRatio(dpr);
  QPainter painter(&picture);
  painter.translate(-bounds.topLeft());
  drawIcon(&painter);
  painter.setPen(colour);
  painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, m_label);
  painter.end();
  m_faces.push_back({colour, dpr, picture});
  return m_faces.back().picture;
}

QRect CMapLabelItem::textRect() const { return {12, -20, labelWidth(), 21}; }

QRect CMapLabelItem::closeRect() const {
  return m_editable ? QRect(labelWidth() + 10, -20, 16, 16) : QRect(0, 0, 0, 0);
}

QRectF CMapLabelItem::boundingRect() const { return {-10, -21, qreal(labelWidth() + 40), 26}; }

QPainterPath CMapLabelItem::shape() const {
  QPainterPath path;
  path.addEllipse(boundingRect());
  return path;
}

void CMapLabelItem::setEditable(bool editable) {
  m_editable = editable;
  update();
}

void CMapLabelItem::removeElement() {
  if (!m_element) return;
  if (auto* parent = m_element->Parent())
    parent->DeleteChild(m_element);
  else
    m_element->GetDocument()->DeleteNode(m_element);
  m_element = nullptr;
}

void CMapLabelItem::connectToScene() {
  auto* scene = qobject_cast<CMapScene*>(this->scene());
  if (!scene) return;
  connect(this, &CMapLabelItem::Clicked, scene, &CMapScene::itemClicked);
  connect(this, &CMapLabelItem::RClicked, scene, &CMapScene::itemRClicked);
  connect(this, &CMapLabelItem::DoubleClicked, scene, &CMapScene::itemDoubleClicked);
  // The close mark is pressed inside this item's own event: it is removed
  // once that event has returned.
  connect(this, &CMapLabelItem::itemRmoved, scene, &CMapScene::removeItem, Qt::QueuedConnection);
  connect(this, &CMapLabelItem::itemMoved, scene, &CMapScene::itemChanged);
  connect(this, &CMapLabelItem::itemMoveDeviceInfo, scene, &CMapScene::itemDeviceInfo);
  connect(this, &CMapLabelItem::emitMouseDoubleEvent, scene, &CMapScene::emitMouseDoubleEvent);
}

void CMapLabelItem::drawIcon(QPainter* painter) {
  painter->drawPixmap(
      iconPos(), MapGlyphs::pixmap(m_pictureKind != 0 ? MapGlyphs::Kind::Camera : MapGlyphs::Kind::Alarm));
}

void CMapLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
  QPointF at = boundingRect().topLeft();
  // A pressed point sinks, a hovered one rises.
  if (option->state & QStyle::State_Sunken)
    at += QPointF(2, 2);
  else if (option->state & QStyle::State_MouseOver)
    at -= QPointF(2, 2);
  const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  painter->drawPixmap(at, face(m_textColor, dpr));
  if (m_editable && m_hovered)
    painter->drawPixmap(closeRect().topLeft(), MapGlyphs::pixmap(MapGlyphs::Kind::Close));
}

void CMapLabelItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  m_hovered = true;
  update();
  QGraphicsWidget::hoverEnterEvent(event);
}

void CMapLabelItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  m_hovered = false;
  update();
  QGraphicsWidget::hoverLeaveEvent(event);
}

QString CMapLabelItem::elementId() const { return MapDocument::id(m_element); }

void CMapLabelItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (closeRect().contains(event->pos().toPoint())) {
      emit itemRmoved(m_id);
      return;
    }
    m_pressed = m_editable;
    m_pressPos = pos();
    m_pressScenePos = event->scenePos();
    emit Clicked(m_id);
  } else if (event->button() == Qt::RightButton) {
    emit RClicked(m_id);
  }
}

void CMapLabelItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (m_editable && m_pressed) setPos(m_pressPos + event->scenePos() - m_pressScenePos);
}

void CMapLabelItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  m_pressed = false;
  const QPoint at = pos().toPoint();
  if (m_editable && event->button() == Qt::LeftButton) {
    if (m_element) MapDocument::writePos(m_element, at);
    emit itemMoved();
  } else if (!m_editable) {
    emit itemMoveDeviceInfo(elementId(), at);
  }
  update();
}

void CMapLabelItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit DoubleClicked(m_id);
    emit emitMouseDoubleEvent(elementId(), pos().toPoint());
  }
  update();
}

void CMapLabelItem::start(int) {
  if (m_blinkTimer == 0) m_blinkTimer = startTimer(m_blinkMs);
}

void CMapLabelItem::stop(int) {
  // A later stop pushes the end back; a start meanwhile does not cancel it.
  m_stopTimer.start();
}

void CMapLabelItem::onTimeOut() {
  m_stopTimer.stop();
  if (m_blinkTimer > 0) killTimer(m_blinkTimer);
  m_blinkTimer = 0;
  m_textColor = Qt::white;
  update();
}

void CMapLabelItem::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_blinkTimer) {
    QGraphicsWidget::timerEvent(event);
    return;
  }
  blinkStep();
}

void CMapLabelItem::blinkStep() {
  m_textColor = m_textColor == Qt::green ? Qt::red : Qt::green;
  update();
}
