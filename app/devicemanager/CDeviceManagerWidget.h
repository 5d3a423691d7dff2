// Function page 6, the device manager: above, the devices that answered the
// last LAN search and are not added yet (model 6 of CModelManager); below,
// every device of the client (model 7) with its row widgets. The page starts
// the three LAN searches on the program's search thread, adds ticked or
// double-clicked answers (a device still on its factory account gets its own
// account first), adds by hand, renames in place, removes, makes groups,
// exports and imports the device list and changes searched devices'
// addresses singly, in place or in batches.
//
//   buttons --> facade calls (add, remove, edit) --> facade signals -->
//   CModelManager (rows, counters) --> rowsInserted / counter signals --> here
//   search thread --searchStateChanged (queued)--> search button and table
//
// Threads: GUI thread only; the search runs on CSearchDeviceThread and
// reaches the page only through queued signals and the models; removals run
// on the facade's removal worker and answer through deviceRemoveFinished.
// Ownership: the page owns its dialogs (the batch dialog too, which has no
// parent so it stays a window of its own) and its row widgets.
#pragma once

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>

#include "widgets/frames/CDropWidget.h"

class CAddGroupDlg;
class CBatchModifyIP;
class DeviceManagerTools;
class CChoiceGroupdlg;
class CDeviceEditDlg;
class CInitUserInfoDlg;
class CItemCBGroupDelegate;
class CItemDeviceNameDelegate;
class CItemModifyIPDelegate;
class CLoadingTableView;
class CModifyDeviceIP;
class CSearchDeviceThread;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QModelIndex;
class QStandardItem;
class QStandardItemModel;
class QToolButton;
class RowsOnScreen;

class CDeviceManagerWidget : public CDropWidget {
  Q_OBJECT

 public:
  // Search modes the three search buttons pass on.
  static constexpr int kSearchIpv4 = 0;
  static constexpr int kSearchIpv6 = 1;
  static constexpr int kSearchOnvif = 2;

  // search: the LAN search thread to use (null: the program's shared one).
  explicit CDeviceManagerWidget(QWidget* parent = nullptr, CSearchDeviceThread* search = nullptr);
  ~CDeviceManagerWidget() override;

  CDeviceEditDlg* editDialog() const { return m_editDlg; }
  CInitUserInfoDlg* initDialog() const { return m_initDlg; }
  CChoiceGroupdlg* choiceGroupDialog() const { return m_choiceGroup; }
  CModifyDeviceIP* modifyIpDialog() const { return m_modifyIp; }
  CBatchModifyIP* batchModifyDialog() const { return m_batchModify.get(); }
  DeviceManagerTools* tools() const { return m_tools; }
  CItemModifyIPDelegate* ipDelegate() const { return m_ipDelegate; }
  CLoadingTableView* searchedTable() const { return m_searchedTable; }
  CLoadingTableView* addedTable() const { return m_addedTable; }
  int currentGroup() const { return m_groupId; }
  // The widget of an added-device row's cell (password, status, operations),
  // made now if the row has not been on screen yet; null for other cells.
  QWidget* rowCell(int row, int column);

  // The text shown when the engine refuses a device for its device limit.
  static QString deviceLimitText();
  // The text of an add refusal: the device limit has its own.
  static QString addErrorText(int result);

