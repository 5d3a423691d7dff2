/*
 * Runs one video cell: it keeps the child widgets in place, paints what shows while nothing plays,
 * and turns mouse events into signals. SetWndStatus derives m_occupied and m_fullCell, and the
 * title bar, message strip, surface placement and painting follow those two flags. A left press
 * stores its state in m_pressed, m_anchor, m_ptzSent and m_regionTimer; moves and timer ticks read
 * it, and the release ends the gesture. The mouse mode picks the path, PTZ being tested before
 * region selection, and a non-zero m_fishType adds touch events for the surface.
 */
#include "QSubWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "CVRToolWidget.h"
#include "CVideoFrame.h"
#include "CWndTitleBar.h"
#include "ScaledBackground.h"
#include "VideoGridTypes.h"
#include "widgets/Skin.h"

namespace {
// Sector bounds of the PTZ directions: within pi/8 of an axis the pointer is
// horizontal or vertical, in between diagonal.
const double kTanPi8 = std::tan(3.1415926 / 8);
const double kTan3Pi8 = std::tan(3 * 3.1415926 / 8);
// The centre zone is the middle fifth of each half.
constexpr int kCentreZoneDivisor = 5;
// The message font is a 25th of the cell's width.
constexpr int kMessageFontDivisor = 25;
// Room above and below the text of the message strip.
constexpr int kMessageStripPadding = 8;
// The picture overlay: a third of the cell, slightly transparent.
constexpr int kOverlayDivisor = 3;
constexpr double kOverlayOpacity = 0.7;
constexpr int kToolSize = 20;
constexpr QColor kIdleBack(28, 31, 36);
constexpr int kSmallToolSize = 10;

// Indexed by PTZ direction, with 0 for the centre zone, so the order must match the codes of
// ptzDirectionOf and the upper bound of 8 in setPtzCursor.
const char* const kPtzCursors[] = {":/resources/images/ptzcenter.png",   ":/resources/images/ptzup.png",
                                   ":/resources/images/ptzdown.png",     ":/resources/images/ptzleft.png",
                                   ":/resources/images/ptzright.png",    ":/resources/images/ptzleftup.png",
                                   ":/resources/images/ptzleftdown.png", ":/resources/images/ptzrightup.png",
                                   ":/resources/images/ptzrightdown.png"};

// The two-argument arg() replaces both markers in one pass, so a percent sign in the skin path is
// not taken for a marker. The finished Normal and Select rules are then set into the outer sheet,
// where the Select rule appears more than once.
QString vrToolStyle() {
  const QString base = QStringLiteral(
      "border:0px;background: "
      "transparent;background-color:rgba(0,0,0,200);border-image:url(%1/Domelo/VR_Tool_%2.png)");
  const QString icons = skinPath() + QStringLiteral("/icons");
  return QStringLiteral(
             "QToolButton#VRTool{%1}QToolButton#VRTool:hover{%2}QToolButton#VRTool:press{%2}"
             "QToolButton#VRTool:checked{%2;}")
      .arg(base.arg(icons, QStringLiteral("Normal")), base.arg(icons, QStringLiteral("Select")));
}
}  // namespace

