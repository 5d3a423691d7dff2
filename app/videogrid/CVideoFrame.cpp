/*
 * Hosts the surface that draws the player's picture and turns drops into signals. The drawing has
 * two routes: a child widget that paints itself, or a software picture that paintEvent draws. Mode
 * and idle state decide through showsVideo() whether either is seen, and each change to them must
 * go through updatePictureVisibility. Still pictures are separate: they are read from a file on
 * every paint, and that file is deleted when it is replaced or the frame goes.
 */
#include "CVideoFrame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include "VideoGridLog.h"
#include "plivex/VideoSurfaceBase.h"
#include "widgets/frames/DragFormats.h"

CVideoFrame::CVideoFrame(QWidget* parent, int mode, bool preferOpenGl) : QFrame(parent), m_mode(mode) {
  setAcceptDrops(true);
  // The slot calls below use m_surface.surface without a null test, so the factory must supply one
  // on either route, whereas widget may be null.
  m_surface = plivex::createHostedVideoSurface(this, preferOpenGl);
  if (m_surface.widget) {
    // Mouse and drag events belong to this frame (and the cell that filters it).
    m_surface.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_surface.widget->setGeometry(rect());
  }
  updatePictureVisibility();
}

CVideoFrame::~CVideoFrame() {
  // No player call reaches the surface once this is done.
  disconnectFromPlayer();
  if (!m_picturePath.isEmpty()) QFile::remove(m_picturePath);
}

CVideoFrame* CVideoFrame::fromHandle(void* handle) {
  // The cast from void* must name the same type that handle() cast to: with two bases, the
  // IVideoSurface part has its own address inside the object. The dynamic_cast then finds the
  // whole frame, or gives null for another kind of surface. The handle must belong to a living
  // object.
  return handle ? dynamic_cast<CVideoFrame*>(static_cast<plivex::IVideoSurface*>(handle)) : nullptr;
}

void CVideoFrame::setMode(int mode) {
  if (mode == m_mode) return;
  m_mode = mode;
  updatePictureVisibility();
  update();
}

void CVideoFrame::setIdle(bool idle) {
  m_idle = idle;
  updatePictureVisibility();
}

void CVideoFrame::updatePictureVisibility() {
  if (m_surface.widget) {
    m_surface.widget->setVisible(showsVideo());
    return;
  }
  // Showing the picture, the frame covers what lies under it; otherwise the
  // cell's idle picture and words show through.
  setAttribute(Qt::WA_OpaquePaintEvent, showsVideo());
  update();
}

void CVideoFrame::attachSlot(std::shared_ptr<plivex::FrameSlot> slot) {
  m_surface.surface->attachSlot(std::move(slot));
}

void CVideoFrame::detachSlot(const plivex::FrameSlot* slot) { m_surface.surface->detachSlot(slot); }

void CVideoFrame::frameReady() { m_surface.surface->frameReady(); }

std::shared_ptr<plivex::FrameSlot> CVideoFrame::slot() const {
  const auto* surface = dynamic_cast<const plivex::VideoSurfaceBase*>(m_surface.surface);
  return surface ? surface->slot() : nullptr;
}

bool CVideoFrame::showPictureFile(const QString& path) {
  const QString previous = m_picturePath;
  m_picturePath = path;
  if (!path.isEmpty()) m_showPicture = true;
  // Showing b.jpg after a.jpg deletes a.jpg; showing b.jpg again keeps it and just repaints. An
  // empty path deletes the old file and leaves nothing to draw.
  if (!previous.isEmpty() && previous != path) QFile::remove(previous);
  update();
  return true;
}

// Qt delivers a drop only where the drag was accepted, so the formats here must match those
// dropEvent handles.
void CVideoFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data->hasFormat(QLatin1String(DragFormat::kChannel)) ||
      data->hasFormat(QLatin1String(DragFormat::kWindow))) {
    event->setDropAction(Qt::MoveAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void CVideoFrame::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (data->hasFormat(QLatin1String(DragFormat::kChannel))) {
    DragFormat::ChannelDrop drop;
    if (DragFormat::parseChannelText(data->data(QLatin1String(DragFormat::kChannel)), drop)) {
      qCDebug(lcVideoGrid) << "CVideoFrame  DropEvent lDeviceID" << drop.deviceId << " nChannel"
                           << drop.channel;
      // Text that can't be parsed or ids out of range emit nothing, yet the drop is still accepted
      // below. Device ids start at 1 and channels at 0.
      if (drop.deviceId > 0 && drop.channel >= 0) emit sig_openVideoByDrag(drop.deviceId, drop.channel);
    }
  } else if (data->hasFormat(QLatin1String(DragFormat::kWindow))) {
    int window = -1;
    if (DragFormat::parseWindowText(data->data(QLatin1String(DragFormat::kWindow)), window)) {
      qCDebug(lcVideoGrid) << "CVideoFrame  DropEvent nWndNo" << window;
      if (window >= 0) emit sig_changeWndByDrag(window);
    }
  } else {
    return;
  }
  // The source keeps everything.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}

void CVideoFrame::paintEvent(QPaintEvent* event) {
  // The picture is null when an OpenGL child draws, so that route falls through to the plain frame
  // painting.
  if (m_surface.picture && showsVideo()) {
    QPainter painter(this);
    m_surface.picture->paint(painter);
    return;
  }
  QFrame::paintEvent(event);
  if (m_mode != PictureMode || !m_showPicture) return;
  qCDebug(lcVideoGrid) << "CVideoFrame------>>>>>>" << m_picturePath;
  if (m_picturePath.isEmpty()) {
    qCDebug(lcVideoGrid) << "CVideoFrame------>>>>>> return FilePath Null";
    return;
  }
  // Loaded anew at each paint, so a file rewritten under the same path appears at the next update.
  const QImage image(m_picturePath);
  if (image.isNull()) {
    qCDebug(lcVideoGrid) << "CVideoFrame------>>>>>> return Image Null";
    return;
  }
  QPainter painter(this);
  // Stretched without keeping its proportions: a frame of 642 by 482 draws the image at 640 by
  // 480, leaving two pixels at the right and bottom.
  painter.drawImage(QRect(0, 0, width() - 2, height() - 2), image);
}

void CVideoFrame::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  // The child is in no layout, so its size has to be set by hand here.
  if (m_surface.widget) m_surface.widget->setGeometry(rect());
}
