/*
 * Offers three batch jobs on the devices checked in one table: firmware upgrade, configuration
 * export and configuration import. Each button slot checks its input, hands the work to
 * CGlobalLogic and returns; the outcome comes later through signals and is written into the
 * device's row. Exports and imports are remembered as Transfer entries, matched to their answers
 * by device and by a sequence number sent in the channel argument. An entry also shares ownership
 * of the record whose raw pointer the engine was given, so it has to stay until the answer
 * arrives.
 */
#include "tools/CBatchUpgradeWidget.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "CGlobalLogic.h"
#include "DeviceListImport.h"
#include "DeviceManagerLog.h"
#include "core/logs/LogRecordText.h"
#include "core/services/ConfigTransferFile.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CItemProcessbarDelegate.h"
#include "widgets/tables/ColumnWidths.h"

namespace {
// A result longer than its column (a failure and its reason) is read whole
// in its tool tip.
void showResult(QStandardItem* cell, const QString& text) {
  // Text and tool tip are set together, so clearing a result also clears the old tip.
  cell->setText(text);
  cell->setToolTip(text);
}

constexpr int kFormWidth = 760;
constexpr int kFormHeight = 547;
constexpr int kButtonMinWidth = 100;
constexpr int kRowHeight = 30;
constexpr int kLabelWidth = 120;
// The index is the table column; buildForm walks the whole array, so a column added to the model
// needs an entry here to be sized.
constexpr int kColumnWidths[] = {30, 100, 95, 80, 110, 160, 160};
// The engine's marker of the batch's end.
constexpr int kEndOfBatch = -1;
// Upgrade states as the engine reports them.
enum UpgradeState {
  kFailed = 0,
  kSucceeded = 1,
  kStarting = 2,
  kDownloading = 3,
  kSending = 4,
  kUpgrading = 5
};
// Reads of the config file carry no value word.
constexpr int kNoValue = -1;
// The select-all box sits over the table's corner.
constexpr int kCornerOffset = 2;
constexpr int kCornerSide = 25;
constexpr int kCheckSide = 20;
}  // namespace

CBatchUpgradeWidget::CBatchUpgradeWidget(QWidget* parent) : CDialogWidget(parent, tr("Batch Operations")) {
  setObjectName(QStringLiteral("MainWidget_CBatchUpgradeWidget"));
  // The form is built before the signals are connected, because the answer slots use m_table and
  // m_upgrade.
  buildForm();
  auto* logic = CGlobalLogic::Instance();
  connect(logic, &CGlobalLogic::updateDeviceBatchUpgradeProgress, this,
          &CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress);
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CBatchUpgradeWidget::onDeviceConfigUpdate);
  // deviceConfigSaved is overloaded, so the four-int form has to be named.
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CBatchUpgradeWidget::onDeviceConfigSaved);
}

CBatchUpgradeWidget::~CBatchUpgradeWidget() {
  if (m_exports.empty() && m_imports.empty()) return;
  // The engine may still fill export records: they stay until the program ends.
  qCWarning(lcDeviceManager) << "CBatchUpgradeWidget:" << m_exports.size() + m_imports.size()
                             << "transfers still unanswered";
  static std::vector<Transfer> unanswered;
  // Copying an entry copies its shared pointer, so each record stays allocated at the address the
  // engine was given after the widget's own lists are gone.
  unanswered.insert(unanswered.end(), m_exports.begin(), m_exports.end());
  unanswered.insert(unanswered.end(), m_imports.begin(), m_imports.end());
}

// Returns a reference to the stored function, so assigning to it replaces the time source used for
// export file names.
std::function<QDateTime()>& CBatchUpgradeWidget::clock() {
  static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  return now;
}

