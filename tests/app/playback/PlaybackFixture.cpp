/*
 * Gives each playback test a fresh program: settings in a temporary folder, the facade on the fake
 * engine, and helpers that feed devices and ticks into it. Settings, engine and facade are shared
 * by the whole process, so SetUp resets them before it installs the services, and TearDown drops
 * the device models before the facade they listen to. Tests that need the device trees call
 * startModels, then reportDevice, then tick. What the engine was asked is read back through
 * takeCallsOf.
 */
#include "PlaybackFixture.h"

#include <QStandardItem>
#include <cstdio>
#include <cstring>

#include "core/facade/CGlobalLogic.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "widgets/messages/FancyMessageBox.h"

namespace playbacktest {

Kelm_RecordInfo record(int device, int channel, int type, int64_t start, int64_t end, const char* file,
                       int origin, int sizeKb) {
  Kelm_RecordInfo r{};
  r.DeviceID = device;
  r.Channel = channel;
  r.RecordType = type;
  r.StartTime = start;
  r.EndTime = end;
  r.Origin = origin;
  r.FileSize = sizeKb;
  // A name longer than the field is cut and still ends in a zero byte.
  std::snprintf(r.FileName, sizeof r.FileName, "%s", file);
  return r;
}

void PlaybackTest::SetUp() {
  WidgetTest::SetUp();
  ASSERT_TRUE(m_folder.isValid());
  CMainIni::reset();
  CMainIni::setAppDir(m_folder.path());
  CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 0);
  facadetest::fakeEngine().reset();
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  services.notice = &m_notice;
  services.runTime = &m_runTime;
  services.dataRoot = m_folder.path();
  // The services point at members of this fixture, so TearDown has to drop the facade while they
  // still exist.
  CGlobalLogic::installServices(services);
  CGlobalLogic::Instance();
  clearToast();
}

void PlaybackTest::TearDown() {
  if (CModelManager::current()) CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  CMainIni::reset();
  WidgetTest::TearDown();
}

void PlaybackTest::addDevice(int id, const char* name, int vendor, bool loggedIn) {
  facadetest::fakeEngine().addDevice(id, 1, 16, 0);
  std::lock_guard lock(facadetest::fakeEngine().mutex);
  Kelm_DeviceInfo& info = facadetest::fakeEngine().devices[id];
  std::snprintf(info.Name, sizeof info.Name, "%s", name);
  info.Vendor = vendor;
  info.LoginHandle = loggedIn ? 1 : 0;
}

void PlaybackTest::startModels() {
  CModelManager::Instance();
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = 0;
  emit CGlobalLogic::Instance()->groupAdded(group);
}

void PlaybackTest::reportDevice(int id, const char* name, bool loggedIn, int channels) {
  facadetest::fakeEngine().addDevice(id, 0, channels, 0, channels == 1 ? 2 : 1);
  Kelm_DeviceInfo info;
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    Kelm_DeviceInfo& d = facadetest::fakeEngine().devices[id];
    std::snprintf(d.Name, sizeof d.Name, "%s", name);
    d.LoginHandle = loggedIn ? 1 : 0;
    info = d;
  }
  // Emitted from a copy after the lock is released: a slot that calls back into the engine would
  // otherwise wait for a mutex its own caller holds.
  emit CGlobalLogic::Instance()->deviceAdded(info);
}

void PlaybackTest::tick(int id, int channel, bool on) {
  CModelManager* models = CModelManager::Instance();
  QStandardItem* item = models->findChannelItem(CheckDeviceTree, id, channel, ChannelItem);
  // Without an item for the channel, the device's own item is ticked instead.
  if (!item) item = models->findDeviceItem(CheckDeviceTree, id, -1);
  // Ends only this helper; the calling test goes on with nothing ticked.
  ASSERT_NE(item, nullptr) << id << " " << channel;
  item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

std::vector<std::string> PlaybackTest::takeCallsOf(const std::string& prefix) {
  std::vector<std::string> found = facadetest::fakeEngine().callsOf(prefix);
  // Forgets the calls of other prefixes too, so an empty prefix simply clears the record before a
  // step.
  facadetest::fakeEngine().takeCalls();
  return found;
}

QString PlaybackTest::toastText() {
  FancyMessageBox* toast = FancyMessageBox::Instance();
  return toast ? toast->text() : QString();
}

void PlaybackTest::clearToast() {
  if (FancyMessageBox* toast = FancyMessageBox::Instance()) toast->setText(QString());
}

}  // namespace playbacktest
