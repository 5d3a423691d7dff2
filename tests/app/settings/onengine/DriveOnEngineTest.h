// The settings pages on the real engine with one record drive of the test's:
// a folder the pages offer as the only record root, with room enough for any
// reserve (the engine checks the real volume when it records).
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

#include "PageOnEngineTest.h"
#include "core/services/DriveSource.h"

namespace settingstest {

class OneDrive : public DriveSource {
 public:
  explicit OneDrive(QString root) : m_root(std::move(root)) {}
  QStringList recordRoots() const override { return {m_root}; }
  int64_t freeGiB(const QString&) const override { return 1000; }
  int64_t totalGiB(const QString&) const override { return 2000; }

 private:
  QString m_root;
};

// Bytes of every file under a folder.
inline qint64 bytesUnder(const QString& folder) {
  qint64 total = 0;
  QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) total += QFileInfo(files.next()).size();
  return total;
}

class DriveOnEngineTest : public pagetest::PageOnEngineTest {
 protected:
  void SetUp() override {
    PageOnEngineTest::SetUp();
    if (HasFatalFailure()) return;
    m_root = m_home.filePath("disk") + "/";
    ASSERT_TRUE(QDir().mkpath(m_root));
    DriveSource::install(std::make_shared<OneDrive>(m_root));
  }
  void TearDown() override {
    DriveSource::install(nullptr);
    PageOnEngineTest::TearDown();
  }

  QString m_root;
};

}  // namespace settingstest