QSubWidget::QSubWidget(QWidget* parent, int index, bool preferOpenGl) : QFrame(parent), m_index(index) {
  setObjectName(QStringLiteral("QSubWidget"));
  // PTZ mode changes its cursor and direction while no button is held, and Qt sends such moves
  // only to widgets with tracking on. The surface covers most of the cell, so it needs tracking as
  // well.
  setMouseTracking(true);
  // Under the idle picture (or none, for the kinds that draw none) the cell is
  // dark. The cell paints every pixel of itself, so Qt may take it as opaque:
  // what lies behind the 64 cells of a page shown again (the grid's and the
  // window's backgrounds, the border around each cell) is then not painted
  // under them. Pages switch by showing one and hiding the other; a stacked
  // layout, which turns updates off and on over its holder, would have Qt
  // paint opaque cells twice.
  QPalette dark = palette();
  dark.setColor(QPalette::Window, kIdleBack);
  setPalette(dark);
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_surface = new CVideoFrame(this, CVideoFrame::VideoMode, preferOpenGl);
  m_surface->setObjectName(QStringLiteral("CVideoFrame"));
  m_surface->setMouseTracking(true);
  m_surface->installEventFilter(this);
  m_surface->setSizePolicy(QSizePolicy::Expanding, m_surface->sizePolicy().verticalPolicy());
  // Cached once here and sent with the region signals, so receivers can tell which window a
  // selection belongs to.
  m_handle = m_surface->handle();
  m_surface->setIdle(true);
  setCursor(Qt::PointingHandCursor);

  // The title bar: a raised child along the top, filled by the window.
  m_bar = new CWndTitleBar(this, kBarHeight);
  // For the tool buttons some window kinds put between the painted items.
  m_bar->setStyleSheet(QStringLiteral("QToolButton{background:transparent;border:0px;}"));
  m_bar->hide();

  connect(m_surface, &CVideoFrame::setWndStatus, this, &QSubWidget::SetWndStatus);
  connect(m_surface, &CVideoFrame::sig_setVRFishType, this, &QSubWidget::onSetVRFishType);
  connect(m_surface, &CVideoFrame::sig_openVideoByDrag, this, &QSubWidget::onOpenVideoByDrag);
  connect(m_surface, &CVideoFrame::sig_changeWndByDrag, this, &QSubWidget::onChangeWndByDrag);
  // These two connect signal to signal: what the cell emits is emitted again by the surface, with
  // no slot of the cell in between.
  connect(this, &QSubWidget::sig_setVRMountAndShapeType, m_surface, &CVideoFrame::sig_setVRMountAndShapeType);
  connect(this, &QSubWidget::sig_vrMouseEventType, m_surface, &CVideoFrame::sig_vrMouseEventType);

  layoutSurface();
}

CVideoFrame* QSubWidget::overlay() {
  if (m_overlay) return m_overlay;
  m_overlay = new CVideoFrame(this, CVideoFrame::PictureMode, false);
  m_overlay->setObjectName(QStringLiteral("PictureOverlay"));
  m_overlay->setWindowOpacity(kOverlayOpacity);
  m_overlay->hide();
  placeOverlay();
  return m_overlay;
}

// Needs m_overlay to exist, so resizeEvent tests it first. A 300 x 240 cell gives a 100 x 80
// overlay at (0, 20).
void QSubWidget::placeOverlay() {
  m_overlay->move(0, kBarHeight);
  m_overlay->setFixedSize(width() / kOverlayDivisor, height() / kOverlayDivisor);
}

QSubWidget::~QSubWidget() = default;

// A width of 320 gives 240; fractions are cut off, so 321 also gives 240.
int QSubWidget::heightForWidth(int w) const { return int(w / 4.0 * 3.0); }

// The axes are handled first, then the slope is compared with tan(pi/8), about 0.414, and
// tan(3pi/8), about 2.414. Offset (100, 30) is right, 4, because 41.4 > 30; (100, 50) passes
// neither test and is right-down, 8; (30, -100) is up, 1, because 100 > 72.4. An offset of (0, 0)
// would give 1, so ptzMove sorts out the centre zone before calling.
int QSubWidget::ptzDirectionOf(int dx, int dy) {
  if (dx == 0) return dy > 0 ? 2 : 1;
  if (dy == 0) return dx > 0 ? 4 : 3;
  const double a = std::abs(dx), b = std::abs(dy);
  const bool right = dx > 0, down = dy > 0;
  if (a * kTanPi8 > b) return right ? 4 : 3;
  if (b > a * kTan3Pi8) return down ? 2 : 1;
  if (right) return down ? 8 : 7;
  return down ? 6 : 5;
}

// At most one of the two flags is set. The original number is not kept: a mode of 7 selects
// regions and mouseMode() then reports MouseRegion.
void QSubWidget::SetMouseMode(int mode) {
  m_ptzMode = mode == MousePtz;
  m_zoomMode = mode != MouseNormal && mode != MousePtz;
}

int QSubWidget::mouseMode() const { return m_ptzMode ? MousePtz : m_zoomMode ? MouseRegion : MouseNormal; }

void QSubWidget::ResetMouseMode() {
  SetMouseMode(MouseNormal);
  update();
}

void QSubWidget::SetMessageText(const QString& text) {
  m_message = text;
  updateMessageStrip();
  updateBarUnderlay();
  update();
}

