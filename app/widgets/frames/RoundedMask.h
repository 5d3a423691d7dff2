// Cuts a widget to a rounded rectangle over its full size, so its corners are
// transparent (a window mask: the window system shows nothing outside it).
#pragma once

class QWidget;

void applyRoundedMask(QWidget& widget, int radius);
