#include "CDeviceManagerWidget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "CAddGroupDlg.h"
#include "CBatchModifyIP.h"
#include "CChoiceGroupdlg.h"
#include "CDeviceEditDlg.h"
#include "CGlobalLogic.h"
#include "CInitUserInfoDlg.h"
#include "CItemCBGroupDelegate.h"
#include "CItemModifyIPDelegate.h"
#include "CModifyDeviceIP.h"
#include "DeviceManagerLog.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "devicetree/CSearchDeviceThread.h"
#include "tools/DeviceManagerTools.h"
#include "widgets/editors/CItemDeviceNameDelegate.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CLoadingTableView.h"
#include "widgets/tables/ColumnWidths.h"
#include "widgets/tables/RowsOnScreen.h"

namespace {

// The engine's answer when it already holds its maximum of devices.
constexpr int kDeviceLimitResult = -100;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
// The password status column keeps its width when the window is resized.
constexpr int kPasswordColumn = 7;
constexpr int kPasswordColumnWidth = 100;
constexpr int kButtonRowSpacing = 20;
constexpr int kButtonRowMargin = 5;
constexpr int kRowHeight = 22;
constexpr int kCheckColumnWidth = 25;
constexpr int kSelectAllSize = 25;
constexpr int kSelectAllBox = 20;
// Login types the page passes for a searched device.
constexpr int kLoginIpv6 = 5;
constexpr int kLoginFromLan = -1;
// Device types the engine records for an ONVIF answer.
constexpr int kIpv6DeviceType = 0;
constexpr int kLanDeviceType = 2;
// Account kind of a cloud account.
constexpr int kCloudAccount = 1;

QCheckBox* selectAllBox(QWidget* table, QPoint at, QMargins margins) {
  auto* holder = new CItemOperationWidget(table);
  holder->move(at);
  holder->setFixedSize(kSelectAllSize, kSelectAllSize);
  holder->setContentsMargins(margins);
  auto* box = new QCheckBox(holder);
  box->setFixedSize(kSelectAllBox, kSelectAllBox);
  box->setToolTip(CDeviceManagerWidget::tr("Select All"));
  holder->addWidget(box);
  holder->show();
  return box;
}

void setUpTableLooks(CLoadingTableView* table) {
  table->setContextMenuPolicy(Qt::NoContextMenu);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->horizontalHeader()->setDefaultSectionSize(10);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  table->horizontalHeader()->setStretchLastSection(true);
  table->verticalHeader()->hide();
  table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  table->setSortingEnabled(false);
  table->horizontalHeader()->setSortIndicatorShown(true);
  table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table, [table](int section) {
    table->sortByColumn(section, table->horizontalHeader()->sortIndicatorOrder());
  });
}

}  // namespace

