// Placing top-level windows on the screen that holds them.
#pragma once

class QWidget;
class QScreen;

// The screen that holds the widget's window, or the primary screen.
QScreen* screenOf(const QWidget& widget);

// Moves a top-level widget so that it is centred on the screen that holds it:
// with (X, Y, W, H) the screen's geometry and w x h the widget's size, to
// (X + (W - w) / 2, Y + (H - h) / 2).
void centreOnScreen(QWidget& widget);
