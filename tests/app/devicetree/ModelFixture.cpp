/*
 * Sets up the facade and the model manager on a fake engine for each test, and supplies helpers
 * that change the engine's store and then emit the matching facade signal. The store is written
 * before the signal, so a slot that reads the engine finds the new state. The helpers hold the
 * store's mutex only around their own access and release it before emitting.
 */
#include "ModelFixture.h"

#include <QCoreApplication>
#include <cstring>

#include "core/services/CGlobalData.h"
#include "widgets/Skin.h"

namespace devicetreetest {

using facadetest::fakeEngine;

void ModelTest::SetUp() {
  WidgetTest::SetUp();
  fakeEngine().reset();
  FacadeServices services;
  services.engine = facadetest::fakeEngineApi();
  // The services go in before the first Instance() call, so both singletons start on the fake
  // engine.
  CGlobalLogic::installServices(services);
  m_manager = CModelManager::Instance();
  m_logic = CGlobalLogic::Instance();
}

void ModelTest::TearDown() {
  // The manager goes before the facade whose signals it handles.
  CModelManager::UnInstance();
  CGlobalLogic::UnInstance();
  CGlobalData::UnInstance();
  WidgetTest::TearDown();
}

void ModelTest::addGroup(int id, int parent, const char* name) {
  {
    std::lock_guard lock(fakeEngine().mutex);
    // Indexing alone creates the entry: a known group with no devices yet.
    fakeEngine().groupDevices[id];
  }
  Kelm_DeviceGroupInfo group = Kelm_DefaultDeviceGroupInfo();
  group.ID = id;
  group.ParentID = parent;
  std::snprintf(group.Name, sizeof group.Name, "%s",
                name ? name : QStringLiteral("group%1").arg(id).toUtf8().constData());
  emit m_logic->groupAdded(group);
}

Kelm_DeviceInfo ModelTest::addDevice(int id, int group, int analog, int digital, int deviceType, int vendor) {
  fakeEngine().addDevice(id, group, analog, digital, deviceType);
  {
    std::lock_guard lock(fakeEngine().mutex);
    // Set before stored() takes its copy, so the announced record carries the vendor.
    fakeEngine().devices[id].Vendor = vendor;
  }
  const Kelm_DeviceInfo record = stored(id);
  emit m_logic->deviceAdded(record);
  return record;
}

void ModelTest::setOnline(int id, bool online) {
  std::lock_guard lock(fakeEngine().mutex);
  fakeEngine().devices[id].LoginResult = online ? 1 : 0;
}

void ModelTest::connectDevice(int id) {
  setOnline(id, true);
  emit m_logic->deviceConnected(id);
}

void ModelTest::disconnectDevice(int id, int status) {
  setOnline(id, false);
  emit m_logic->deviceDisconected(id, status);
}

Kelm_DeviceInfo ModelTest::stored(int id) {
  std::lock_guard lock(fakeEngine().mutex);
  return fakeEngine().devices[id];
}

QStandardItem* ModelTest::deviceItem(int type, int id) const {
  int group = 0;
  {
    std::lock_guard lock(fakeEngine().mutex);
    group = fakeEngine().devices[id].GroupID;
  }
  return m_manager->findDeviceItem(type, id, group);
}

int ModelTest::channelRows(int type, int id) const {
  QStandardItem* item = deviceItem(type, id);
  return item ? item->rowCount() : -1;
}

void ModelTest::settle() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace devicetreetest