CDeviceManagerWidget::CDeviceManagerWidget(QWidget* parent, CSearchDeviceThread* search)
    : CDropWidget(parent), m_search(search ? search : CSearchDeviceThread::shared()) {
  setObjectName(QStringLiteral("MainWidget_CDeviceManagerWidget"));
  setAcceptDrops(true);
  setWindowTitle(tr("Device Manage"));
  CModelManager* models = CModelManager::Instance();
  m_searchModel = models->model(SearchDeviceList);
  m_addedModel = models->model(AddedDeviceList);

  m_editButtons = new QButtonGroup(this);
  m_pswButtons = new QButtonGroup(this);
  m_diskButtons = new QButtonGroup(this);
  m_recordButtons = new QButtonGroup(this);
  m_choiceGroup = new CChoiceGroupdlg(this);
  connect(m_choiceGroup, &CChoiceGroupdlg::choiceGroupInfo, this, &CDeviceManagerWidget::onUpdataGroupInfo);
  m_editDlg = new CDeviceEditDlg(this);
  m_initDlg = new CInitUserInfoDlg(this);
  m_tools = new DeviceManagerTools(this);

  buildForm();
  setUpSearchedTable();
  setUpAddedTable();

  Kelm_UserInfo user{};
  if (CGlobalLogic::Instance()->getLoginedUser(&user) > 0) m_cloudAccount = user.AccountType == kCloudAccount;
  m_addGroupBtn->setVisible(!m_cloudAccount);

  connectSignals();
  // A row's widgets are made when it comes on screen or is asked for: a
  // thousand rows of them made the page's first show slow.
  m_rowsOnScreen = std::make_unique<RowsOnScreen>(m_addedTable, [this](int row) { buildRowWidgets(row); });

  m_groupDelegate = new CItemCBGroupDelegate(this);
  m_ipDelegate = new CItemModifyIPDelegate(this);
  m_nameDelegate = new CItemDeviceNameDelegate(this);
  const int groupColumn = CGlobalLogic::Instance()->getVendorCap() > 1 ? 5 : 4;
  m_searchedTable->setItemDelegateForColumn(groupColumn, m_groupDelegate);
  m_searchedTable->setItemDelegateForColumn(3, m_ipDelegate);
  m_addedTable->setItemDelegateForColumn(1, m_nameDelegate);
  connect(m_ipDelegate, &CItemModifyIPDelegate::ipSaved, this, &CDeviceManagerWidget::onIPSaved);
  connect(m_nameDelegate, &QAbstractItemDelegate::closeEditor, this,
          &CDeviceManagerWidget::onCloseEditDeviceName);

  {
    const QSignalBlocker block(m_autoModIp);
    m_autoModIp->setChecked(CMainIni::autoModifyIp());
  }
  connect(m_autoModIp, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableAutoModDeviceIP);
  connect(m_showAdded, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onEnableSearchShowAddedDevices);
  connect(m_search, &CSearchDeviceThread::searchStateChanged, m_searchBtn, &QWidget::setDisabled);
  connect(m_search, &CSearchDeviceThread::searchStateChanged, m_searchedTable, &QWidget::setDisabled);
  onUpdateAllDevicesNum();
}

CDeviceManagerWidget::~CDeviceManagerWidget() {
  // A running search is waited for (bounded by its time-out), never killed.
  if (m_search && m_search->isRunning() && !m_search->join())
    qCWarning(lcDeviceManager) << "CDeviceManagerWidget: the LAN search outlived its time-out";
}

QToolButton* CDeviceManagerWidget::rowButton(const QString& objectName, int size) {
  auto* button = new QToolButton;
  button->setObjectName(objectName);
  button->setFixedSize(size, size);
  button->setIconSize(QSize(size, size));
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

void CDeviceManagerWidget::buildForm() {
  auto* grid = new QGridLayout(this);
  grid->setObjectName(QStringLiteral("gridLayout_5"));
  grid->setSpacing(10);
  grid->setContentsMargins(10, 10, 10, 10);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QToolButton(this);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setProperty("formName", QLatin1String(name));
    b->setAccessibleName(QLatin1String(name));
    b->setText(text);
    b->setFixedSize(kButtonWidth, kButtonHeight);
    return b;
  };
  auto* onlineRow = new QHBoxLayout;
  onlineRow->addWidget(label("labelOnlineDevices", tr("Online Devices:")));
  onlineRow->addWidget(m_onlineDevicesNum = label("labelOnlineDevicesNum", QStringLiteral("0")));
  onlineRow->addStretch();
  grid->addLayout(onlineRow, 0, 0);

  m_searchedTable = new CLoadingTableView(this, 0, true);
  grid->addWidget(m_searchedTable, 3, 0);

  // A row of buttons in the columns the form gives them, the rest stretched.
  struct RowButton {
    QToolButton** slot;
    const char* name;
    QString text;
    int column;
  };
  auto buttonRow = [&](const char* layoutName, int gridRow, int stretchColumn,
                       std::initializer_list<RowButton> buttons) {
    auto* row = new QGridLayout;
    row->setObjectName(QLatin1String(layoutName));
    row->setHorizontalSpacing(kButtonRowSpacing);
    row->setContentsMargins(kButtonRowMargin, kButtonRowMargin, kButtonRowMargin, kButtonRowMargin);
    for (const RowButton& b : buttons) row->addWidget(*b.slot = button(b.name, b.text), 0, b.column);
    row->setColumnStretch(stretchColumn, 1);
    grid->addLayout(row, gridRow, 0);
    return row;
  };
  buttonRow("gridLayout", 4, 10,
            {{&m_searchBtn, "ReSearchBtn", tr("IPV4 Search"), 2},
             {&m_ipv6Btn, "pushButtonipv6Search", tr("IPV6 Search"), 3},
             {&m_onvifBtn, "pushButtonOnvifSearch", tr("Onvif Search"), 4},
             {&m_addBtn, "AddBtn", tr("Add"), 5},
             {&m_modifyIpBtn, "btnModifyIP", tr("ModifyIP"), 7},
             {&m_batchModifyBtn, "btnBatchModify", tr("Batch Modify"), 8}});

  m_showAdded = new QCheckBox(tr("Show the devices had been added"), this);
  m_showAdded->setObjectName(QStringLiteral("checkBoxShowAddedDevices"));
  // The search never lists added devices here.
  m_showAdded->hide();
  grid->addWidget(m_showAdded, 5, 0);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(label("labelAllDevices", tr("All Devices:")));
  countRow->addWidget(m_allDevicesNum = label("labelAllDevicesNum", QStringLiteral("0")));
  countRow->addStretch();
  countRow->addWidget(label("labelOnline", tr("Online:")));
  countRow->addWidget(m_onlineNum = label("labelOnlineNum", QStringLiteral("0")));
  countRow->addStretch();
  grid->addLayout(countRow, 6, 0);

  m_addedTable = new CLoadingTableView(this, 0, true);
  grid->addWidget(m_addedTable, 7, 0);

  QGridLayout* bottomRow = buttonRow("gridLayout_3", 8, 7,
                                     {{&m_addManualBtn, "AddManualBtn", tr("Manual Add"), 0},
                                      {&m_addGroupBtn, "AddGroupBtn", tr("Add Group"), 1},
                                      {&m_removeBtn, "RemoveBtn", tr("Remove"), 2},
                                      {&m_backupBtn, "BackupBtn", tr("BackUp"), 3},
                                      {&m_importBtn, "ImportBtn", tr("Import"), 4}});
  m_tools->addButtons(bottomRow, 5, button);

  m_autoModIp = new QCheckBox(tr("In order to login device,modify ip automatically"), this);
  m_autoModIp->setObjectName(QStringLiteral("checkBoxAutoModIP"));
  grid->addWidget(m_autoModIp, 10, 0);
}

