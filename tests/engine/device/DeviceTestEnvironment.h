// Every device test runs with its own data root (config.ini, device log) and
// releases the device-SDK connection afterwards, so each test starts from a
// fresh SDK set-up.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes config.ini in the data root (before the connection is created).
  void writeConfig(const QString& text);
  QString dataRoot() const { return m_root->path(); }
  QString readDeviceLog() const;

 private:
  std::unique_ptr<QTemporaryDir> m_root;
};
