// Painting helpers for custom-drawn buttons: an icon with a soft drop shadow
// (the blurred, tinted result is kept in Qt's pixmap cache per icon, mode and
// height, so later paints are one lookup and one draw) and the point size of
// panel button text. GUI thread only (the pixmap cache is).
#pragma once

#include <QColor>
#include <QIcon>
#include <QPoint>
#include <QRect>

class QPainter;

// Paints icon centred in rect with a blurred shadow of radius r in colour,
// shifted by offset; mode QIcon::Disabled draws it in grey. The first painting
// of an icon at a mode and height fixes the cached picture (colour and offset
// are not part of the cache key).
void paintShadowedIcon(const QIcon& icon, const QRect& rect, QPainter* painter, QIcon::Mode mode, int radius,
                       const QColor& colour, const QPoint& offset);

// The point size of the text of panel buttons.
double panelFontPointSize();