void CDeviceManagerWidget::setUpSearchedTable() {
  setUpTableLooks(m_searchedTable);
  m_searchedTable->setModel(m_searchModel, true);
  m_searchedTable->setObjectName(QStringLiteral("SearchedDeviceTable"));
  m_searchedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  const bool vendorColumn = CGlobalLogic::Instance()->getVendorCap() > 1;
  m_searchedTable->setColumnWidth(0, kCheckColumnWidth);
  m_searchedTable->setColumnWidth(1, 95);
  m_searchedTable->setColumnWidth(2, 124);
  m_searchedTable->setColumnWidth(3, 124);
  if (vendorColumn) m_searchedTable->setColumnWidth(4, 80);
  m_selectAllSearched = selectAllBox(m_searchedTable, QPoint(2, 2), QMargins(3, 5, 5, 5));
  m_selectAllSearched->setObjectName(QStringLiteral("SelectAllSearched"));
}

void CDeviceManagerWidget::setUpAddedTable() {
  setUpTableLooks(m_addedTable);
  m_addedTable->setMouseTracking(true);
  m_addedTable->setModel(m_addedModel, true);
  m_addedTable->setObjectName(QStringLiteral("AddedDeviceTable"));
  m_addedTable->setEditTriggers(QAbstractItemView::DoubleClicked);
  m_addedTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
  const int widths[] = {kCheckColumnWidth, 95, 130, 130, 260, 100, 100, kPasswordColumnWidth, 100, 100, 80};
  for (int column = 0; column < int(std::size(widths)); ++column)
    m_addedTable->setColumnWidth(column, widths[column]);
  m_addedTable->setColumnHidden(8, true);
  m_selectAllAdded = selectAllBox(m_addedTable, QPoint(0, 0), QMargins(5, 5, 5, 5));
  m_selectAllAdded->setObjectName(QStringLiteral("SelectAllAdded"));
}

