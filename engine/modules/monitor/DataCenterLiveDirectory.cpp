#include "modules/monitor/DataCenterLiveDirectory.h"

#include "core/CClientCore.h"
#include "kelmconf/KelmPaths.h"
#include "store/CDataCenter.h"
#include "store/DeviceFields.h"

DataCenterLiveDirectory& DataCenterLiveDirectory::instance() {
  static DataCenterLiveDirectory directory;
  return directory;
}

bool DataCenterLiveDirectory::device(int32_t deviceId, Kelm_DeviceInfo* out) const {
  CDataCenter* dc = CDataCenter::current();
  return dc && dc->deviceInfo(deviceId, out);
}

int DataCenterLiveDirectory::loginState(int32_t deviceId) const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->states().loginState(deviceId) : kNotLoggedIn;
}

bool DataCenterLiveDirectory::setSubLoginHandle(int32_t deviceId, int which, int32_t handle) {
  CDataCenter* dc = CDataCenter::current();
  Kelm_DeviceInfo values{};
  if (!dc || !dc->deviceInfo(deviceId, &values)) return false;
  (which == 2 ? values.SubLoginHandle2 : values.SubLoginHandle1) = handle;
  return dc->setDeviceFields(deviceId, values, DeviceField::kSubLoginHandles);
}

int DataCenterLiveDirectory::clientType() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->clientType() : 0;
}

int DataCenterLiveDirectory::fluencyLevel() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->folders().fluencyLevel() : FolderSettings::kDefaultFluency;
}

void DataCenterLiveDirectory::setFluencyLevel(int level) {
  if (CDataCenter* dc = CDataCenter::current()) dc->folders().setFluencyLevel(level);
}

void DataCenterLiveDirectory::setChannelOpenState(int32_t deviceId, int channel, int kind, int state,
                                                  int value) {
  CDataCenter* dc = CDataCenter::current();
  if (!dc) return;
  // The live-view facade reads the live windows' state under the plain
  // channel key; hidden windows keep theirs apart.
  QString key = DeviceStateTable::channelKey(deviceId, channel);
  if (kind != 0) key += QStringLiteral(":%1").arg(kind);
  dc->states().setChannelOpenState(key, state, value);
}

int DataCenterLiveDirectory::openGLState() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->openGLState() : kOpenGLUnknown;
}

void DataCenterLiveDirectory::setOpenGLState(int state) {
  if (CDataCenter* dc = CDataCenter::current()) dc->setOpenGLState(state);
}

QString DataCenterLiveDirectory::alarmRecordFolder() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->folders().folder(FolderSettings::Folder::AlarmRecord) : QString();
}

QString DataCenterLiveDirectory::settingsFolder() const {
  CDataCenter* dc = CDataCenter::current();
  return dc ? dc->settingsFolder() : KelmPaths::appDir();
}

void DataCenterLiveDirectory::appEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                                       int a8) {
  CClientCore::postAppEvent(event, a3, a4, a5, pointer, a7, a8);
}
