// The volumes the program offers for recording and their free space: one
// source for the first-run guide, the basic settings, the local record
// settings and the record plan's drives, so they all agree on the roots
// (each ends with "/", so root + "Records/..." concatenates).
// The program uses MountedVolumes; tests install a source of their own.
// Threads: GUI thread; every call is synchronous.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class DriveSource {
 public:
  virtual ~DriveSource() = default;
  // Record roots in the system's order, each ending with "/".
  virtual QStringList recordRoots() const = 0;
  // The volume's free bytes (all of them, not only the caller's share) in
  // whole GiB, or -1 when the query fails.
  virtual int64_t freeGiB(const QString& root) const = 0;
  // The volume's size in whole GiB, or -1 when the query fails (or the
  // source cannot tell).
  virtual int64_t totalGiB(const QString& /*root*/) const { return -1; }

  // The program's source: the one installed, else the mounted volumes with
  // the data root as the fallback folder.
  static std::shared_ptr<DriveSource> current();
  // Replaces the program's source; null goes back to the mounted volumes.
  static void install(std::shared_ptr<DriveSource> source);
};
