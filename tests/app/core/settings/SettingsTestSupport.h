// A fresh settings store on a temporary application folder for each test.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include "gtest/gtest.h"

namespace settingstest {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  QString globalPath() const;
  // Replaces config.ini with the given text.
  void writeGlobal(const QByteArray& text) const;
  QByteArray readGlobal() const;
  QTemporaryDir m_dir;
};

}  // namespace settingstest