void CDeviceManagerWidget::connectSignals() {
  connect(m_searchBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onSearchDevice);
  connect(m_ipv6Btn, &QToolButton::clicked, this, &CDeviceManagerWidget::onIPV6Search);
  connect(m_onvifBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onOnvifSearch);
  connect(m_addBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onAddSearchedDevice);
  connect(m_modifyIpBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onModifySearchDevIP);
  connect(m_batchModifyBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onBatchModifySearchDevIP);
  connect(m_addManualBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onAddManual);
  connect(m_addGroupBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onAddGroup);
  connect(m_removeBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onRemoveDevice);
  connect(m_backupBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onBackupDevice);
  connect(m_importBtn, &QToolButton::clicked, this, &CDeviceManagerWidget::onImportDevice);
  connect(m_addedModel, &QStandardItemModel::rowsInserted, this, &CDeviceManagerWidget::onDeviceRowAdded);
  connect(m_editButtons, &QButtonGroup::idClicked, this, &CDeviceManagerWidget::onDeviceInfo);
  connect(m_selectAllSearched, &QCheckBox::stateChanged, this,
          &CDeviceManagerWidget::onSelectAllSearchDevices);
  connect(m_selectAllAdded, &QCheckBox::stateChanged, this, &CDeviceManagerWidget::onSelectAllExistDevices);
  connect(CGlobalLogic::Instance(), &CGlobalLogic::searchDeviceEnded, this,
          &CDeviceManagerWidget::onSearchDeviceEnded);
  connect(CGlobalLogic::Instance(), &CGlobalLogic::deviceRemoveFinished, this,
          &CDeviceManagerWidget::onDeviceRemoveFinished);
  connect(m_addedTable, &QAbstractItemView::clicked, this,
          &CDeviceManagerWidget::onClickedExistingDevicesTable);
  connect(m_searchedTable, &QAbstractItemView::clicked, this,
          &CDeviceManagerWidget::onClickedsearchedDevicesTable);
  connect(m_searchedTable, &QAbstractItemView::doubleClicked, this,
          &CDeviceManagerWidget::onDoubleClickedSearchedDevicesTable);
  CModelManager* models = CModelManager::Instance();
  connect(models, &CModelManager::removeDevice, this, &CDeviceManagerWidget::onRemoveDeviceGroupBtn);
  connect(models, &CModelManager::removeDevice, m_tools, &DeviceManagerTools::onDeviceRemoved);
  connect(models, &CModelManager::updateOemDeviceStatusInfo, this,
          &CDeviceManagerWidget::onUpdateOemDeviceStatusInfo);
  connect(models, &CModelManager::updateDevicePswdStatusInfo, this,
          &CDeviceManagerWidget::onUpdateDevicePswdStatusInfo);
  connect(models, &CModelManager::updateAllDevicesNum, this, &CDeviceManagerWidget::onUpdateAllDevicesNum);
}

void CDeviceManagerWidget::showEvent(QShowEvent* event) {
  onUpdateAllDevicesNum();
  CDropWidget::showEvent(event);
}

void CDeviceManagerWidget::resizeEvent(QResizeEvent* event) {
  CDropWidget::resizeEvent(event);
  layoutColumns();
}

void CDeviceManagerWidget::layoutColumns() {
  // Each column takes its share of the width, but never less than its title
  // needs: a narrow window scrolls rather than cutting "Connections" off.
  const bool vendorColumn = CGlobalLogic::Instance()->getVendorCap() > 1;
  const int n = vendorColumn ? 5 : 4;
  const int w = (m_searchedTable->width() - kCheckColumnWidth) / n;
  for (int column = 1; column <= 3; ++column) setColumnWidthWithTitle(*m_searchedTable, column, w);
  if (vendorColumn) setColumnWidthWithTitle(*m_searchedTable, 4, w);
  setColumnWidthWithTitle(*m_searchedTable, vendorColumn ? 5 : 4, w - 20);

  const int c = m_addedTable->width() - kCheckColumnWidth;
  const int share[] = {0, 3, 4, 4, 7, 3, 3, 0, 2, 2, 2};
  for (int column = 1; column < int(std::size(share)); ++column) {
    const int width = column == kPasswordColumn ? kPasswordColumnWidth : c * share[column] / 30;
    setColumnWidthWithTitle(*m_addedTable, column, width - (column == 10 ? 20 : 0));
  }
}

// ---- Counters and search ---------------------------------------------------

QString CDeviceManagerWidget::deviceLimitText() { return tr("The maximum of 1000 devices has been reached"); }

QString CDeviceManagerWidget::addErrorText(int result) {
  return result == kDeviceLimitResult ? deviceLimitText() : CGlobalLogic::errorString(result);
}

