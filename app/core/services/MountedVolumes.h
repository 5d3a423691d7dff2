// The program's drive source. It lists QStorageInfo's mounted volumes that
// are valid, ready, writable and of a real file system (no tmpfs, proc,
// overlay ...), keeps those on which the probe folder can be created at the
// mount root, and falls back to the data folder when none is left, so a user
// who may not write at any mount root is still offered the folder the
// program owns.
// GUI thread; every call is synchronous.
#pragma once

#include "DriveSource.h"

class MountedVolumes : public DriveSource {
 public:
  // The folder offered when no mount root can be written to.
  explicit MountedVolumes(QString fallbackFolder);
  QStringList recordRoots() const override;
  int64_t freeGiB(const QString& root) const override;
  int64_t totalGiB(const QString& root) const override;

  // The folder created (and removed) to prove that a root is writable; a
  // root that already holds it is not offered.
  static constexpr const char* kProbeFolder = "quvatest/";
  // Whether a file-system type is one that records can live on.
  static bool isRecordFileSystem(const QByteArray& type);
  // Creates and removes root + kProbeFolder; true when both worked.
  static bool probeWritable(const QString& root);

 private:
  QString m_fallback;
};