void CBatchUpgradeWidget::buildForm() {
  auto* form = new QFrame(this);
  form->setObjectName(QStringLiteral("BoxDialog"));
  form->setFixedSize(kFormWidth, kFormHeight);
  auto* column = new QVBoxLayout(form);
  column->setSpacing(10);
  column->setContentsMargins(20, 10, 20, 20);
  contentLayout()->addWidget(form);

  m_table = new QTableView(form);
  m_table->setObjectName(QStringLiteral("tableViewDeviceUpgrade"));
  m_table->setMinimumWidth(700);
  // rowItem writes through CModelManager to this same model, so the table and the results stay
  // together only while both use UpgradeDeviceList.
  m_table->setModel(CModelManager::Instance()->model(UpgradeDeviceList));
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Devices are chosen by their check boxes; a row selection would have no effect on the batch.
  m_table->setSelectionMode(QAbstractItemView::NoSelection);
  m_table->setFocusPolicy(Qt::NoFocus);
  m_table->verticalHeader()->hide();
  m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // A view does not own its delegate, so the table is given as parent to delete it.
  m_table->setItemDelegateForColumn(kProgressColumn, new CItemProcessbarDelegate(m_table));
  for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
    setColumnWidthWithTitle(*m_table, c, kColumnWidths[c]);
  auto* tableGrid = new QGridLayout;
  tableGrid->setSpacing(10);
  tableGrid->setContentsMargins(10, 10, 10, 10);
  tableGrid->addWidget(m_table);
  column->addLayout(tableGrid);

  // A child placed by geometry, not by a layout, so it floats over the header. Offset 2 plus side
  // 25 ends at 27, inside the first column's width of 30.
  auto* corner = new CItemOperationWidget(m_table);
  corner->setContentsMargins(3, 5, 5, 5);
  corner->setGeometry(kCornerOffset, kCornerOffset, kCornerSide, kCornerSide);
  m_selectAll = new QCheckBox;
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  m_selectAll->setFixedSize(kCheckSide, kCheckSide);
  m_selectAll->setToolTip(tr("Select All"));
  corner->addWidget(m_selectAll);

  // These helpers append to column or create children of form, so the order of the calls below is
  // the order on the page.
  auto heading = [&](const char* name, const QString& text, const char* lineName) {
    auto* label = new QLabel(text, form);
    label->setObjectName(QLatin1String(name));
    column->addWidget(label);
    auto* line = new QFrame(form);
    line->setObjectName(QLatin1String(lineName));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
  };
  auto label = [&](const char* name, const QString& text) {
    auto* l = new QLabel(text, form);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(kLabelWidth, kRowHeight);
    return l;
  };
  // The object name carries the look, which several buttons share, so the button's own name goes
  // into the accessible name.
  auto button = [&](const char* name, const QString& text, const char* look) {
    auto* b = new QToolButton(form);
    b->setObjectName(QLatin1String(look));
    b->setAccessibleName(QLatin1String(name));
    b->setText(text);
    b->setMinimumSize(kButtonMinWidth, kRowHeight);
    return b;
  };
  auto field = [&](const char* name) {
    auto* e = new QLineEdit(form);
    e->setObjectName(QLatin1String(name));
    e->setFixedHeight(kRowHeight);
    return e;
  };

  heading("label_5", tr("Device Upgrade"), "line_2");
  auto* upgradeGrid = new QGridLayout;
  upgradeGrid->setSpacing(6);
  auto* tips = new QLabel(
      tr("Note:During the upgrade, do not modify the device, remove the device, or restart the device!"),
      form);
  tips->setObjectName(QStringLiteral("WarningLabel"));
  tips->setAccessibleName(QStringLiteral("labelTips"));
  upgradeGrid->addWidget(tips, 0, 0, 1, 4);
  m_upgradeFile = field("lineEditUpgradeFilePath");
  // The path can only come from the browse slot, which checks its length; typing here would bypass
  // that check.
  m_upgradeFile->setEnabled(false);
  QToolButton* browse = button("toolButtonBroswe", tr("Browse"), "WhiteToolButton");
  m_upgrade = button("toolButtonUpgrade", tr("Upgrade"), "NormalToolButton");
  upgradeGrid->addWidget(label("labelUpgradeFile", tr("Upgrade File")), 1, 0);
  upgradeGrid->addWidget(m_upgradeFile, 1, 1);
  upgradeGrid->addWidget(browse, 1, 2);
  upgradeGrid->addWidget(m_upgrade, 1, 3);
  column->addLayout(upgradeGrid);

  heading("label_3", tr("Import/Export"), "line");
  auto* transferGrid = new QGridLayout;
  transferGrid->setSpacing(6);
  m_importFile = field("lineEditImport");
  // Read-only like the export folder below, so both paths come from the choosers.
  m_importFile->setReadOnly(true);
  m_exportFolder = field("lineEditExport");
  m_exportFolder->setReadOnly(true);
  QToolButton* browseImport = button("btnBrowseImport", tr("Browse"), "WhiteToolButton");
  QToolButton* importButton = button("btnImport", tr("Import"), "NormalToolButton");
  QToolButton* browseExport = button("btnBrowseExport", tr("Browse"), "WhiteToolButton");
  QToolButton* exportButton = button("btnExport", tr("Export"), "NormalToolButton");
  transferGrid->addWidget(label("label_4", tr("Import Config")), 0, 0);
  transferGrid->addWidget(m_importFile, 0, 1);
  transferGrid->addWidget(browseImport, 0, 2);
  transferGrid->addWidget(importButton, 0, 3);
  transferGrid->addWidget(label("label_2", tr("Export Config")), 1, 0);
  transferGrid->addWidget(m_exportFolder, 1, 1);
  transferGrid->addWidget(browseExport, 1, 2);
  transferGrid->addWidget(exportButton, 1, 3);
  column->addLayout(transferGrid);

  connect(browse, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgradeFileBroswe);
  connect(m_upgrade, &QToolButton::clicked, this, &CBatchUpgradeWidget::onBtnUpgrade);
  connect(browseImport, &QToolButton::clicked, this, &CBatchUpgradeWidget::on_btnBrowseImport_clicked);
  connect(importButton, &QToolButton::clicked, this, &CBatchUpgradeWidget::on_btnImport_clicked);
  connect(browseExport, &QToolButton::clicked, this, &CBatchUpgradeWidget::on_btnBrowseExport_clicked);
  connect(exportButton, &QToolButton::clicked, this, &CBatchUpgradeWidget::on_btnExport_clicked);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CBatchUpgradeWidget::onSelectAllChanged);
}

