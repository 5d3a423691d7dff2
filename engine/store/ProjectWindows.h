// The window rows that tour projects and view projects share: 64 rows per
// project (WndNo 0 to 63) with device, channel, stream and whether the
// window shows anything.
#pragma once

#include <QVariantList>

#include "KelmRecords.h"

class ProjectWindows {
 public:
  // Columns of a window row, in the order values() gives and apply() reads.
  static constexpr const char* kColumns = "WndNo,DeviceID,Channel,Stream,isValid";
  static constexpr int kColumnCount = 5;

  static QVariantList values(int window, const ProjectWindow& w);
  // Sets the window a row names (its kColumns from column `first` on). False,
  // and nothing written, when the row names a window outside 0 to 63.
  static bool apply(ProjectWindow (&windows)[KELM_PROJECT_WINDOWS], const QVariantList& row, int first);
};