// An invalid colour stands for anything beneath the bar. The frame shape is only read here, so a
// change of it reaches the bar with the next status or message change.
void QSubWidget::updateBarUnderlay() {
  const bool plain = m_occupied && !m_fullCell && m_message.isEmpty() && frameShape() == QFrame::NoFrame;
  m_bar->setUnderlay(plain ? kIdleBack : QColor());
}

// Depends on m_occupied, m_message and the cell's size, so it runs again after a change to any of
// them. The label is made on first need and afterwards only hidden, never deleted here.
void QSubWidget::updateMessageStrip() {
  const bool shown = m_occupied && !m_message.isEmpty();
  if (!shown) {
    if (m_messageStrip) m_messageStrip->hide();
    return;
  }
  if (!m_messageStrip) {
    m_messageStrip = new QLabel(this);
    m_messageStrip->setObjectName(QStringLiteral("MessageStrip"));
    m_messageStrip->setAlignment(Qt::AlignCenter);
    m_messageStrip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_messageStrip->setStyleSheet(
        QStringLiteral("QLabel#MessageStrip{background:rgba(0,0,0,170);color:white;font-weight:600;}"));
  }
  m_messageStrip->setText(m_message);
  // Measured after setText because the hint depends on the words. The strip is anchored to the
  // bottom edge: a hint of 16 in a cell 240 high gives a strip 24 high starting at y = 216.
  const int height = m_messageStrip->sizeHint().height() + kMessageStripPadding;
  m_messageStrip->setGeometry(0, this->height() - height, width(), height);
  m_messageStrip->show();
  m_messageStrip->raise();
}

void QSubWidget::SetKeepProportion(bool on) {
  if (on == m_keepProportion) return;
  m_keepProportion = on;
  layoutSurface();
}

void QSubWidget::SetDisplayRatio(double ratio) {
  m_displayRatio = ratio;
  layoutSurface();
}

// Switching off keeps the ratio last applied; switching on takes over the stored video ratio at
// once.
void QSubWidget::SetFollowVideoRatio(bool on) {
  m_followVideoRatio = on;
  if (!on) return;
  m_displayRatio = m_videoRatio;
  layoutSurface();
}

// The ratio is remembered even when it is not followed, so that SetFollowVideoRatio can apply it
// later.
void QSubWidget::SetVideoRatio(double ratio) {
  if (m_followVideoRatio) {
    m_displayRatio = ratio;
    layoutSurface();
  }
  m_videoRatio = ratio;
}

QRect QSubWidget::GetVideoRect(QPoint& globalTopLeft) const {
  globalTopLeft = m_surface->mapToGlobal(QPoint(0, 0));
  return m_surface->geometry();
}

bool QSubWidget::ShowPictureFile(const QString& path) { return m_surface->showPictureFile(path); }

// m_occupied must be set before the strip, bar and underlay are updated, as they read it. Any
// status but idle counts as occupied, including values outside the enum, which are laid out like
// plain video.
void QSubWidget::SetWndStatus(int nStatus) {
  m_occupied = nStatus != WndStatusIdle;
  m_surface->setIdle(!m_occupied);
  updateMessageStrip();
  m_bar->setVisible(m_occupied);
  m_surface->setMode(CVideoFrame::VideoMode);
  if (nStatus == WndStatusHidden) {
    m_fullCell = true;
    m_bar->hide();
    layoutSurface();
  } else if (nStatus == WndStatusPicture) {
    m_fullCell = true;
    m_bar->hide();
    m_surface->setMode(CVideoFrame::PictureMode);
  } else {
    m_fullCell = false;
    layoutSurface();
  }
  // Raised after updateMessageStrip has raised the strip, so the bar stays on top where a very low
  // cell makes the two overlap.
  if (m_occupied) m_bar->raise();
  updateBarUnderlay();
  if (!m_occupied) m_surface->update();
}

void QSubWidget::setActive(bool bActive, bool) { setActive(bActive); }

// The active state is recorded even for a full cell, but the bar is left alone there because
// SetWndStatus has hidden it.
void QSubWidget::setActive(bool bActive) {
  m_active = bActive;
  if (m_fullCell) return;
  m_bar->setVisible(m_occupied);
  if (bActive) m_bar->raise();
}

