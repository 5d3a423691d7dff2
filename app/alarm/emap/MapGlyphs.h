// The small pictures of the electronic map, drawn in code so that they
// scale with the screen and need no image files: the camera, alarm and map
// marks of the points, the close mark of a point in edit mode, the arrows
// and zoom marks of the view's control panel and the thumbnail's fold marks.
// GUI thread only (pixmaps).
#pragma once

#include <QIcon>
#include <QPixmap>

namespace MapGlyphs {
enum class Kind { Camera, Alarm, Map, Close, Up, Down, Left, Right, Larger, Smaller, Fold, Unfold };
// A 16 × 16 picture of the kind, drawn once and kept.
QPixmap pixmap(Kind kind);
QIcon icon(Kind kind);
}  // namespace MapGlyphs
