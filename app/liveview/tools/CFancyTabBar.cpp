#include "CFancyTabBar.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>

#include "BarPlacement.h"

namespace {
constexpr int kCollapsedWidth = 12;
constexpr int kExpandedWidth = 80;
constexpr int kHeight = 200;
constexpr int kFadeMs = 1000;
}  // namespace

CFancyTabBar::CFancyTabBar(QWidget* parent)
    : QFrame(parent), m_animation(new QPropertyAnimation(this, "fader", this)) {
  setObjectName(QStringLiteral("FancyTabBar"));
  m_animation->setDuration(kFadeMs);
  m_animation->setEndValue(0.0f);
  connect(m_animation, &QPropertyAnimation::finished, this, qOverload<>(&CFancyTabBar::onAnimationFinished));
  resize(sizeHint());
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void CFancyTabBar::setFader(float value) {
  m_fader = value;
  update();
}

QSize CFancyTabBar::sizeHint() const { return {isCollapsed() ? kCollapsedWidth : kExpandedWidth, kHeight}; }

void CFancyTabBar::setHostWidget(QWidget* host) {
  m_host = host;
  if (!host) return;
  if (!m_floating) {
    setParent(host);
  } else {
    move(placementOf(this, host, QPoint(host->width(), 0)));
  }
}

void CFancyTabBar::setCollapsed(bool collapse, bool animated) {
  if (m_floating) collapse = false;
  if (animated && collapse) {
    m_animation->setStartValue(m_fader);
    m_animation->start();
    return;
  }
  if (!animated) {
    m_animation->stop();
    setFader(1.0f);
  }
  m_collapsed = collapse;
  onAnimationFinished(false);
}

void CFancyTabBar::onAnimationFinished(bool bAuto) {
  if (bAuto) m_collapsed = m_fader == 0.0f;
  m_fader = 1.0f;
  resize(sizeHint());
  if (m_host) {
    const int x = std::max(0, m_host->width() - width());
    const int y = std::max(0, m_host->height() - height());
    move(placementOf(this, m_host, QPoint(x, y / 2)));
  }
  update();
}

bool CFancyTabBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
      setCollapsed(false, false);
      emit mouseEnter();
      return true;
    case QEvent::Leave:
      if (!m_floating) setCollapsed(true, true);
      return true;
    default: return QFrame::event(event);
  }
}

void CFancyTabBar::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setOpacity(m_fader);
  if (isCollapsed()) {
    painter.fillRect(rect(), Qt::transparent);
    painter.drawPixmap(1, height() / 2, QPixmap(QStringLiteral(":/resources/images/arrow_left.png")));
  } else {
    painter.fillRect(rect(), QColor(100, 100, 100, int(m_fader * 80)));
  }
}
