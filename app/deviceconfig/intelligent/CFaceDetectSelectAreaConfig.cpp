#include "intelligent/CFaceDetectSelectAreaConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "binding/RecordBytes.h"
#include "editors/PictureUnits.h"

namespace {
// The rectangle two drag points span, whichever way the drag went.
QRect spanned(const QPoint& a, const QPoint& b) {
  return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
               std::abs(b.y() - a.y()));
}
}  // namespace

CFaceDetectSelectAreaConfig::CFaceDetectSelectAreaConfig(QWidget* parent)
    : CBoxDialog(parent), m_area(kBytes, '\0'), m_opened(kBytes, '\0') {
  setObjectName(QStringLiteral("BoxDialog_CFaceDetectSelectAreaConfig"));
  setWindowTitle(tr("CFaceDetectSelectAreaConfig"));
  resize(711, 476);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(10);
  grid->setContentsMargins(0, 40, 0, 10);
  m_label = new QLabel(this);
  m_label->setObjectName(QStringLiteral("labelArea"));
  m_label->setMinimumSize(711, 399);
  m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
  grid->addWidget(m_label, 0, 0, 1, 4);
  m_outline = new QFrame(m_label);
  m_outline->setStyleSheet(QStringLiteral("QFrame{border:2px solid rgb(255,0,0);background:transparent;}"));
  m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_outline->hide();
  auto* ok = new QToolButton(this);
  ok->setObjectName(QStringLiteral("toolButtonOK"));
  ok->setText(tr("OK"));
  auto* cancel = new QToolButton(this);
  cancel->setObjectName(QStringLiteral("toolButtonCancel"));
  cancel->setText(tr("Cancel"));
  for (QToolButton* b : {ok, cancel}) b->setMinimumSize(80, 30);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(3, 1);
  grid->addWidget(ok, 1, 1);
  grid->addWidget(cancel, 1, 2);
  connect(ok, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CFaceDetectSelectAreaConfig::onCancel);
}

void CFaceDetectSelectAreaConfig::initAreaInfo(const char* area, const QString& picture) {
  if (area) m_area = QByteArray(area, kBytes);
  m_opened = m_area;
  m_picture = picture;
  if (isVisible() && !picture.isEmpty()) loadPicture();
  showStoredArea();
}

void CFaceDetectSelectAreaConfig::getAreaInfo(char* area) const {
  if (area) std::copy(m_area.constBegin(), m_area.constEnd(), area);
}

QRect CFaceDetectSelectAreaConfig::outline() const {
  return m_outline->isHidden() ? QRect() : m_outline->geometry();
}

void CFaceDetectSelectAreaConfig::loadPicture() {
  const QImage image(m_picture);
  // A picture that cannot be read has no aspect to take: nothing changes.
  if (image.isNull() || image.width() <= 0) return;
  const int w = m_label->width();
  const int h = int(std::trunc(double(image.height()) / double(image.width()) * w));
  m_label->setFixedSize(w, h);
  m_label->setPixmap(QPixmap::fromImage(image).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void CFaceDetectSelectAreaConfig::showStoredArea() {
  int32_t rect[4];
  for (int k = 0; k < 4; ++k)
    rect[k] = int32_t(RecordBytes::readInt(m_area.constData(), kBytes, 4 * k, 4, true));
  const QRect r = PictureUnits::toArea(rect, QRect(QPoint(0, 0), m_label->size())).normalized();
  m_outline->setGeometry(r);
  m_outline->setVisible(!r.isEmpty());
}

void CFaceDetectSelectAreaConfig::showEvent(QShowEvent* event) {
  CBoxDialog::showEvent(event);
  if (!m_picture.isEmpty()) loadPicture();
  showStoredArea();
}

QPoint CFaceDetectSelectAreaConfig::inLabel(const QPoint& dialogPoint) const {
  // Held inside the picture: an area never reaches past it.
  const QPoint p = m_label->mapFrom(this, dialogPoint);
  return QPoint(std::clamp(p.x(), 0, m_label->width()), std::clamp(p.y(), 0, m_label->height()));
}

void CFaceDetectSelectAreaConfig::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton && m_label->geometry().contains(p)) {
    m_dragging = true;
    m_start = inLabel(p);
    return;
  }
  // Elsewhere (the title band) the press moves the window.
  CBoxDialog::mousePressEvent(event);
}

void CFaceDetectSelectAreaConfig::mouseMoveEvent(QMouseEvent* event) {
  if (!m_dragging) {
    CBoxDialog::mouseMoveEvent(event);
    return;
  }
  m_outline->setGeometry(spanned(m_start, inLabel(event->position().toPoint())));
  m_outline->show();
}

void CFaceDetectSelectAreaConfig::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_dragging || event->button() != Qt::LeftButton) {
    CBoxDialog::mouseReleaseEvent(event);
    return;
  }
  m_dragging = false;
  const QPoint end = inLabel(event->position().toPoint());
  if (std::abs(end.x() - m_start.x()) < kMinimumDrag && std::abs(end.y() - m_start.y()) < kMinimumDrag) {
    showStoredArea();
    return;
  }
  // Corners in order: the area's width and height are never negative.
  int32_t rect[4];
  PictureUnits::fromArea(spanned(m_start, end), QRect(QPoint(0, 0), m_label->size()), rect);
  for (int k = 0; k < 4; ++k) RecordBytes::writeInt(m_area.data(), kBytes, 4 * k, 4, rect[k]);
  showStoredArea();
}

void CFaceDetectSelectAreaConfig::onOK() { accept(); }

void CFaceDetectSelectAreaConfig::onCancel() {
  m_area = m_opened;
  reject();
}
