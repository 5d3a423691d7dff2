// The records of one TV-wall scheme: the decoders laid out on the 2000 x 1000
// wall. The scheme file manager owns every scheme, each scheme owns its
// windows; the scene edits them in place (GUI thread only).
#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <vector>

// One decoder on the wall. The rectangle's right and bottom are inclusive
// (QRect's own convention), in wall coordinates.
struct PreProgramWndInfo {
  int devId = -1;
  QRect rect;
  QString name;
};

struct PreProgramInfo {
  int id = 0;
  // The scheme shown last; the next start shows it again.
  bool used = false;
  QString name;
  // In the order the decoders were added.
  std::vector<std::unique_ptr<PreProgramWndInfo>> windows;
};
