#include "ConfigFixture.h"

#include <QRandomGenerator>
#include <cstdio>

#include "CModelManager.h"
#include "FakeFacade.h"
#include "binding/RecordBytes.h"
#include "editors/ConfigCaptureFiles.h"
#include "framework/CConfigPageBase.h"
#include "widgets/messages/FancyMessageBox.h"

namespace configtest {

using facadetest::fakeEngine;

QByteArray randomBytes(int size, quint32 draw) {
  QRandomGenerator random(draw);
  QByteArray bytes(size, '\0');
  for (char& c : bytes) c = char(random.bounded(256));
  return bytes;
}

QByteArray wordRecord(int size, int offset, int value) {
  QByteArray bytes(size, '\x5a');
  RecordBytes::writeInt(bytes.data(), size, offset, 4, value);
  return bytes;
}

QByteArray linkageRecord(int size, int block, int enableAt) {
  // The linkage block's record and alarm-out delays.
  constexpr int kRecordDelay = 128;
  constexpr int kAlarmOutDelay = 648;
  QByteArray r(size, '\0');
  auto put = [&](int at, int width, int64_t value) {
    RecordBytes::writeInt(r.data(), size, at, width, value);
  };
  for (int i = 0; i < 6; ++i) put(i, 1, 1);
  put(8, 4, 2);
  put(12, 4, 2);
  put(16, 4, 2);
  put(enableAt, 1, 1);
  put(block + kRecordDelay, 4, 30);
  put(block + kAlarmOutDelay, 4, 60);
  return r;
}

void ConfigTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_dir.isValid());
  ConfigCaptureFiles::setFolder(m_dir.filePath(QStringLiteral("config-captures")));
  FacadeServices services;
  services.engine = engineApi();
  services.sounds = &m_sounds;
  services.settings = &m_settings;
  facadetest::startFakeFacade(m_dir.path(), services);
  m_logic = CGlobalLogic::Instance();
  {
    // Captures start, as a connected device's do.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().captureResult = true;
  }
  CModelManager::Instance();
  DeviceConfigContext::instance() = DeviceConfigContext();
  DeviceConfigContext::instance().capabilities = m_capabilities;
  m_router = new DeviceConfigRouter;
  m_router->setConfirm([](const QString&, const QString&) { return false; });
  DeviceConfigRouter::setCurrent(m_router);
  clearToast();
}

void ConfigTest::TearDown() {
  DeviceConfigRouter::setCurrent(nullptr);
  delete m_router;
  DeviceConfigContext::instance() = DeviceConfigContext();
  CModelManager::UnInstance();
  facadetest::stopFakeFacade();
  ConfigCaptureFiles::setFolder(QString());
  WidgetTest::TearDown();
}

void ConfigTest::addDevice(int id, int analog, int digital, int alarmInputs, int deviceType, int vendor) {
  fakeEngine().addDevice(id, 0, analog, digital, deviceType);
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().devices[id].Vendor = vendor;
  fakeEngine().devices[id].AlarmInputChan = alarmInputs;
  fakeEngine().devices[id].LoginResult = 1;
}

void ConfigTest::announce(int id) {
  if (!CModelManager::Instance()->findGroupItem(LiveDeviceTree, 0)) {
    Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
    group.ID = 0;
    std::snprintf(group.Name, sizeof group.Name, "Site");
    emit m_logic->groupAdded(group);
  }
  Kelm_DeviceInfo record{};
  {
    std::lock_guard lock(fakeEngine().mutex);
    record = fakeEngine().devices[id];
  }
  emit m_logic->deviceAdded(record);
  CModelManager::Instance()->onDeviceConnected(id);
}

void ConfigTest::bind(long device, int channel) {
  m_router->setBinding(device, channel);
  DeviceConfigContext& context = DeviceConfigContext::instance();
  context.deviceId = device;
  context.channel = channel;
  std::lock_guard lock(fakeEngine().mutex);
  const auto found = fakeEngine().devices.find(int(device));
  if (found == fakeEngine().devices.end()) return;
  context.analogChannels = found->second.AnalogChan;
  context.digitalChannels = found->second.DigitalChan;
  context.alarmInputs = found->second.AlarmInputChan;
  context.alarmOutputs = found->second.AlarmChan;
  context.deviceType = found->second.DeviceType;
}

QString ConfigTest::toast() { return FancyMessageBox::Instance()->text(); }
void ConfigTest::clearToast() { FancyMessageBox::Instance()->setText(QString()); }

QVector<std::pair<QString, bool>> ConfigTest::usableStates(QWidget* page) {
  QVector<std::pair<QString, bool>> states;
  for (QWidget* widget : page->findChildren<QWidget*>())
    states.append({widget->objectName() + QLatin1Char('/') + widget->property("formName").toString(),
                   widget->isEnabled()});
  return states;
}

void ConfigTest::showAndLoad(CConfigPageBase* page, int type, const QByteArray& record) {
  page->hide();
  page->show();
  answer(type, record);
}

}  // namespace configtest
