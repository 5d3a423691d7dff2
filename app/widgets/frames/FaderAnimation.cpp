/*
 * Animates the "fader" property; as the target's child, a running animation is deleted along with
 * it.
 */
#include "widgets/frames/FaderAnimation.h"

#include <QPropertyAnimation>

void startFade(QObject* target, float to, int durationMs) {
  auto* animation = new QPropertyAnimation(target, "fader", target);
  animation->setDuration(durationMs);
  animation->setEndValue(to);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}
