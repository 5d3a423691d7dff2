/*
 * Builds a small tool window from an animation and a number, and keeps both in step with the
 * latest count. The constructor measures the animation's first frame and the number's font to
 * settle the size. After that the update slot changes text, colour and playback together. Press
 * and move share one drag offset, and the context menu hides the window through the public toggle
 * slot, so m_shown and the announced action text change together.
 */
#include "CDesktopInfoTipWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMovie>

#include "widgets/Skin.h"
#include "widgets/frames/RoundedMask.h"
#include "widgets/layouts/TextFit.h"
#include "widgets/status/LabelColour.h"

namespace {
constexpr int kSideMargin = 6;
}  // namespace

CDesktopInfoTipWidget::CDesktopInfoTipWidget(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("DesktopInfoTipWidget"));
  setWindowTitle(tr("Norv Alarm Tip"));
  resize(kFormWidth, kFormHeight);
  setToolTip(tr("Double click to see the messages"));

  auto* row = new QHBoxLayout(this);
  // No margin above or below: the count needs every pixel of the height.
  row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  m_movieLabel = new QLabel(this);
  m_movieLabel->setObjectName(QStringLiteral("DesktopInfoForwordMovie"));
  m_movie = new QMovie(skinPath() + QStringLiteral("/image/alarmtip.gif"), QByteArray(), this);
  // Loads the first frame without starting playback; until then the movie has no current pixmap to
  // measure. If no frame can be read, the size is 0 by 0 and the label takes no room.
  m_movie->jumpToFrame(0);
  const QSize frame = m_movie->currentPixmap().size();
  m_movieLabel->setFixedSize(frame);
  m_movieLabel->setMovie(m_movie);
  row->addWidget(m_movieLabel);

  m_info = new QLabel(QStringLiteral("0"), this);
  m_info->setObjectName(QStringLiteral("DesktopInfoLabel"));
  QFont font(QStringLiteral("Arial"), kCountPointSize);
  font.setBold(true);
  m_info->setFont(font);
  row->addWidget(m_info);
  setLabelTextColour(*m_info, Qt::black);

  // As high as the animation, or as the count's font where that is taller:
  // fonts differ from one desktop to the next, and the count is never cut.
  setFixedHeight(TextFit::height(*m_info, frame.height()));
}

void CDesktopInfoTipWidget::onSetAlarmTipWidget() {
  if (m_shown) {
    emit setActionText(tr("Show alarm tip"));
    hide();
    m_shown = false;
  } else {
    emit setActionText(tr("Hide alarm tip"));
    show();
    m_shown = true;
  }
}

// A negative count reads as 0. Starting a movie that already runs does nothing, so a change from 3
// to 4 alarms does not restart the animation.
void CDesktopInfoTipWidget::onUpdateUnprocessedInfoNum(int /*unused*/, int count) {
  if (count <= 0) {
    m_info->setText(QStringLiteral("0"));
    setLabelTextColour(*m_info, Qt::black);
    m_movie->stop();
  } else {
    m_info->setText(QString::number(count));
    setLabelTextColour(*m_info, Qt::red);
    m_movie->start();
  }
}

void CDesktopInfoTipWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The mask is cut for one size, so each resize needs a new one.
  applyRoundedMask(*this, kCornerRadius);
}

void CDesktopInfoTipWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // Remembers where inside the window the press landed. With the window at (480, 290), a press
    // at (500, 300) stores (20, 10); a move to (510, 305) then puts the window at (490, 295),
    // under the same point of the pointer.
    m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
  } else if (event->button() == Qt::RightButton) {
    if (!m_menu) {
      m_menu = new QMenu(this);
      m_menu->addAction(tr("Hide"), this, &CDesktopInfoTipWidget::onSetAlarmTipWidget);
    }
    m_menu->popup(event->globalPosition().toPoint());
  }
  QWidget::mousePressEvent(event);
}

void CDesktopInfoTipWidget::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no single button, so the held ones are read from buttons().
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragOffset);
  QWidget::mouseMoveEvent(event);
}

void CDesktopInfoTipWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit showFunction(kAlarmInfoPage);
  // The base handler forwards a double click to mousePressEvent, which takes the drag offset anew.
  QWidget::mouseDoubleClickEvent(event);
}
