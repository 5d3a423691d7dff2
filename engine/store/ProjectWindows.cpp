#include "store/ProjectWindows.h"

QVariantList ProjectWindows::values(int window, const ProjectWindow& w) {
  return {window, w.DeviceID, w.Channel, w.Stream, w.isValid ? 1 : 0};
}

bool ProjectWindows::apply(ProjectWindow (&windows)[KELM_PROJECT_WINDOWS], const QVariantList& row,
                           int first) {
  bool ok = false;
  const int window = row.value(first).toInt(&ok);
  // A row of another layout or a damaged file must not write past the record.
  if (!ok || window < 0 || window >= KELM_PROJECT_WINDOWS) return false;
  ProjectWindow& w = windows[window];
  w.DeviceID = row.value(first + 1).toInt();
  w.Channel = row.value(first + 2).toInt();
  w.Stream = row.value(first + 3).toInt();
  w.isValid = row.value(first + 4).toInt() != 0 ? 1 : 0;
  return true;
}