void CDeviceManagerWidget::onUpdateAllDevicesNum() {
  m_onlineDevicesNum->setText(QString::number(CModelManager::deviceCount(0)));
  m_allDevicesNum->setText(QString::number(CModelManager::deviceCount(1)));
  m_onlineNum->setText(QString::number(CModelManager::deviceCount(2)));
}

void CDeviceManagerWidget::startSearch(int mode) {
  m_search->startSearch(CMainIni::searchDeviceTime() * 1000, mode);
}

void CDeviceManagerWidget::onSearchDevice() { startSearch(kSearchIpv4); }
void CDeviceManagerWidget::onIPV6Search() { startSearch(kSearchIpv6); }
void CDeviceManagerWidget::onOnvifSearch() { startSearch(kSearchOnvif); }

void CDeviceManagerWidget::onEnableSearchShowAddedDevices(int state) {
  m_search->setShowAddedDevices(state != 0);
}

void CDeviceManagerWidget::onEnableAutoModDeviceIP(int state) {
  CGlobalLogic::Instance()->enableAutoModDeviceIP(state != 0);
  CMainIni::setAutoModifyIp(state != 0);
}

// ---- Adding searched devices -------------------------------------------------

QStandardItem* CDeviceManagerWidget::searchedFirst(int row) const { return m_searchModel->item(row, 0); }

bool CDeviceManagerWidget::addSearchedRow(int row) {
  QStandardItem* first = searchedFirst(row);
  if (!first) return false;
  const QStandardItem* nameCell = m_searchModel->item(row, 1);
  const QString name = nameCell ? nameCell->text() : QString();
  const QString address = first->data(AddressRole).toString();
  const int port = first->data(PortRole).toInt();
  const int vendor = first->data(VendorRole).toInt();
  QString user = first->data(UserNameRole).toString();
  QString password = first->data(PasswordRole).toString();
  const QString randomUser = first->data(SearchTextRole1).toString();
  const QString randomPassword = first->data(SearchTextRole2).toString();
  const QString cloudKey = first->data(NameRole).toString();
  if (!randomUser.isEmpty()) {
    // A device still on its factory account gets the operator's first.
    m_initDlg->setDeviceInfo(address.toUtf8(), port, randomUser.toUtf8(), randomPassword.toUtf8());
    if (m_initDlg->exec() != QDialog::Accepted) return false;
    user = m_initDlg->newUserName();
    password = m_initDlg->newPassword();
  }
  const bool ipv6 = address.indexOf(QLatin1Char(':')) > 0;
  const int result =
      ipv6 ? CGlobalLogic::Instance()->addDevice(m_groupId, kLoginIpv6, address, port, cloudKey, user,
                                                 password, name, vendor, 1, kIpv6DeviceType, true)
           : CGlobalLogic::Instance()->addDevice(m_groupId, kLoginFromLan, address, port, cloudKey, user,
                                                 password, name, vendor, 1, kLanDeviceType, true);
  if (result <= 0) {
    FancyMessageBox::showMessage(addErrorText(result));
    return false;
  }
  // The answer is the same device still (the walk may have let events run).
  const int now = first->row();
  if (now >= 0) m_searchModel->removeRow(now);
  CModelManager::Instance()->updateDeviceCount(0, -1);
  return true;
}

void CDeviceManagerWidget::onAddSearchedDevice() {
  int ticked = 0;
  for (int row = 0; row < m_searchModel->rowCount(); ++row)
    if (searchedFirst(row) && searchedFirst(row)->checkState() == Qt::Checked) ++ticked;
  if (ticked == 0) {
    FancyMessageBox::showMessage(tr("Please select one item in the above!"));
    return;
  }
  for (int row = 0; row < m_searchModel->rowCount();) {
    QStandardItem* first = searchedFirst(row);
    if (!first || first->checkState() != Qt::Checked) {
      ++row;
      continue;
    }
    if (!addSearchedRow(row)) ++row;
    QCoreApplication::processEvents();
  }
  m_selectAllSearched->setChecked(false);
}

void CDeviceManagerWidget::onDoubleClickedSearchedDevicesTable(const QModelIndex& index) {
  if (index.isValid()) addSearchedRow(index.row());
}