 public slots:
  void onSearchDevice();
  void onIPV6Search();
  void onOnvifSearch();
  void onSearchDeviceEnded() {}
  void onAddSearchedDevice();
  void onDoubleClickedSearchedDevicesTable(const QModelIndex& index);
  void onAddManual();
  void onAddCloud() { onAddManual(); }
  // Starts the removal of every ticked row not being removed yet, after one
  // question; each answer comes to onDeviceRemoveFinished.
  void onRemoveDevice();
  void onDeviceRemoveFinished(int id, int result);
  void onAddGroup();
  void onUpdataGroupInfo(long id) { m_groupId = int(id); }
  void onBackupDevice();
  void onImportDevice();
  void onModifySearchDevIP();
  void onBatchModifySearchDevIP();
  void onUpdateModifyResult(int row);
  void onIPSaved(const QString& key, const QString& ip, int port, const QString& submask,
                 const QString& gateway);
  void onEnableAutoModDeviceIP(int state);
  void onEnableSearchShowAddedDevices(int state);
  void onUpdateAllDevicesNum();
  void onDeviceRowAdded(const QModelIndex& parent, int first, int last);
  void onSelectAllExistDevices(int state);
  void onSelectAllSearchDevices(int state);
  void onClickedExistingDevicesTable(const QModelIndex& index);
  void onClickedsearchedDevicesTable(const QModelIndex& index);
  void onDeviceInfo(int id);
  void onUpdateDevicePswdStatusInfo(int id);
  void onUpdateOemDeviceStatusInfo(int id);
  void onRemoveDeviceGroupBtn(int id);
  void onCloseEditDeviceName(QWidget* editor, QAbstractItemDelegate::EndEditHint hint);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildForm();
  void setUpSearchedTable();
  void setUpAddedTable();
  void connectSignals();
  void startSearch(int mode);
  // Adds one search answer (factory account first); true when added and its
  // row removed.
  bool addSearchedRow(int row);
  // Makes a row's widgets unless it has them, showing its current state.
  void buildRowWidgets(int row);
  void restoreDeviceName(int deviceId, const QString& name);
  QStandardItem* searchedFirst(int row) const;
  // The searched row whose LAN key is key, or -1 (rows move when sorted).
  int searchedRowOf(const QString& key) const;
  void showAddressChange(int row, const QString& ip, int port, const QString& mask, const QString& gateway);
  void layoutColumns();
  static QToolButton* rowButton(const QString& objectName, int size);

  QStandardItemModel* m_searchModel = nullptr;
  QStandardItemModel* m_addedModel = nullptr;
  CSearchDeviceThread* m_search = nullptr;

  QLabel* m_onlineDevicesNum = nullptr;
  QLabel* m_allDevicesNum = nullptr;
  QLabel* m_onlineNum = nullptr;
  CLoadingTableView* m_searchedTable = nullptr;
  CLoadingTableView* m_addedTable = nullptr;
  QToolButton* m_searchBtn = nullptr;
  QToolButton* m_ipv6Btn = nullptr;
  QToolButton* m_onvifBtn = nullptr;
  QToolButton* m_addBtn = nullptr;
  QToolButton* m_modifyIpBtn = nullptr;
  QToolButton* m_batchModifyBtn = nullptr;
  QToolButton* m_addManualBtn = nullptr;
  QToolButton* m_addGroupBtn = nullptr;
  QToolButton* m_removeBtn = nullptr;
  QToolButton* m_backupBtn = nullptr;
  QToolButton* m_importBtn = nullptr;
  QCheckBox* m_showAdded = nullptr;
  QCheckBox* m_autoModIp = nullptr;
  QCheckBox* m_selectAllSearched = nullptr;
  QCheckBox* m_selectAllAdded = nullptr;
  // Devices whose removal this page started and that have not answered.
  QSet<int> m_removing;

  QButtonGroup* m_editButtons = nullptr;
  QButtonGroup* m_pswButtons = nullptr;
  QButtonGroup* m_diskButtons = nullptr;
  QButtonGroup* m_recordButtons = nullptr;

  CDeviceEditDlg* m_editDlg = nullptr;
  CInitUserInfoDlg* m_initDlg = nullptr;
  CChoiceGroupdlg* m_choiceGroup = nullptr;
  CModifyDeviceIP* m_modifyIp = nullptr;
  std::unique_ptr<CBatchModifyIP> m_batchModify;
  DeviceManagerTools* m_tools = nullptr;
  CItemCBGroupDelegate* m_groupDelegate = nullptr;
  CItemModifyIPDelegate* m_ipDelegate = nullptr;
  CItemDeviceNameDelegate* m_nameDelegate = nullptr;
  std::unique_ptr<RowsOnScreen> m_rowsOnScreen;
  // Devices added while the page was open get the smaller edit button.
  QSet<int> m_lateEditIds;
  bool m_cloudAccount = false;
  int m_groupId = 0;
};
