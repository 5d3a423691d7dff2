// One record drive of the test's: a folder the pages offer as the only
// record root, with room enough for any reserve (the engine checks the real
// volume when it records).
#pragma once

#include <QString>
#include <QStringList>
#include <utility>

#include "core/services/DriveSource.h"

class OneDrive : public DriveSource {
 public:
  explicit OneDrive(QString root) : m_root(std::move(root)) {}
  QStringList recordRoots() const override { return {m_root}; }
  int64_t freeGiB(const QString&) const override { return 1000; }
  int64_t totalGiB(const QString&) const override { return 2000; }

 private:
  QString m_root;
};