void CBatchUpgradeWidget::resizeEvent(QResizeEvent* event) { CDialogWidget::resizeEvent(event); }

QString CBatchUpgradeWidget::stateText(int state) {
  switch (state) {
    case kFailed: return tr("Upgrade Failed");
    case kSucceeded: return tr("Upgrade Success");
    case kStarting: return tr("Start Upgrade");
    case kDownloading: return tr("Downloading");
    case kSending: return tr("SendData");
    case kUpgrading: return tr("Upgrading");
    // A state not listed gives an empty string, which the progress slot takes as a sign to ignore
    // the report.
    default: return {};
  }
}

int CBatchUpgradeWidget::progressValue(int state, int progress) {
  // A failure gives the delegate's marker whatever the percentage is. Otherwise 45 becomes 450,
  // and a report of 130 is held at 1000.
  if (state == kFailed) return CItemProcessbarDelegate::kFailed;
  // The engine reports percent; the bar counts tenths.
  return std::clamp(progress, 0, 100) * 10;
}

// Returns the ids in row order. Export and import number their requests by position in this list,
// so its last entry is the one that closes a run.
std::vector<int32_t> CBatchUpgradeWidget::checkedDevices() const {
  std::vector<int32_t> ids;
  const QAbstractItemModel* model = m_table->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    const QModelIndex first = model->index(row, kCheckColumn);
    if (first.data(Qt::CheckStateRole).toInt() == Qt::Checked) ids.push_back(first.data(IdRole).toInt());
  }
  return ids;
}

QStandardItem* CBatchUpgradeWidget::rowItem(int device, int column) const {
  Kelm_DeviceInfo record{};
  // The row is looked up anew for each call, since the device may have been removed or its row
  // moved between request and answer. Callers must expect null for a device without a record or a
  // row.
  if (CGlobalLogic::Instance()->getDeviceInfo(device, &record) <= 0) return nullptr;
  CModelManager* models = CModelManager::Instance();
  QStandardItem* first = models->findDeviceItem(UpgradeDeviceList, device, record.GroupID);
  if (!first) return nullptr;
  QStandardItemModel* model = models->model(UpgradeDeviceList);
  QStandardItem* item = model->item(first->row(), column);
  // A cell that was never filled has no item; the one created here belongs to the model after
  // setItem.
  if (!item) {
    item = new QStandardItem;
    model->setItem(first->row(), column, item);
  }
  return item;
}

