/*
 * Hands drops to the base view, which forwards them to its scene.
 */
#include "tvwall/QTVWall.h"

QTVWall::QTVWall(QWidget* parent) : QGraphicsView(parent) {}

void QTVWall::dropEvent(QDropEvent* event) { QGraphicsView::dropEvent(event); }
