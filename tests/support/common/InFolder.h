// Running a test in a folder of its own, where a relative path would land.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

namespace kelmtest {

// Makes folder the current one for its lifetime and goes back afterwards.
class InFolder {
 public:
  explicit InFolder(const QString& folder) : m_before(QDir::currentPath()) {
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QDir::setCurrent(folder));
  }
  ~InFolder() { QDir::setCurrent(m_before); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  QString m_before;
};

}  // namespace kelmtest