void CBatchUpgradeWidget::onBtnUpgradeFileBroswe() {
  const QString path = DeviceListImport::fileChooser().open(tr("Upgrade File"), QStringLiteral("/"),
                                                            QStringLiteral("*.zip *.bin"));
  // A cancelled chooser gives an empty path, and the earlier choice stays.
  if (path.isEmpty()) return;
  if (path.size() > kMaxFirmwarePathChars) {
    FancyMessageBox::showMessage(tr("The upgrade file path is too long!"));
    return;
  }
  m_upgradeFile->setText(path);
}

void CBatchUpgradeWidget::onBtnUpgrade() {
  if (m_upgradeFile->text().isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select one upgrade file"));
    return;
  }
  const std::vector<int32_t> devices = checkedDevices();
  if (devices.empty()) {
    FancyMessageBox::showMessage(tr("Please select one device"));
    return;
  }
  // Checked before any row is changed, so a refused batch leaves the table as it was.
  if (devices.size() > size_t(kMaxUpgradeDevices)) {
    // The engine would drop the rest without a word.
    FancyMessageBox::showMessage(tr("At most %1 devices can be upgraded at once").arg(kMaxUpgradeDevices));
    return;
  }
  for (int32_t id : devices)
    if (QStandardItem* progress = rowItem(id, kProgressColumn)) {
      // Rows are marked before the batch starts; done afterwards, this text could overwrite a
      // state the engine had already reported.
      progress->setText(tr("Waiting For Upgrade"));
      progress->setData(0, Qt::UserRole);
    }
  const int result = CGlobalLogic::Instance()->startDeviceBatchUpgrade(m_upgradeFile->text(), devices.data(),
                                                                       int(devices.size()));
  if (result <= 0) {
    // A start that was refused leaves the button enabled, so the operator can try again.
    FancyMessageBox::showMessage(CGlobalLogic::upgradeErrorString(result));
    return;
  }
  // Stays disabled until the report with device kEndOfBatch arrives, which keeps a second batch
  // from being started here meanwhile.
  m_upgrade->setEnabled(false);
}

void CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress(int device, int second, int mode, int progress,
                                                             int state, int result) {
  // The end marker stands in the place of a device id, so it must be handled before any row is
  // looked up.
  if (device == kEndOfBatch) {
    qCDebug(lcDeviceManager).noquote() << "CBatchUpgradeWidget::onUpdateDeviceBatchUpgradeProgress  "
                                       << device << second << mode << progress << state << result;
    m_upgrade->setEnabled(true);
    return;
  }
  const QString text = stateText(state);
  if (text.isEmpty()) return;
  QStandardItem* cell = rowItem(device, kProgressColumn);
  // The device may have left the list during its upgrade; its report is then dropped without a
  // message.
  if (!cell) return;
  cell->setText(text);
  cell->setData(progressValue(state, progress), Qt::UserRole);
  Kelm_DeviceInfo record{};
  CGlobalLogic::Instance()->getDeviceInfo(device, &record);
  const QString address = LogRecordText::fromField(record.Address, sizeof record.Address);
  if (state == kFailed) {
    FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + tr("Upgrade Failed"));
    qCInfo(lcDeviceManager).noquote() << "Device IP " << address << "Upgrade Failed  Result = " << result;
    if (QStandardItem* r = rowItem(device, kResultColumn))
      showResult(r, CGlobalLogic::upgradeErrorString(result));
  } else if (state == kSucceeded) {
    FancyMessageBox::showMessage(tr("Device:") + address + QLatin1Char(' ') + tr("Upgrade Success"));
    // Success empties the result cell, so the reason of an earlier failure does not stay beside
    // it.
    if (QStandardItem* r = rowItem(device, kResultColumn)) showResult(r, QString());
  }
  m_table->viewport()->update();
}

