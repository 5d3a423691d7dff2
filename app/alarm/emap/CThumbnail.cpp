/*
 * Draws a shrunken map picture with a view rectangle and point dots, and turns mouse positions
 * back into picture pixels. m_xScale and m_yScale link the two coordinate systems in both
 * directions. They depend on m_height, so setHeightRatio has to come before setPicture, and
 * updateItems after it, because dots are stored already scaled. Likewise scaled() sets the
 * rectangle's size, which translate() then needs to centre it.
 */
#include "CThumbnail.h"

#include <QGraphicsWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

#include "MapGlyphs.h"

namespace {

// How far a dot's stroke reaches from its centre: radius 3 and half the pen.
constexpr int kDotReach = 5;

}  // namespace

CThumbnail::CThumbnail(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CThumbnail"));
  reset();
}

// Returns to the folded state without a picture-specific scale. It runs from the constructor and
// again whenever a null picture is set, so the fold button is created once and then reused.
void CThumbnail::reset() {
  setFixedSize(kFolded, kFolded);
  m_height = 150;
  m_zoomRatio = 1;
  m_xScale = 1;
  m_yScale = 1;
  m_rect = {QPoint(0, 0), QPoint(kWidth, 0), QPoint(kWidth, m_height), QPoint(0, m_height)};
  m_offset = {};
  m_dots.clear();
  if (!m_fold) {
    m_fold = new QToolButton(this);
    m_fold->setObjectName(QStringLiteral("ThumbnailFold"));
    m_fold->setCheckable(true);
    m_fold->setFixedSize(kFolded, kFolded);
    m_fold->setIcon(MapGlyphs::icon(MapGlyphs::Kind::Unfold));
    m_fold->setIconSize(QSize(kFolded, kFolded));
    m_fold->setStyleSheet(QStringLiteral("QToolButton{border:0px;}"));
    m_fold->setWindowOpacity(0.8);
    connect(m_fold, &QToolButton::clicked, this, &CThumbnail::showHide);
  }
  // setChecked does not emit clicked, so showHide will not run; the size above and the icon below
  // are therefore set by hand.
  m_fold->setChecked(false);
  m_fold->setIcon(MapGlyphs::icon(MapGlyphs::Kind::Unfold));
}

void CThumbnail::setPicture(const QPixmap& picture) {
  if (picture.isNull()) {
    m_picture = QPixmap();
    reset();
    return;
  }
  // The aspect ratio can be ignored because m_height already carries it. A 1000 × 750 picture with
  // height ratio 0.75 becomes 200 × 150, and both scales are 0.2.
  m_picture = picture.scaled(kWidth, m_height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  m_xScale = double(kWidth) / picture.width();
  m_yScale = double(m_height) / picture.height();
}

void CThumbnail::setHeightRatio(double ratio) { m_height = int(kWidth * ratio); }

// The rectangle is kept at the origin and m_offset places it. Zoom 2 at height 150 gives 100 × 75;
// below 1 the whole picture is visible, so the rectangle covers it all and no division takes
// place.
void CThumbnail::scaled(double ratio) {
  if (m_picture.isNull()) return;
  m_zoomRatio = ratio;
  if (ratio < 1) {
    m_rect = {QPoint(0, 0), QPoint(kWidth, 0), QPoint(kWidth, m_height), QPoint(0, m_height)};
    return;
  }
  const int w = int(kWidth / ratio);
  const int h = int(m_height / ratio);
  m_rect = {QPoint(0, 0), QPoint(w, 0), QPoint(w, h), QPoint(0, h)};
}

void CThumbnail::translate(int x, int y) {
  if (m_zoomRatio < 1 || m_picture.isNull()) {
    m_offset = {};
    return;
  }
  // (x, y) is the centre of the view in picture pixels. With scale 0.2 and a 100 × 75 rectangle,
  // (500, 375) maps to (100, 75), and taking off half the rectangle, 50 and 37, leaves an offset
  // of (50, 38).
  m_offset = QPoint(int(x * m_xScale - m_rect[2].x() / 2), int(y * m_yScale - m_rect[2].y() / 2));
}

void CThumbnail::updateItems(const QMap<QString, QGraphicsWidget*>& items) {
  m_dots.clear();
  for (QGraphicsWidget* item : items) {
    if (!item) continue;
    const QPoint at = item->scenePos().toPoint();
    m_dots << QPoint(int(at.x() * m_xScale), int(at.y() * m_yScale));
  }
  update();
}

void CThumbnail::showHide(bool on) {
  if (on) {
    // The rectangle's far edges are drawn at x = kWidth and y = m_height, which needs one pixel
    // more each way. The size change also runs resizeEvent, which puts the widget back in its
    // corner.
    setFixedSize(kWidth + 1, m_height + 1);
  } else {
    setFixedSize(kFolded, kFolded);
    hide();
    show();
  }
  m_fold->setIcon(MapGlyphs::icon(on ? MapGlyphs::Kind::Fold : MapGlyphs::Kind::Unfold));
}

void CThumbnail::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  if (!m_picture.isNull()) p.drawPixmap(QRect(0, 0, kWidth, m_height), m_picture);
  p.save();
  // The offset applies to the rectangle alone; restore() removes it before the dots, which are
  // already in thumbnail pixels.
  p.translate(m_offset);
  p.setPen(Qt::green);
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(m_rect.data(), int(m_rect.size()));
  p.restore();
  p.setPen(QPen(Qt::red, 3));
  // Only the dots that touch the exposed area are stroked: folded, the
  // overview shows a 15 × 15 corner of a map that may hold a thousand.
  const QRect exposed = event->rect().adjusted(-kDotReach, -kDotReach, kDotReach, kDotReach);
  for (const QPoint& dot : std::as_const(m_dots))
    if (exposed.contains(dot)) p.drawEllipse(dot, 3, 3);
}

// Reverses the scaling: at scale 0.2 a click on (100, 75) emits (500, 375).
void CThumbnail::emitAt(const QPoint& pos) {
  emit translateto(QPoint(int(pos.x() / m_xScale), int(pos.y() / m_yScale)));
}

void CThumbnail::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emitAt(event->pos());
}

void CThumbnail::mouseMoveEvent(QMouseEvent* event) {
  // For a move event button() is always NoButton, so the held buttons are tested instead.
  if (event->buttons() & Qt::LeftButton) emitAt(event->pos());
}

void CThumbnail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Stays in the bottom-right corner of the view's viewport.
  if (auto* view = parentWidget()) {
    // This is the object name Qt gives the viewport of a scroll area. Under any other parent the
    // parent's own size is used.
    const QWidget* port = view->findChild<QWidget*>(QStringLiteral("qt_scrollarea_viewport"));
    const QSize area = port ? port->size() : view->size();
    move(area.width() - width(), area.height() - height());
  }
}
