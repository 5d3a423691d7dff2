// Placing top-level windows on the screen that holds them. A floating window
// of the program (a notice, a pop-up) is placed over the program's own
// windows and kept on the screen: left to itself it would open wherever the
// window system puts a new window, the screen's corner without a window
// manager. GUI thread only.
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;
class QScreen;

// The screen that holds the widget's window, or the primary screen.
QScreen* screenOf(const QWidget& widget);

// Moves a top-level widget so that it is centred on the screen that holds it:
// with (X, Y, W, H) the screen's geometry and w x h the widget's size, to
// (X + (W - w) / 2, Y + (H - h) / 2).
void centreOnScreen(QWidget& widget);

// The program's window that a notice belongs over: the active window, else
// the first visible ordinary top-level window (no tool window, pop-up or
// splash screen); never `except`. Null when none shows.
QWidget* programWindow(const QWidget* except = nullptr);
// The top-left corner that centres a window of `size` over `anchor`'s
// window (over the primary screen without one), kept on the screen.
QPoint centredOver(const QWidget* anchor, QSize size);
// `topLeft` moved as little as needed for a window of `size` to lie within
// the available area of the screen that holds `topLeft` (the primary screen
// when none does).
QPoint keptOnScreen(QPoint topLeft, QSize size);