void CBatchUpgradeWidget::onSelectAllChanged(int state) {
  // The flag is false while the loop below changes items, so a change of the box caused by those
  // items returns here instead of starting another pass.
  if (!m_selectAllIdle) return;
  m_selectAllIdle = false;
  auto* model = qobject_cast<QStandardItemModel*>(m_table->model());
  // If the model is not a QStandardItemModel the cast gives null and the loop does not run. Hidden
  // rows keep their marks, so the box acts on what the operator sees.
  for (int row = 0; model && row < model->rowCount(); ++row)
    if (!m_table->isRowHidden(row))
      if (QStandardItem* item = model->item(row, kCheckColumn)) item->setCheckState(Qt::CheckState(state));
  m_selectAllIdle = true;
}

void CBatchUpgradeWidget::on_btnBrowseExport_clicked() {
  const QString folder =
      DeviceListImport::fileChooser().folder(tr("Export Config File"), m_exportFolder->text());
  if (folder.isEmpty()) return;
  // The answers build their file paths from m_exportPath, not from the field.
  m_exportPath = folder;
  m_exportFolder->setText(folder);
}

void CBatchUpgradeWidget::on_btnBrowseImport_clicked() {
  const QString path = DeviceListImport::fileChooser().open(tr("Import Config File"), m_importFile->text(),
                                                            QStringLiteral("Cfg (*.cfg)"));
  if (!path.isEmpty()) m_importFile->setText(path);
}

void CBatchUpgradeWidget::on_btnExport_clicked() {
  // Taken again at each start, and kept in a member because the files are written only when the
  // answers arrive.
  m_exportPath = m_exportFolder->text();
  if (m_exportPath.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select the export path first"));
    return;
  }
  const std::vector<int32_t> devices = checkedDevices();
  if (devices.empty()) {
    FancyMessageBox::showMessage(tr("Please select one device"));
    return;
  }
  // The run number tells this export's entries from those of an earlier one that still waits for
  // answers.
  ++m_exportRun;
  m_exportCount = int(devices.size());
  for (size_t k = 0; k < devices.size(); ++k) {
    // Each device gets a record of its own, because the engine fills it with that device's
    // configuration.
    auto record = std::make_shared<DEVICEIMPORTANDEXPORT_CONFIG>();
    std::memset(record.get(), 0, sizeof *record);
    // Numbers start at 1, so the last request's number equals m_exportCount: three devices get 1,
    // 2 and 3.
    const int sequence = int(k) + 1;
    // Entered before the request goes out, so that its answer finds the entry however soon it
    // comes.
    m_exports.push_back({devices[k], sequence, m_exportRun, record});
    CGlobalLogic::Instance()->getDeviceConfig(devices[k], sequence, kConfigFileType, record.get(),
                                              int(sizeof *record), kNoValue);
  }
}

void CBatchUpgradeWidget::on_btnImport_clicked() {
  if (m_importFile->text().isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select an config file first"));
    return;
  }
  const std::vector<int32_t> devices = checkedDevices();
  if (devices.empty()) {
    FancyMessageBox::showMessage(tr("Please select one device"));
    return;
  }
  // One block per run: an earlier run's block stays as sent until its answers.
  auto block = std::make_shared<DEVICEIMPORTANDEXPORT_CONFIG>();
  std::memset(block.get(), 0, sizeof *block);
  // The file is read before the run is counted, so a refused file sends nothing and leaves the
  // current run's numbers unchanged.
  const ConfigTransferFile::ReadResult read = ConfigTransferFile::read(m_importFile->text(), *block);
  if (read != ConfigTransferFile::ReadResult::Ok) {
    FancyMessageBox::showMessage(ConfigTransferFile::refusal(read));
    return;
  }
  ++m_importRun;
  m_importCount = int(devices.size());
  for (size_t k = 0; k < devices.size(); ++k) {
    const int sequence = int(k) + 1;
    // All devices receive the same content, so the entries share one block; it is freed when the
    // last entry holding it is gone.
    m_imports.push_back({devices[k], sequence, m_importRun, block});
    CGlobalLogic::Instance()->setDeviceConfig(devices[k], sequence, kConfigFileType, block.get(),
                                              int(sizeof *block));
  }
}

