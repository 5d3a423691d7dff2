// The device tree frame every device-tree panel shows: a filter line above a
// CDeviceTreeView over the model manager's model that the page's usage picks
// (TreeUsage: 0 live view, 1 remote and 2 local playback search, 3 alarm
// setting, 7 tour editor, 8 device configuration, 9 record-plan selection,
// 10 record-plan list). It turns clicks and double clicks into the signals the
// hosting page acts on, runs the operations (DeviceOperation.h) of its context
// menu and double clicks, asks before a device is removed, opens a device's
// remote configuration, sorts a group, renames devices and groups in place
// (live view only) and hides devices that do not match the filter.
//
// The frame never plays, reboots or talks itself: it emits, and the page
// does the work. It calls the facade only to read device, group and user
// records, to remove a device and to write device and group names. A device's
// web page is opened through the desktop (never waited for), behind a seam
// that tests replace. GUI thread only.
#pragma once

#include <QFrame>
#include <QModelIndex>
#include <QString>
#include <functional>

#include "DeviceOperation.h"

class CDeviceTreeView;
class FilterWidget;
class QAction;
class QStandardItem;
class QStandardItemModel;
class QUrl;

class CDeviceTree : public QFrame {
  Q_OBJECT

 public:
  // Opens a URL outside the program; true when handed over.
  using UrlOpener = std::function<bool(const QUrl&)>;

  CDeviceTree(QWidget* parent, int treeUsage);

  // The model a usage shows: 10 the record-plan list, 9 the record-plan
  // tree, 0/3/7/8 the live tree, any other the check tree.
  static int modelTypeFor(int usage);
  // Replaces how web pages are opened (QDesktopServices by default); an empty
  // function restores the default.
  static void setUrlOpener(UrlOpener opener);
  // Whether the network diagnosis tool exists ("Net Detect" is offered only
  // then): a library registered it with the page registry.
  static bool netDetectOffered();
  // Whether the configuration tool exists ("Remote Config" on the program's
  // own devices is offered only then, and opens it with the device).
  static bool configOffered();

  int usage() const { return m_usage; }
  CDeviceTreeView* view() const { return m_view; }
  QStandardItemModel* shownModel() const;
  QModelIndex currentItemIndex() const { return m_currentIndex; }

  void selectDevice(int deviceId);
  // Makes an item current without a click signal (usage 10: the list's first row).
  void selectItem(QStandardItem* item);

 signals:
  void realPlay(int deviceId, int channel, int stream, int source);
  void stopRealPlay(int deviceId, int channel);
  void playDevice(int deviceId, int stream);
  void stopDevice(int deviceId);
  void rebootDevice(int deviceId);
  void resetConfig(int deviceId);
  void synDeviceTime(int deviceId);
  void devAlarmOut(int deviceId, int channel);
  void syncDeviceTimeByGroup(int groupId);
  void removeGroup(int groupId);
  void talk(int deviceId, int channel);
  void config(int deviceId);
  void editChannelName(int deviceId, int channel);
  void loginDevice(int deviceId);
  void logoutDevice(int deviceId);
  void netDetect(int deviceId);
  void channelClicked(int deviceId, int channel);
  void dragStart(int deviceId, int channel, int usage);
  void autoRealPlayByGroup(int groupId, int stream);
  // Declared for the panel to relay; nothing emits it.
  void addDeviceToRecordPlan(int deviceId, int channel, QString name);

 public slots:
  void onCommand(QAction* action);
  void onDeviceOperation(int nType, int id, int channel, int emSource);
  void onDoubleClicked(const QModelIndex& index);
  void onLeftClicked(const QModelIndex& index);
  void onRightClicked(const QModelIndex& index);
  void onCheckChanged(const QModelIndex& index);
  void onFliterChanged(const QString& text);
  void FliterChanged(QStandardItem* pItem, const QString& strText);
  void onEdit();
  void onEditDevName();
  void onTreeDataEdit(QStandardItem* item);
  void onOrderChanged(Qt::SortOrder order);
  void removeDevice(int lDeviceID);

 private:
  void applyFilter(QStandardItem* device, const QString& text);
  void openRemoteConfig(int deviceId);
  void finishDeviceRename(QStandardItem* item);
  void finishGroupRename(QStandardItem* item);
  void restoreGroupText(QStandardItem* item, const QString& name);
  void openEditor();

  QModelIndex m_currentIndex;
  FilterWidget* m_filter;
  CDeviceTreeView* m_view;
  int m_usage;
  int m_editingGroup = -1;
  int m_renamingDevice = -1;
  bool m_groupEditing = false;
  bool m_deviceRenaming = false;
  QString m_savedGroupName;
};
