/*
 * A frameless dialog that shows a message and counts down, then hides itself and emits
 * sig_timeout. startCountDown() arms a timer, timerEvent() passes its events to tick(), and the
 * count ends at zero, by stopCountDown() or by the close button. A timer id of 0 means that no
 * count is running, and each path that kills the timer has to restore that. Constructing the
 * dialog only displays the total; the count needs startCountDown().
 */
#include "CWaitingWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimerEvent>
#include <QToolButton>

#include "widgets/Skin.h"
#include "widgets/frames/ScreenPlacement.h"

namespace {
constexpr int kWidth = 461;
constexpr int kHeight = 150;
constexpr int kCloseSide = 20;
constexpr int kContentMargin = 9;
constexpr int kTimerMaxWidth = 90;
}  // namespace

CWaitingWidget::CWaitingWidget(int seconds, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint), m_total(seconds), m_remaining(seconds) {
  setObjectName(QStringLiteral("CWaitingWidget"));
  resize(kWidth, kHeight);

  auto* title = new QFrame(this);
  title->setObjectName(QStringLiteral("TitleFrame"));
  auto* titleRow = new QHBoxLayout(title);
  titleRow->setContentsMargins(0, 0, 0, 0);
  titleRow->setSpacing(0);
  titleRow->addStretch();
  m_btnClose = new QToolButton(title);
  // The style sheet draws the close button by this name.
  m_btnClose->setObjectName(QStringLiteral("SysClose"));
  m_btnClose->setFixedSize(kCloseSide, kCloseSide);
  m_btnClose->setIcon(QIcon(skinPath() + QStringLiteral("/buttons/sys_cls.png")));
  m_btnClose->setToolTip(tr("Close"));
  titleRow->addWidget(m_btnClose);

  m_labelContent = new QLabel(text, this);
  m_labelContent->setObjectName(QStringLiteral("labelContent"));
  m_labelContent->setAlignment(Qt::AlignCenter);
  m_labelContent->setMargin(kContentMargin);
  m_labelContent->setWordWrap(false);
  m_labelTimer = new QLabel(this);
  m_labelTimer->setObjectName(QStringLiteral("labelTimer"));
  m_labelTimer->setMaximumWidth(kTimerMaxWidth);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(title, 0, 0, 1, 2);
  grid->addWidget(m_labelContent, 1, 0, 1, 2);
  grid->addWidget(m_labelTimer, 2, 1);
  showRemaining();

  connect(m_btnClose, &QToolButton::clicked, this, &CWaitingWidget::on_btnClose_clicked);
  centreOnScreen(*this);
}

bool CWaitingWidget::startCountDown() {
  // A restart replaces the running timer; otherwise the old one would keep firing with its id
  // lost.
  if (m_timerId != 0) killTimer(m_timerId);
  m_remaining = m_total;
  showRemaining();
  m_timerId = startTimer(m_tickMs);
  return true;
}

bool CWaitingWidget::stopCountDown() {
  if (m_timerId != 0) killTimer(m_timerId);
  m_timerId = 0;
  m_remaining = 0;
  return true;
}

// Unlike Escape, closing also stops the timer, so no sig_timeout follows.
void CWaitingWidget::on_btnClose_clicked() {
  stopCountDown();
  hide();
}

void CWaitingWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_timerId) tick();
}

void CWaitingWidget::tick() {
  if (m_timerId == 0) return;
  --m_remaining;
  showRemaining();
  // From 3 the ticks show 2, 1 and 0, and the third one ends the count. A total of 0 or less ends
  // at the first tick.
  if (m_remaining >= 1) return;
  killTimer(m_timerId);
  // The timer is cleared and the dialog hidden before the signal goes out, so a receiver may call
  // startCountDown() from its slot without the new timer being undone here.
  m_timerId = 0;
  hide();
  emit sig_timeout();
}

void CWaitingWidget::keyPressEvent(QKeyEvent* event) {
  // Escape ends the modal run only; the count goes on.
  if (event->key() == Qt::Key_Escape) {
    // Hiding a QDialog ends its exec() loop. The timer does not depend on visibility, so
    // sig_timeout can still come from the hidden dialog.
    hide();
    return;
  }
  QDialog::keyPressEvent(event);
}

void CWaitingWidget::showRemaining() {
  m_labelTimer->setText(QStringLiteral("%1(%2)").arg(m_remaining).arg(tr("Seconds")));
}
