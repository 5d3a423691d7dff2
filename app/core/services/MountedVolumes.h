// The program's drive source. It lists QStorageInfo's mounted volumes that
// are valid, ready, writable and of a real file system (no tmpfs, proc,
// overlay ...). The volume that holds the data folder is offered as the data
// folder itself, so its record folders lie under it; any other volume as its
// mount point, never "/". A root where the probe folder cannot be created is
// left out, and the data folder is offered when nothing else is left, so a
// user who may not write at any mount root still records in the folder the
// program owns.
// GUI thread; every call is synchronous.
#pragma once

#include "DriveSource.h"

class MountedVolumes : public DriveSource {
 public:
  // dataFolder: the program's data root, offered for its own volume and
  // when no mount root can be written to.
  explicit MountedVolumes(QString dataFolder);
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
