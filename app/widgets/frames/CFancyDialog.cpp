/*
 * Shows two windows together: the shade itself and a CWindow that is a top-level window of its
 * own, so the shade's opacity does not apply to it. The show, resize and hide events of the shade
 * carry the hosted window along.
 */
#include "widgets/frames/CFancyDialog.h"

#include <QEvent>
#include <QPainter>

#include "widgets/frames/CWindow.h"
#include "widgets/frames/RoundedMask.h"

namespace {
constexpr QSize kStartSize{400, 300};
constexpr double kShadeOpacity = 0.5;
constexpr int kCornerRadius = 15;
}  // namespace

CFancyDialog::CFancyDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("CFancyDialog"));
  setWindowOpacity(kShadeOpacity);
  // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
  // run here, before m_window is set.
  resize(kStartSize);
  m_window = new CWindow(this);
  m_window->setMinimumSize(kStartSize);
  m_window->installEventFilter(this);
}

void CFancyDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::darkGray);
}

void CFancyDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_window->show();
  centreWindow();
}

void CFancyDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  centreWindow();
}

void CFancyDialog::hideEvent(QHideEvent* event) {
  m_window->hide();
  QDialog::hideEvent(event);
}

bool CFancyDialog::eventFilter(QObject* watched, QEvent* event) {
  // A mask has a fixed size, so each resize needs a new one.
  if (watched == m_window && event->type() == QEvent::Resize) applyRoundedMask(*m_window, kCornerRadius);
  return QDialog::eventFilter(watched, event);
}

// Works in screen coordinates: a 1000 x 700 shade at (100, 50) puts a 400 x 300 window at (400,
// 250).
void CFancyDialog::centreWindow() {
  const QRect area = geometry();
  m_window->move(area.x() + (area.width() - m_window->width()) / 2,
                 area.y() + (area.height() - m_window->height()) / 2);
}
