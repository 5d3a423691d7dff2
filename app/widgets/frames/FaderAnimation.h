// Starts a property animation of a widget's "fader" property from its current
// value to target over the given time; the animation deletes itself when it
// stops, so a later fade may overlap an earlier one. GUI thread only.
#pragma once

class QObject;

void startFade(QObject* target, float to, int durationMs);