void CDeviceManagerWidget::onSelectAllSearchDevices(int state) {
  for (int row = 0; row < m_searchModel->rowCount(); ++row)
    if (QStandardItem* first = searchedFirst(row)) first->setCheckState(Qt::CheckState(state));
}

void CDeviceManagerWidget::onClickedsearchedDevicesTable(const QModelIndex& index) {
  if (index.isValid()) m_searchedTable->setCurrentIndex(index);
}

// ---- Adding by hand, removing, groups ----------------------------------------

void CDeviceManagerWidget::onAddManual() {
  m_editDlg->setDeviceID(-1);
  m_editDlg->exec();
}

void CDeviceManagerWidget::onDeviceInfo(int id) {
  m_addedTable->clearFocus();
  m_editDlg->setDeviceID(id);
  m_editDlg->exec();
}

void CDeviceManagerWidget::onRemoveDevice() {
  QList<int> ticked;
  bool anyTicked = false;
  for (int row = 0; row < m_addedModel->rowCount(); ++row) {
    const QStandardItem* first = m_addedModel->item(row, 0);
    if (!first || first->checkState() != Qt::Checked) continue;
    anyTicked = true;
    const int id = first->data(IdRole).toInt();
    // A removal already under way is not started again.
    if (!m_removing.contains(id)) ticked.append(id);
  }
  if (!anyTicked) {
    FancyMessageBox::showMessage(tr("Please select a device."));
    return;
  }
  if (ticked.isEmpty()) return;
  {
    CMessageDlg ask(nullptr, tr("Remove Device"), tr("Are you sure to remove the devices?"), true,
                    CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
    if (ask.exec() != QDialog::Accepted) return;
  }
  // The engine waits for each device's logout: the rows go as the answers
  // come (the model manager removes them on deviceRemoved).
  for (int id : ticked) {
    m_removing.insert(id);
    CGlobalLogic::Instance()->requestRemoveDevice(id);
  }
}

void CDeviceManagerWidget::onDeviceRemoveFinished(int id, int result) {
  // Removals asked elsewhere (the device tree) are not this page's.
  if (!m_removing.remove(id)) return;
  if (result < 0) FancyMessageBox::showMessage(tr("remove device failed, please try again"));
  if (m_removing.isEmpty()) m_selectAllAdded->setChecked(false);
}

void CDeviceManagerWidget::onAddGroup() {
  CAddGroupDlg dialog(nullptr);
  dialog.exec();
}

// ---- Address changes of searched devices -------------------------------------

namespace {
bool ipChangeVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }
}  // namespace

int CDeviceManagerWidget::searchedRowOf(const QString& key) const {
  for (int row = 0; row < m_searchModel->rowCount(); ++row) {
    const QStandardItem* first = searchedFirst(row);
    if (!first) continue;
    const QString rowKey =
        first->data(CloudIdRole).toString() + QLatin1Char('_') + first->data(MacRole).toString();
    if (rowKey == key) return row;
  }
  return -1;
}

void CDeviceManagerWidget::showAddressChange(int row, const QString& ip, int port, const QString& mask,
                                             const QString& gateway) {
  QStandardItem* first = searchedFirst(row);
  if (!first) return;
  m_searchModel->setData(m_searchModel->index(row, 1), ip);
  m_searchModel->setData(m_searchModel->index(row, 3), QStringLiteral("%1:%2").arg(ip).arg(port));
  if (QStandardItem* endpoint = m_searchModel->item(row, 3)) {
    endpoint->setData(ip, AddressRole);
    endpoint->setData(port, PortRole);
    endpoint->setData(mask, MaskRole);
    endpoint->setData(gateway, GatewayRole);
  }
  first->setData(ip, AddressRole);
  first->setData(mask, MaskRole);
  first->setData(gateway, GatewayRole);
}

