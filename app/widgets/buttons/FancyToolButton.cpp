#include "widgets/buttons/FancyToolButton.h"

#include <QAction>
#include <QEvent>
#include <QPainter>

#include "widgets/StylePainting.h"
#include "widgets/frames/FaderAnimation.h"

namespace {
constexpr QSize kPreferredSize{64, 38};
constexpr QSize kMinimumSize{8, 8};
constexpr int kIconArea = 62;
constexpr int kGlowAlpha = 40;     // white at the glow's middle, times the fader
constexpr int kPressedAlpha = 50;  // black at the pressed look's middle
constexpr int kShadowRadius = 3;
const QColor kShadowColour(0, 0, 0, 130);
constexpr QPoint kShadowOffset{1, -2};
}  // namespace

FancyToolButton::FancyToolButton(QWidget* parent) : QToolButton(parent) {
  setAttribute(Qt::WA_Hover, true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void FancyToolButton::setFader(float value) {
  m_fader = value;
  update();
}

void FancyToolButton::setVisibleForced(bool visible) {
  m_visibilityForced = true;
  setVisible(visible);
}

void FancyToolButton::actionChanged() {
  if (m_visibilityForced) return;
  if (QAction* action = defaultAction()) setVisible(action->isVisible());
}

QSize FancyToolButton::sizeHint() const { return kPreferredSize.expandedTo(iconSize()); }

QSize FancyToolButton::minimumSizeHint() const { return kMinimumSize; }

bool FancyToolButton::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter: startFade(this, 1.0f, kFadeMs); return true;
    case QEvent::Leave: startFade(this, 0.0f, kFadeMs); return true;
    default: return QToolButton::event(event);
  }
}

void FancyToolButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = rect();
  if (m_fader > 0 && isEnabled() && !isDown() && !isChecked()) {
    QLinearGradient glow(area.topLeft(), area.bottomLeft());
    glow.setColorAt(0, Qt::transparent);
    glow.setColorAt(0.5, QColor(255, 255, 255, int(m_fader * kGlowAlpha)));
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(area, glow);
    painter.setPen(QPen(glow, 1.0));
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.drawLine(area.topRight(), area.bottomRight());
  } else if (isDown() || isChecked()) {
    QLinearGradient pressed(area.topLeft(), area.topRight());
    pressed.setColorAt(0, Qt::transparent);
    pressed.setColorAt(0.5, QColor(0, 0, 0, kPressedAlpha));
    pressed.setColorAt(1, Qt::transparent);
    painter.fillRect(area, pressed);
    painter.setPen(QPen(pressed, 1.0));
    for (int shift : {0, 0, 1, -1})
      painter.drawLine(area.topLeft() + QPoint(0, shift), area.bottomLeft() + QPoint(0, shift));
    for (int twice = 0; twice < 2; ++twice) painter.drawLine(area.topRight(), area.bottomRight());
  }
  QRect iconRect(0, 0, kIconArea, kIconArea);
  iconRect.moveCenter(area.center());
  paintShadowedIcon(icon(), iconRect, &painter, isEnabled() ? QIcon::Normal : QIcon::Disabled, kShadowRadius,
                    kShadowColour, kShadowOffset);
}