bool CBatchUpgradeWidget::takeTransfer(std::vector<Transfer>& list, int device, int sequence, Transfer& out) {
  // Entries are appended, so the search finds the oldest match first: if two runs wait for the
  // same device and number, the first answer is credited to the earlier run.
  const auto found = std::find_if(list.begin(), list.end(), [&](const Transfer& t) {
    return t.device == device && t.sequence == sequence;
  });
  if (found == list.end()) return false;
  // Copied before the erase, so the caller's copy keeps the record alive until its slot ends.
  out = *found;
  list.erase(found);
  return true;
}

void CBatchUpgradeWidget::onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record,
                                               int, int result) {
  Transfer transfer;
  // The type is tested first, so an answer of another configuration type cannot remove an entry.
  // An answer to a request made elsewhere finds no entry and is ignored.
  if (type != kConfigFileType || !takeTransfer(m_exports, device, channel, transfer)) return;
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(device, &info) <= 0) return;
  QStandardItem* cell = rowItem(device, kResultColumn);
  if (cell) {
    DEVICEIMPORTANDEXPORT_CONFIG answer{};
    // A shorter record leaves answer zeroed, and its length of 0 would look like an empty
    // transfer; whole keeps the two cases apart.
    const bool whole = record.size() >= qsizetype(sizeof answer);
    if (whole) std::memcpy(&answer, record.constData(), sizeof answer);
    // A failed request is reported first with the engine's reason; length and data are examined
    // only after a positive result.
    if (result <= 0) {
      showResult(cell, tr("Export Config Failed!") + CGlobalLogic::errorString(result));
    } else if (whole && answer.length == 0) {
      // A transfer that delivered no bytes is no export: it fails as an
      // unknown failure would, instead of an empty file called a success.
      showResult(cell, tr("Export Config Failed!") + CGlobalLogic::errorString(0));
    } else if (!whole || answer.length < 0 || answer.length > int32_t(sizeof answer.data)) {
      // The device's length does not fit the record: nothing trustworthy to save.
      showResult(cell, tr("Export Config Failed!"));
    } else {
      const QString name = LogRecordText::fromField(info.Name, sizeof info.Name);
      // The folder was fixed when the export started, while the time in the path is that of the
      // answer.
      const QString path = ConfigTransferFile::exportPath(m_exportPath, name, clock()());
      showResult(cell, ConfigTransferFile::write(path, answer.data, answer.length)
                           ? tr("Export Config Success!")
                           : tr("Save Config To File Failed!"));
    }
  }
  // The notice goes with the last request of the newest run: with three devices, number 3 shows
  // it, and an answer left over from an earlier run does not.
  if (transfer.run == m_exportRun && transfer.sequence == m_exportCount)
    FancyMessageBox::showMessage(tr("Export Config Finish!"));
}

void CBatchUpgradeWidget::onDeviceConfigSaved(int device, int channel, int type, int result) {
  Transfer transfer;
  // As with exports, only an answer of this type with a waiting entry passes, so saves made by
  // other pages do not touch the result column.
  if (type != kConfigFileType || !takeTransfer(m_imports, device, channel, transfer)) return;
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(device, &info) <= 0) return;
  if (QStandardItem* cell = rowItem(device, kResultColumn)) {
    if (result > 0) {
      showResult(cell, tr("Import Config Success!"));
    } else if (result == kAppliesAfterReboot) {
      showResult(cell, tr("Import Config Success!") + tr("Wait Reboot"));
      // The device took the configuration but applies it only after a restart, so the restart is
      // requested here, for this device alone.
      CGlobalLogic::Instance()->rebootDevice(device);
    } else {
      showResult(cell, tr("Import Config Failed!") + CGlobalLogic::errorString(result));
    }
  }
  // The run test keeps a late answer of an earlier import from announcing the end of the current
  // one.
  if (transfer.run == m_importRun && transfer.sequence == m_importCount)
    FancyMessageBox::showMessage(tr("Import Config Finish!"));
}