void CDeviceManagerWidget::onModifySearchDevIP() {
  const int row = m_searchedTable->currentIndex().row();
  if (row < 0) {
    FancyMessageBox::showMessage(tr("Please select a device!"));
    return;
  }
  QStandardItem* first = searchedFirst(row);
  if (!first) return;
  if (!ipChangeVendor(first->data(VendorRole).toInt())) {
    FancyMessageBox::showMessage(tr("This device isn't support Modify IP!"));
    return;
  }
  if (!m_modifyIp) m_modifyIp = new CModifyDeviceIP(this);
  const QString serial = first->data(CloudIdRole).toString();
  const QString mac = first->data(MacRole).toString();
  if (m_modifyIp->setDeviceInfo(serial, mac, row) < 1) {
    m_modifyIp->hide();
    return;
  }
  if (m_modifyIp->exec() != QDialog::Accepted) return;
  LanAddressConfig request{};
  m_modifyIp->addressConfig(&request);
  // The table may have been sorted meanwhile: the row is found by its key.
  const int now = searchedRowOf(serial + QLatin1Char('_') + mac);
  if (now < 0) return;
  const int port = searchedFirst(now)->data(PortRole).toInt();
  showAddressChange(
      now, LogRecordText::fromField(request.lanDevInfo.IPAddress, sizeof request.lanDevInfo.IPAddress), port,
      LogRecordText::fromField(request.lanDevInfo.SubMask, sizeof request.lanDevInfo.SubMask),
      LogRecordText::fromField(request.lanDevInfo.Gateway, sizeof request.lanDevInfo.Gateway));
}

void CDeviceManagerWidget::onBatchModifySearchDevIP() {
  QList<int> rows;
  for (int row = 0; row < m_searchModel->rowCount(); ++row)
    if (searchedFirst(row) && searchedFirst(row)->checkState() == Qt::Checked) rows << row;
  if (rows.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select one item in the above!"));
    return;
  }
  if (!m_batchModify) {
    m_batchModify = std::make_unique<CBatchModifyIP>(nullptr);
    connect(m_batchModify.get(), &CBatchModifyIP::updateSearchList, this,
            &CDeviceManagerWidget::onUpdateModifyResult);
  }
  m_batchModify->initDialog();
  for (int row : rows) {
    QStandardItem* first = searchedFirst(row);
    if (!ipChangeVendor(first->data(VendorRole).toInt())) {
      FancyMessageBox::showMessage(tr("This device isn't support Modify IP!"));
      return;
    }
    BatchModifyItem item{};
    item.row = row;
    LogRecordText::toField(first->data(MacRole).toString(), item.mac, sizeof item.mac);
    LogRecordText::toField(first->data(CloudIdRole).toString(), item.serial, sizeof item.serial);
    m_batchModify->addDevice(item);
  }
  m_batchModify->exec();
}

void CDeviceManagerWidget::onUpdateModifyResult(int row) {
  if (row < 0 || !m_batchModify) return;
  LanAddressConfig request{};
  if (!m_batchModify->modifiedInfo(row, &request)) return;
  const Kelm_LanDeviceInfo& lan = request.lanDevInfo;
  const int now = searchedRowOf(LogRecordText::fromField(lan.SerialNo, sizeof lan.SerialNo) +
                                QLatin1Char('_') + LogRecordText::fromField(lan.MAC, sizeof lan.MAC));
  if (now < 0) return;
  showAddressChange(now, LogRecordText::fromField(lan.IPAddress, sizeof lan.IPAddress),
                    searchedFirst(now)->data(PortRole).toInt(),
                    LogRecordText::fromField(lan.SubMask, sizeof lan.SubMask),
                    LogRecordText::fromField(lan.Gateway, sizeof lan.Gateway));
}

void CDeviceManagerWidget::onIPSaved(const QString& key, const QString& ip, int port, const QString& submask,
                                     const QString& gateway) {
  // The editor's change ran on a worker: the table may have been sorted or
  // answered a new search since, so the row is found by the device's key.
  const int row = searchedRowOf(key);
  if (row < 0) return;
  QStandardItem* first = searchedFirst(row);
  if (!first) return;
  const QString old = first->data(AddressRole).toString();
  QStandardItem* nameCell = m_searchModel->item(row, 1);
  if (old != ip && nameCell && nameCell->text() == old) nameCell->setText(ip);
  if (QStandardItem* endpoint = m_searchModel->item(row, 3)) {
    endpoint->setData(ip, AddressRole);
    endpoint->setData(port, PortRole);
    endpoint->setData(submask, MaskRole);
    endpoint->setData(gateway, GatewayRole);
    endpoint->setText(QStringLiteral("%1:%2").arg(ip).arg(port));
  }
  first->setData(ip, AddressRole);
  first->setData(port, PortRole);
}
