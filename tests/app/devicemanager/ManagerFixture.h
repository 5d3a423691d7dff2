// The device manager page and its dialogs over the real model manager and
// facade, on the fake engine table: a test scripts what the engine answers
// (adds, removes, renames, groups, the LAN cache, address changes, device
// JSON writes) through ManagerEngine and drives the widgets by object name.
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FakeEngine.h"
#include "WidgetTestSupport.h"

class QAbstractButton;
class QWidget;

namespace managertest {

struct ManagerEngine {
  int accountType = 0;                // 0 local, 1 cloud
  std::map<int, std::string> groups;  // id -> name
  int vendorCap = 3;
  std::deque<int> addResults;        // answers of the next device adds, in order
  std::map<int, int> removeResults;  // device id -> answer (default 1)
  int editDeviceResult = 1;
  int addGroupResult = 0;                              // 0: the next free id
  std::map<std::string, Kelm_LanDeviceInfo> lanCache;  // LAN key -> record
  struct AddressChange {
    int id;
    int flag;
    LanAddressConfig request;
  };
  std::vector<AddressChange> addressChanges;
  int withoutLoginResult = 1;
  // Run by ModifyIPWithoutLogin before it answers, on the calling thread: a
  // test holds the change there (the engine waiting for the device).
  std::function<void()> duringWithoutLogin;
  struct JsonWrite {
    int device;
    int type;
    int size;
    std::string address;
    int port;
    std::string command;
    std::string text;
    const void* record = nullptr;
  };
  std::vector<JsonWrite> jsonWrites;
  // Configuration reads: the record the engine would fill before answering.
  struct ConfigRead {
    int device;
    int channel;
    int type;
    int size;
    void* record;
    std::string command;  // of a JSON command block (type 372)
  };
  std::vector<ConfigRead> configReads;
  int upgradeResult = 1;  // answer of a batch upgrade's start
  int nextDeviceId = 100;
};

ManagerEngine& managerEngine();

class ManagerTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A group as the engine reports it (group 0 is the default group).
  void addGroup(int id, const std::string& name);
  // A device in the engine's store, reported added.
  Kelm_DeviceInfo addDevice(int id, const char* name, const char* address = "127.0.0.1", int vendor = 0,
                            int loginType = 0, const char* password = "");
  // A LAN search answer as the engine reports it, and in the LAN cache.
  static void found(const char* address, const char* serial, const char* mac, int vendor = 0,
                    const char* randomUser = "", const char* randomPassword = "", int port = 34567);

  // A tool button by its form name (accessible name) under a widget.
  static QAbstractButton* button(QWidget* under, const QString& formName);
  // The last notice shown.
  static QString lastNotice();
  static std::vector<std::string> calls(const std::string& prefix);
  static void settle();

  QString m_dataDir;
};

}  // namespace managertest
