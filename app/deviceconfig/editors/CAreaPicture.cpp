#include "editors/CAreaPicture.h"

#include <QFrame>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editors/PictureUnits.h"

namespace {
// The rectangle two drag points span, whichever way the drag went.
QRect spanned(const QPoint& a, const QPoint& b) {
  return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
               std::abs(b.y() - a.y()));
}
}  // namespace

CAreaPicture::CAreaPicture(QWidget* parent) : QLabel(parent) {
  m_outline = new QFrame(this);
  m_outline->setStyleSheet(QStringLiteral("QFrame{border:2px solid rgb(255,0,0);background:transparent;}"));
  m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_outline->hide();
}

void CAreaPicture::setArea(const Area& area) {
  m_area = area;
  showArea();
}

QRect CAreaPicture::outline() const { return m_outline->isHidden() ? QRect() : m_outline->geometry(); }

void CAreaPicture::loadPicture(const QString& path) {
  const QImage image(path);
  // A picture that cannot be read has no aspect to take: nothing changes.
  if (image.isNull() || image.width() <= 0) return;
  const int w = width();
  const int h = int(std::trunc(double(image.height()) / double(image.width()) * w));
  setFixedSize(w, h);
  setPixmap(QPixmap::fromImage(image).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  showArea();
}

void CAreaPicture::showArea() {
  const QRect r = PictureUnits::toArea(m_area.data(), rect()).normalized();
  m_outline->setGeometry(r);
  m_outline->setVisible(!r.isEmpty());
}

void CAreaPicture::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  showArea();
}

QPoint CAreaPicture::inside(const QPoint& p) const {
  // Held inside the picture: an area never reaches past it.
  return QPoint(std::clamp(p.x(), 0, width()), std::clamp(p.y(), 0, height()));
}

void CAreaPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
  m_dragging = true;
  m_start = inside(event->position().toPoint());
}

void CAreaPicture::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) return QLabel::mouseMoveEvent(event);
  m_outline->setGeometry(spanned(m_start, inside(event->position().toPoint())));
  m_outline->show();
}

void CAreaPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_dragging || event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
  m_dragging = false;
  const QPoint end = inside(event->position().toPoint());
  if (std::abs(end.x() - m_start.x()) < kMinimumDrag && std::abs(end.y() - m_start.y()) < kMinimumDrag) {
    showArea();
    return;
  }
  // Corners in order: the area's width and height are never negative.
  PictureUnits::fromArea(spanned(m_start, end), rect(), m_area.data());
  showArea();
  emit areaDrawn();
}
