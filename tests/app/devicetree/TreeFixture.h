// The device tree's widgets over the real model manager and facade, on the
// fake engine table: a test adds groups and devices as the engine reports
// them (the facade's signals) and drives the widgets as an operator does.
// The few engine answers these widgets depend on (the logged-in user,
// renames, adds, group records) come from TreeEngine, which a test scripts.
#pragma once

#include <QPoint>
#include <QString>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "FakeEngine.h"
#include "WidgetTestSupport.h"

class QAbstractItemView;
class QMenu;
class QStandardItem;
class QStandardItemModel;
class QWidget;

namespace treetest {

struct TreeEngine {
  int accountType = 0;                // 0 local, 1 cloud
  std::map<int, std::string> groups;  // id -> name
  int editDeviceResult = 1;
  int editGroupResult = 1;
  std::deque<int> addResults;  // answers of the next adds by address, in order
  int vendorCap = 3;
};

TreeEngine& treeEngine();

class TreeTest : public widgettest::WidgetTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A group as the engine reports it (group 0 is the default group).
  void addGroup(int id, const std::string& name);
  // A device in the engine's store, reported added: deviceType 2 is a camera.
  void addDevice(int id, int group, int analog, int digital, int deviceType, int vendor = 0,
                 int loginType = 0, const char* address = "127.0.0.1");
  // The device logged in (as the facade reports it).
  void connectDevice(int id);
  void disconnectDevice(int id, int status = 0);

  QStandardItemModel* model(int type) const;
  // The item of a device (or, with channel >= 0, of its channel) in a tree.
  QStandardItem* item(int type, int deviceId, int channel = -1) const;
  QStandardItem* groupItem(int type, int groupId) const;

  // Presses and releases in a view's viewport at a position.
  static void click(QAbstractItemView* view, QPoint at, Qt::MouseButton button = Qt::LeftButton);
  static void doubleClick(QAbstractItemView* view, QPoint at);
  static QPoint centreOf(QAbstractItemView* view, QStandardItem* item);
  // The texts of a menu's actions, checked ones with a trailing "*".
  static QStringList menuTexts(const QMenu* menu);
  // Clicks a menu's entry by its text, as the operator does (the menu closes
  // before the entry runs).
  static void chooseEntry(QMenu* menu, const QString& text);
  // Runs act on the context menu when it opens (from a right click) and
  // closes it afterwards unless act triggered an entry.
  static void whenMenu(std::function<void(QMenu*)> act);
};

}  // namespace treetest
