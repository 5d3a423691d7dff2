// Where the spare bars and their panels go: a point of the host (or of the
// bar) expressed in the coordinates the widget moves in, its parent's, or
// the screen's for a window.
#pragma once

#include <QPoint>

class QWidget;

QPoint placementOf(const QWidget* widget, const QWidget* reference, QPoint point);
