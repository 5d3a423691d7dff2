/*
 * Gives each test a settings store that is reset and pointed at the test's own temporary folder,
 * and resets it again afterwards. The helpers write and read config.ini there as raw bytes,
 * without going through the store.
 */
#include "SettingsTestSupport.h"

#include <QFile>

#include "core/settings/CMainIni.h"

namespace settingstest {

void SettingsTest::SetUp() {
  ASSERT_TRUE(m_dir.isValid());
  CMainIni::reset();
  CMainIni::setAppDir(m_dir.path());
}

void SettingsTest::TearDown() { CMainIni::reset(); }

QString SettingsTest::globalPath() const { return m_dir.filePath(QStringLiteral("config.ini")); }

void SettingsTest::writeGlobal(const QByteArray& text) const {
  QFile file(globalPath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

QByteArray SettingsTest::readGlobal() const {
  QFile file(globalPath());
  // A missing or unreadable file gives the same empty result as an empty one.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace settingstest