void QSubWidget::setFloating(bool floating) {
  if (floating) {
    // The screen position is taken first: as a top-level window the cell is placed in screen
    // coordinates, and its old position was relative to the parent. setWindowFlags also hides the
    // widget, so both branches have to show it again.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    setWindowFlags(Qt::Window);
    move(topLeft);
    showNormal();
    m_floating = true;
  } else {
    setWindowFlags(Qt::Widget);
    show();
    m_floating = false;
  }
  emit floatingChanged(m_floating);
}

void QSubWidget::closeEvent(QCloseEvent* event) {
  // Closing the floating cell docks it again.
  if (m_floating) {
    // The event has to be ignored, or Qt would go on to close and hide the cell that setFloating
    // has just shown in its parent.
    event->ignore();
    setFloating(false);
    return;
  }
  QFrame::closeEvent(event);
}

void QSubWidget::onOpenVideoByDrag(long lDevID, int nChannel) { emit sig_openVideoByDrag(lDevID, nChannel); }

void QSubWidget::onChangeWndByDrag(int nDragWndNo) { emit sig_changeWndByDrag(nDragWndNo); }

// Without a kept proportion, or with a ratio of 0 or less, the surface fills everything below the
// bar, or the whole cell when m_fullCell is set. Otherwise the height is tried first: a 400 x 320
// cell at ratio 1 has 300 available, so the picture is 300 wide and starts at x = 50.
void QSubWidget::layoutSurface() {
  const int w = width(), h = height(), bar = kBarHeight;
  const int top = m_fullCell ? 0 : bar;
  const int available = h - top;
  QRect target(0, top, w, available);
  if (m_keepProportion && m_displayRatio > 0.0) {
    const double r = m_displayRatio;
    const int fitted = int(available * r);
    if (fitted <= w) {
      target = QRect((w - fitted) / 2, top, fitted, available);
    } else {
      // Too wide for the full height, so the width decides. At ratio 2 a 400 x 320 cell gets a box
      // 200 high, centred at y = 60. A full cell uses it whole; otherwise the bar's 20 pixels come
      // off its top, leaving y = 80 and height 180.
      const int boxHeight = int(w / r);
      if (m_fullCell)
        target = QRect(0, (h - boxHeight) / 2, w, boxHeight);
      else
        target = QRect(0, (h - boxHeight) / 2 + bar, w, boxHeight - bar);
    }
  }
  // A cell lower than its bar makes the height negative, hence the clamp to 0.
  m_surface->setFixedSize(qMax(0, target.width()), qMax(0, target.height()));
  m_surface->move(target.topLeft());
  if (m_keepProportion) placeVrTools();
}

void QSubWidget::resizeEvent(QResizeEvent* event) {
  m_centre = QPoint(width() / 2, height() / 2);
  // A 400 x 320 cell has its centre at (200, 160) and a zone of (40, 32) to each side, which is 80
  // x 64 in all.
  m_centreZone = QPoint(m_centre.x() / kCentreZoneDivisor, m_centre.y() / kCentreZoneDivisor);
  // Comes before the fisheye tools, whose size depends on the new surface width and whose place
  // depends on its geometry.
  layoutSurface();
  QFrame::resizeEvent(event);
  m_bar->move(0, 0);
  if (m_overlay) placeOverlay();
  if (m_messageStrip) updateMessageStrip();
  if (m_fishType > 0) {
    // Size before place, since placeVrTools computes from the button's and the panel's heights.
    sizeVrTools();
    placeVrTools();
  }
}

void QSubWidget::moveEvent(QMoveEvent* event) {
  QFrame::moveEvent(event);
  if (m_active && m_occupied) m_bar->show();
}

void QSubWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const bool picture = !m_occupied && m_kind != VideoWndPlainPlayer && m_kind != VideoWndTourEditor &&
                       m_background && !m_background->isNull();
  // An opaque idle picture covers the whole cell, frame included.
  if (!picture || !m_background->opaque()) {
    painter.fillRect(event->rect(), kIdleBack);
    // Frameless, the style would draw nothing, but asking it costs a style
    // sheet lookup per window each time a page of 64 is shown.
    if (frameShape() != QFrame::NoFrame) drawFrame(&painter);
  }
  // With an opaque background this is the only fill, so it must cover the cell completely to
  // honour WA_OpaquePaintEvent; asking for the picture at exactly size() does that.
  if (picture) painter.drawImage(0, 0, m_background->at(size()));
  if (m_message.isEmpty()) return;
  // An idle window with words keeps the title of the camera they are about,
  // where its bar stands while it plays.
  if (const QString title = m_occupied ? QString() : m_bar->title(); !title.isEmpty()) {
    const QRect strip(CWndTitleBar::kTitleIndent, 0, width() - 2 * CWndTitleBar::kTitleIndent, kBarHeight);
    painter.setFont(m_bar->font());
    painter.setPen(CWndTitleBar::titleColour());
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, m_bar->titleFitting(strip.width()));
  }
  QFont font = this->font();
  // A point size of 0 is not applied: a very narrow cell keeps the font.
  if (const int points = width() / kMessageFontDivisor; points > 0) font.setPointSize(points);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(QColor(255, 255, 255, 255));
  painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, m_message);
}

QColor QSubWidget::idleBack() { return kIdleBack; }

// p is written even when the result is false, and mouseMoveEvent uses it then. The comparison is
// strict, so the surface's first row and column count as outside.
bool QSubWidget::insideSurface(const QPoint& cellPos, QPoint& p) const {
  p = cellPos - m_surface->pos();
  return p.x() > 0 && p.x() < m_surface->width() && p.y() > 0 && p.y() < m_surface->height();
}

void QSubWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    m_pressed = true;
    emit action(this);
    m_pressPos = pos;
    if (m_ptzMode) {
      // The direction was found by the last move, before the button went down. In
      // sig_sendPtzCommand a second argument of 0 starts the command and 1 stops it.
      m_ptzSent = m_ptzDirection;
      emit sig_sendPtzCommand(m_ptzSent, 0);
    } else if (m_zoomMode) {
      m_anchor = pos;
      // (0, 0) means that the pointer has not moved yet; timerEvent and regionRelease both test
      // for it, so a plain click selects nothing.
      m_regionEnd = QPoint(0, 0);
      m_regionTimer = startTimer(kRegionIntervalMs);
    }
    if (m_fishType > 0) {
      m_anchor = pos;
      QPoint p;
      if (insideSurface(pos, p)) {
        m_gestureTime = QDateTime::currentDateTime();
        // From here the anchor is in surface coordinates, because the fling distance at release is
        // measured there.
        m_anchor = p;
        emit sig_vrMouseEventType(0, p.x(), p.y(), 0);
      }
    }
  } else if (event->button() == Qt::RightButton) {
    emit sig_rightBtnClick();
  }
  QFrame::mousePressEvent(event);
}

void QSubWidget::setPtzCursor(int direction) {
  if (direction < 0 || direction > 8) {
    setCursor(Qt::ArrowCursor);
    return;
  }
  const QPixmap picture(QLatin1String(kPtzCursors[direction]));
  setCursor(picture.isNull() ? QCursor(Qt::CrossCursor) : QCursor(picture));
}

// Tracks the direction and, while the button is held, keeps at most one command running. Going
// from up to right sends stop 1, then start 4; going from up into the centre sends only the stop.
void QSubWidget::ptzMove(const QPoint& pos) {
  if (pos.x() < 0 || pos.y() < 0 || pos.x() > 2 * m_centre.x() || pos.y() > 2 * m_centre.y()) {
    m_ptzDirection = -1;
    setPtzCursor(-1);
    // Leaving the cell stops the running command. With m_ptzSent back at 0, a button still held
    // starts a new command once the pointer returns to a direction.
    emit sig_sendPtzCommand(m_ptzSent, 1);
    m_ptzSent = 0;
    m_ptzDirection = 0;
    return;
  }
  const int dx = pos.x() - m_centre.x(), dy = pos.y() - m_centre.y();
  const bool centre = std::abs(dx) <= m_centreZone.x() && std::abs(dy) <= m_centreZone.y();
  m_ptzDirection = centre ? 0 : ptzDirectionOf(dx, dy);
  setPtzCursor(m_ptzDirection);
  if (m_pressed && (m_ptzDirection != m_ptzSent || m_ptzSent == 0)) {
    if (m_ptzSent > 0) {
      emit sig_sendPtzCommand(m_ptzSent, 1);
      m_ptzSent = m_ptzDirection;
    }
    if (m_ptzDirection > 0) {
      emit sig_sendPtzCommand(m_ptzDirection, 0);
      m_ptzSent = m_ptzDirection;
    }
  }
}

void QSubWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (m_ptzMode) {
    ptzMove(pos);
  } else if (m_pressed) {
    if (m_zoomMode) {
      // Qt keeps sending moves to the pressed widget after the pointer has left it, so the end is
      // clamped to the cell. The early return keeps a selection from also starting a window drag.
      m_regionEnd = QPoint(qBound(0, pos.x(), 2 * m_centre.x()), qBound(0, pos.y(), 2 * m_centre.y()));
      QFrame::mouseMoveEvent(event);
      return;
    }
    if (m_fishType > 0) {
      QPoint p;
      if (insideSurface(pos, p)) {
        emit sig_vrMouseEventType(2, p.x(), p.y(), 0);
      } else {
        // Outside the picture the touch stays down: a fling with no duration,
        // which the renderer ignores.
        emit sig_vrMouseEventType(3, p.x() - m_anchor.x(), p.y() - m_anchor.y(), 0);
      }
    }
    // Measured from m_pressPos, which stays in cell coordinates whatever happens to m_anchor. Each
    // further move beyond the threshold emits the signal again.
    if ((event->buttons() & Qt::LeftButton) &&
        (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance())
      emit sig_startDrag();
  }
  QFrame::mouseMoveEvent(event);
}

// Reports the band at a steady rate instead of once per move, and stays silent until the end point
// has left both the left and the top edge.
void QSubWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() != m_regionTimer) {
    QFrame::timerEvent(event);
    return;
  }
  if (m_pressed && m_regionEnd.x() > 0 && m_regionEnd.y() > 0)
    emit sig_RectanglePoint(m_handle, m_surface->mapFrom(this, m_anchor),
                            m_surface->mapFrom(this, m_regionEnd));
}

bool QSubWidget::regionRelease() {
  const QPoint s = m_surface->mapFrom(this, m_anchor);
  const QPoint e = m_surface->mapFrom(this, m_regionEnd);
  const int sw = m_surface->width(), sh = m_surface->height();
  const auto inside = [sw, sh](const QPoint& p) {
    return p.x() >= 0 && p.x() <= sw && p.y() >= 0 && p.y() <= sh;
  };
  if (m_regionEnd == QPoint(0, 0)) return false;
  // Both sides must be short to be rejected: 3 x 4 is dropped as a shaky click, while 3 x 40 goes
  // on to the next tests.
  if (std::abs(s.x() - e.x()) < kMinRegion && std::abs(s.y() - e.y()) < kMinRegion) return false;
  if (!inside(s) || !inside(e)) return false;
  // A surface of no width or height has no picture to select in (its
  // receivers divide by both).
  if (sw <= 0 || sh <= 0) return false;
  emit sig_selectRegion(m_handle, s, e, sw, sh);
  m_anchor = QPoint(0, 0);
  m_regionEnd = QPoint(0, 0);
  // Two equal points make a band without extent, which replaces the last one reported by the
  // timer.
  const QPoint none = m_surface->mapFrom(this, QPoint(0, 0));
  emit sig_RectanglePoint(m_handle, none, none);
  return true;
}

void QSubWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QFrame::mouseReleaseEvent(event);
    return;
  }
  m_pressed = false;
  if (m_regionTimer != 0) killTimer(m_regionTimer);
  if (m_ptzMode) {
    emit sig_sendPtzCommand(m_ptzSent, 1);
    m_ptzSent = 0;
  } else if (m_zoomMode && !regionRelease()) {
    // Without a selection the release ends here, so neither the fisheye events nor the base class
    // see it.
    return;
  }
  if (m_fishType > 0) {
    const QPoint pos = event->position().toPoint();
    QPoint p;
    if (insideSurface(pos, p)) {
      const int ms = int(m_gestureTime.msecsTo(QDateTime::currentDateTime()));
      // The fling goes out before the touch is lifted and carries the whole way and its duration.
      // A press at (100, 80) released at (160, 70) after 250 ms sends 60, -10 and 250.
      emit sig_vrMouseEventType(3, p.x() - m_anchor.x(), p.y() - m_anchor.y(), ms);
      emit sig_vrMouseEventType(1, p.x(), p.y(), 0);
    }
  }
  QFrame::mouseReleaseEvent(event);
}

void QSubWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClickVideoWidget(m_index);
  QFrame::mouseDoubleClickEvent(event);
}

void QSubWidget::wheelEvent(QWheelEvent* event) {
  QPoint p;
  if (m_fishType > 0 && insideSurface(event->position().toPoint(), p))
    emit sig_vrMouseEventType(4, p.x(), p.y(), event->angleDelta().y());
  // The wheel never reaches the grid or the page.
  event->accept();
}

bool QSubWidget::eventFilter(QObject* watched, QEvent* event) { return QFrame::eventFilter(watched, event); }

// Type 0 removes the button and the panel, and deleting null pointers is harmless if there were
// none. The first other type builds both; after that the panel is kept and only given the new
// mount and shape.
void QSubWidget::onSetVRFishType(int nType, int mount, int shape) {
  if (nType == 0) {
    delete m_vrButton;
    m_vrButton = nullptr;
    delete m_vrPanel;
    m_vrPanel = nullptr;
    m_fishType = 0;
    return;
  }
  if (!m_vrButton && nType != m_fishType) {
    m_vrButton = new QToolButton(this);
    m_vrButton->setFixedSize(kToolSize, kToolSize);
    m_vrButton->setFocusPolicy(Qt::TabFocus);
    m_vrButton->setToolTip(tr("VR Tools"));
    m_vrButton->setAutoFillBackground(true);
    m_vrButton->setObjectName(QStringLiteral("VRTool"));
    m_vrButton->setCheckable(true);
    m_vrButton->setChecked(false);
    setStyleSheet(vrToolStyle());
    connect(m_vrButton, &QToolButton::clicked, this, &QSubWidget::onBtnVRTool);
  }
  if (!m_vrPanel && nType != m_fishType) {
    m_vrPanel = new CVRToolWidget(nType, mount, shape, this);
    connect(m_vrPanel, &CVRToolWidget::sig_setVRMountAndShapeType, m_surface,
            &CVideoFrame::sig_setVRMountAndShapeType);
    m_fishType = nType;
    sizeVrTools();
    placeVrTools();
    m_vrButton->show();
    m_vrPanel->hide();
  } else if (m_vrPanel) {
    m_vrPanel->SetMountAndShape(mount, shape);
  }
  m_fishType = nType;
}

void QSubWidget::onBtnVRTool(bool checked) {
  if (!m_vrPanel) return;
  if (checked) {
    // layoutSurface moves the tools only when the proportion is kept, so the surface may have
    // changed since they were last placed.
    placeVrTools();
    m_vrPanel->show();
    m_vrPanel->raise();
  } else {
    m_vrPanel->hide();
  }
}

// Decided by the surface's width, not the cell's: at 200 the button is 10 x 10 and a two-row panel
// 20 high; from 240 on they are 20 x 20 and 40.
void QSubWidget::sizeVrTools() {
  if (!m_vrButton || !m_vrPanel) return;
  const bool small = m_surface->width() < kSmallToolsWidth;
  const int tool = small ? kSmallToolSize : kToolSize;
  m_vrButton->setFixedSize(tool, tool);
  m_vrPanel->SetSmall(small);
  m_vrPanel->setFixedHeight(m_vrPanel->RowKind() == CVRToolWidget::TwoRows ? 2 * tool : tool);
  if (m_vrPanel->isVisible()) {
    m_vrPanel->hide();
    m_vrPanel->show();
  }
}

// Puts the button in the surface's bottom left corner and the panel to its right with bottom edges
// level. For a surface at (0, 20) of 400 x 300, a 20 pixel button lands at (0, 300) and a panel 40
// high at (20, 280).
void QSubWidget::placeVrTools() {
  if (!m_vrButton || !m_vrPanel) return;
  // Both are children of the cell: positions are in cell coordinates.
  const QRect s = m_surface->geometry();
  m_vrButton->hide();
  m_vrButton->move(s.x(), s.y() + s.height() - m_vrButton->height());
  m_vrButton->show();
  m_vrButton->raise();
  m_vrPanel->move(m_vrButton->x() + m_vrButton->width(),
                  m_vrButton->y() + m_vrButton->height() - m_vrPanel->height());
  m_vrPanel->update();
}
