// Snapshots of live windows, as periodic capture needs them. The facade
// implements it over the engine's snapshot folder and window capture.
// Threads: GUI thread only.
#pragma once

#include <QString>

class ICaptureControl {
 public:
  virtual ~ICaptureControl() = default;
  // The engine's snapshot folder.
  virtual QString snapshotFolder() = 0;
  // Captures the window's picture into the file; false on failure.
  virtual bool captureWindow(int window, const QString& file) = 0;
};
