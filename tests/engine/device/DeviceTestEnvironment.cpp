#include "DeviceTestEnvironment.h"

#include <QFile>

#include "device/ISocketInterFace.h"
#include "device/connection/CJorixConnect.h"
#include "device/connection/DeviceLogFile.h"

void DeviceTest::SetUp() {
  m_root = std::make_unique<QTemporaryDir>();
  ASSERT_TRUE(m_root->isValid());
  qputenv("NORVDESK_HOME", m_root->path().toUtf8());
}

void DeviceTest::TearDown() {
  ReleaseSocketInterFace(0, 0);
  CJorixConnect::setHostResolver(nullptr);
  qunsetenv("NORVDESK_HOME");
  m_root.reset();
}

void DeviceTest::writeConfig(const QString& text) {
  QFile f(m_root->path() + "/config.ini");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(text.toUtf8());
}

QString DeviceTest::readDeviceLog() const {
  QFile f(DeviceLogFile::path());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}
