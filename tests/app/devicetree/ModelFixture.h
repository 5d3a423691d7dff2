// The model manager over the facade on the fake engine: devices and groups
// are put into the fake engine's store and announced with the facade's own
// signals, as the engine's events would announce them.
#pragma once

#include <QStandardItem>
#include <QStandardItemModel>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "FakeEngine.h"
#include "TreeIcons.h"
#include "WidgetTestSupport.h"

namespace devicetreetest {

class ModelTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A group in the engine's store, announced.
  void addGroup(int id, int parent = 0, const char* name = nullptr);
  // A device in the engine's store (device type 1: a recorder), announced.
  Kelm_DeviceInfo addDevice(int id, int group, int analog, int digital, int deviceType = 1, int vendor = 0);
  // Marks the device logged in (or not) in the store.
  void setOnline(int id, bool online);
  void connectDevice(int id);
  void disconnectDevice(int id, int status);
  Kelm_DeviceInfo stored(int id);

  QStandardItemModel* model(int type) const { return m_manager->model(type); }
  QStandardItem* deviceItem(int type, int id) const;
  // Child rows of the device item in a tree; -1 when the tree has no item.
  int channelRows(int type, int id) const;
  // Lets queued calls run.
  static void settle();

  CModelManager* m_manager = nullptr;
  CGlobalLogic* m_logic = nullptr;
};

}  // namespace devicetreetest
