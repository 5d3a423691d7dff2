#include "storage/CDiskConfig.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "binding/RecordBytes.h"
#include "editors/EditorForm.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "storage/CDiskPartitionWidget.h"
#include "storage/DiskRecord.h"
#include "widgets/messages/FancyMessageBox.h"

namespace D = DiskRecord;

namespace {

constexpr int kColumns = 7;
const QSize kOperationButton(120, 30);
const QSize kCancelButton(80, 35);

QStandardItem* cell(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setEditable(false);
  return item;
}

}  // namespace

CDiskConfig::CDiskConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CDiskConfig"));
  setWindowTitle(tr("CDiskConfig"));
  resize(915, 505);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  m_table = new QTableView(this);
  m_table->setObjectName(QStringLiteral("tableViewDisk"));
  m_table->setMinimumSize(600, 300);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setContextMenuPolicy(Qt::NoContextMenu);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  m_model = new QStandardItemModel(0, kColumns, this);
  const char* headers[kColumns] = {QT_TR_NOOP("No."),           QT_TR_NOOP("Type"),
                                   QT_TR_NOOP("Status"),        QT_TR_NOOP("Total Size"),
                                   QT_TR_NOOP("Free Size"),     QT_TR_NOOP("Record StartTime"),
                                   QT_TR_NOOP("Record EndTime")};
  for (int c = 0; c < kColumns; ++c) m_model->setHorizontalHeaderItem(c, cell(tr(headers[c])));
  m_table->setModel(m_model);
  const int widths[kColumns] = {60, 80, 80, 70, 70, 130, 130};
  for (int c = 0; c < kColumns; ++c) m_table->setColumnWidth(c, widths[c]);
  grid->addWidget(m_table, 0, 0, 9, 1);

  using Slot = void (CDiskConfig::*)();
  const std::tuple<const char*, const char*, Slot> operations[] = {
      {"toolButtonRWDisk", QT_TR_NOOP("R/W Disk"), &CDiskConfig::onClickedBtnReadWriteDisk},
      {"toolButtonSnapshotDisk", QT_TR_NOOP("Snapshot Disk"), &CDiskConfig::onClickedBtnSnapshotDisk},
      {"toolButtonReadOnlyDisk", QT_TR_NOOP("Read Only Disk"), &CDiskConfig::onClickedBtnReadOnlyDisk},
      {"toolButtonRedundantDisk", QT_TR_NOOP("Redundant Disk"), &CDiskConfig::onClickedBtnRedundantDisk},
      {"toolButtonFormat", QT_TR_NOOP("Format"), &CDiskConfig::onClickedBtnFormatDisk},
      {"toolButtonRecover", QT_TR_NOOP("Recover"), &CDiskConfig::onClickedBtnRecoverDisk},
      {"toolButtonPartition", QT_TR_NOOP("Partition"), &CDiskConfig::onClickedBtnPartitionDisk},
  };
  int row = 0;
  for (const auto& [name, text, slot] : operations) {
    QToolButton* button = EditorForm::whiteToolButton(this, QLatin1String(name), tr(text), kOperationButton);
    button->setFixedSize(kOperationButton);
    connect(button, &QToolButton::clicked, this, slot);
    grid->addWidget(button, row++, 1);
    m_operations.append(button);
  }
  m_snapshot = m_operations[1];
  grid->setRowStretch(row, 1);
  QToolButton* cancel =
      EditorForm::whiteToolButton(this, QStringLiteral("toolButtonCancel"), tr("Cancel"), kCancelButton);
  grid->addWidget(cancel, row + 1, 1, Qt::AlignRight | Qt::AlignBottom);
  connect(cancel, &QToolButton::clicked, this, &CDiskConfig::returnToMainPanel);
  connect(m_table, &QTableView::clicked, this, &CDiskConfig::onClickedTableViewDisk);
  connect(this, &CDiskConfig::getConfigByRefush, this, [this] { readDisks(); });
  m_runPartition = [](CDiskPartitionWidget& dialog) { return dialog.exec() == QDialog::Accepted; };
}

void CDiskConfig::showEvent(QShowEvent* event) {
  CConfigPageBase::showEvent(event);
  disconnect(m_resultConnection);
  if (DeviceConfigRouter* router = DeviceConfigRouter::current()) {
    m_resultConnection = connect(router, &DeviceConfigRouter::updateSaveOpertionStorageInfoResult, this,
                                 [this](long device, int channel, int type, int result, QObject* asker) {
                                   if (asker == this)
                                     onUpdateSaveOpertionStorageInfoResult(device, channel, type, result);
                                 });
  }
  // An action row asks for nothing on show: the table is this page's own read.
  if (rowKind() == ConfigPageRow::Action) readDisks();
}

void CDiskConfig::readDisks() { emit getConfig(kType, m_record, kSize); }

void CDiskConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->property(EditorForm::kFormName).toString() != QLatin1String("toolButtonCancel"))
      child->setEnabled(nResult != 0);
  m_model->removeRows(0, m_model->rowCount());
  QList<QStandardItem*> summary = {cell(tr("All")), cell(QStringLiteral("--")),
                                   cell(QString()), cell(QString()),
                                   cell(QString()), cell(QString()),
                                   cell(QString())};
  summary[0]->setData(-1, kDiskRole);
  summary[0]->setData(-1, kPartitionRole);
  m_model->appendRow(summary);
  // Sums of what the device reports: wide enough for eight disks of any size.
  int64_t total = 0;
  int64_t free = 0;
  for (const D::Row& r : D::rows(m_record, kSize)) {
    QList<QStandardItem*> items = {
        cell(QStringLiteral("%1-%2").arg(qint64(r.diskNumber) + 1).arg(r.partition + 1)),
        cell(D::kindText(r.kind)),
        cell(r.normal ? tr("Normal") : tr("Error")),
        cell(D::sizeText(r.totalMb)),
        cell(D::sizeText(r.freeMb)),
        cell(r.start),
        cell(r.end)};
    items[0]->setData(r.disk, kDiskRole);
    items[0]->setData(r.partition, kPartitionRole);
    m_model->appendRow(items);
    total += r.totalMb;
    free += r.freeMb;
  }
  summary[3]->setText(D::sizeText(total));
  summary[4]->setText(D::sizeText(free));
  m_diskNumber = m_partition = m_disk = -1;
  m_snapshot->setVisible(m_record[D::kSnapshotKind] != 0);
  for (QToolButton* button : m_operations) button->setEnabled(m_record[D::kOperable] != 0);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_table->setEnabled(nResult != 0);
}

void CDiskConfig::onClickedTableViewDisk(const QModelIndex& index) {
  m_diskNumber = m_partition = m_disk = -1;
  if (!index.isValid()) return;
  const QStandardItem* first = m_model->item(index.row(), 0);
  if (!first) return;
  const QStringList parts = first->text().split(QLatin1Char('-'));
  bool diskOk = false, partitionOk = false;
  const int disk = parts.size() == 2 ? parts[0].toInt(&diskOk) : 0;
  const int partition = parts.size() == 2 ? parts[1].toInt(&partitionOk) : 0;
  if (!diskOk || !partitionOk || disk < 1 || partition < 1) return;
  m_diskNumber = disk - 1;
  m_partition = partition - 1;
  m_disk = first->data(kDiskRole).toInt();
}

bool CDiskConfig::selected() const { return m_diskNumber >= 0 && m_partition >= 0 && m_disk >= 0; }

void CDiskConfig::runOperation(const QString& message, int operation, int kind) {
  if (!selected()) {
    FancyMessageBox::showMessage(tr("Please select a storage!"));
    return;
  }
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || !router->confirm(tr("Prompt"), message)) return;
  D::writeOperation(m_record, kSize, operation, m_disk, m_partition, kind);
  if (operation == D::Format)
    FancyMessageBox::showMessage(
        tr("During formatting, please be patient and do not perform other operations"));
  onSaveConfig();
}

void CDiskConfig::onClickedBtnReadWriteDisk() {
  runOperation(tr("This Operation will Set the Storage Equipment As Work Disk ,can be read or written"),
               D::SetKind, D::ReadWrite);
}

void CDiskConfig::onClickedBtnSnapshotDisk() {
  runOperation(
      tr("This Operation will Set the Storage Equipment As Snapshot Disk, and Store Snapshot Only, Are "
         "You Sure to Execute?"),
      D::SetKind, D::Snapshot);
}

void CDiskConfig::onClickedBtnReadOnlyDisk() {
  runOperation(tr("This Operation will Set the Storage Equipment Read Only, All the Video Record will not be "
                  "Covered, Are You Sure to Execute?"),
               D::SetKind, D::ReadOnly);
}

void CDiskConfig::onClickedBtnRedundantDisk() {
  runOperation(
      tr("This Operation will Set the Storage Equipment As Redundant Disk, and Store Redundancy Only, "
         "Are You Sure to Execute?"),
      D::SetKind, D::Redundant);
}

void CDiskConfig::onClickedBtnFormatDisk() {
  runOperation(
      tr("This Operation Will Clear All Video Record In the Storage Equipment, Click OK to Continue, "
         "Click Cancel to Suspend"),
      D::Format, 0);
}

void CDiskConfig::onClickedBtnRecoverDisk() { runOperation(tr("Are You Sure to Execute?"), D::Recover, 0); }

void CDiskConfig::onClickedBtnPartitionDisk() {
  if (!selected()) {
    FancyMessageBox::showMessage(tr("Please select a storage!"));
    return;
  }
  const int count =
      std::clamp(int(RecordBytes::readInt(m_record, kSize, D::diskAt(m_disk) + D::kPartitionCount, 4, true)),
                 0, D::kMaxPartitions);
  const auto kindOf = [this](int p) {
    return int(RecordBytes::readInt(m_record, kSize, D::partitionAt(m_disk, p) + D::kKind, 4, true));
  };
  const auto totalOf = [this](int p) {
    return int(RecordBytes::readInt(m_record, kSize, D::partitionAt(m_disk, p) + D::kTotal, 4, true));
  };
  bool readOnly = kindOf(m_partition) == D::ReadOnly;
  int64_t record = 0;
  int64_t picture = 0;
  for (int p = 0; p < count; ++p) {
    readOnly = readOnly || kindOf(p) == D::ReadOnly;
    if (kindOf(p) == D::Snapshot)
      picture = totalOf(p);
    else
      record += totalOf(p);
  }
  if (readOnly) {
    FancyMessageBox::showMessage(tr("Just read the disk can not be partitioned"));
    return;
  }
  // A device's sizes past what a word holds are no split to offer.
  if (record + picture > INT32_MAX) return;
  CDiskPartitionWidget dialog;
  dialog.setSizes(int(record), int(picture), int(record + picture));
  if (!m_runPartition(dialog)) return;
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || !router->confirm(tr("Prompt"), tr("Are You Sure to Execute?"))) return;
  D::writeOperation(m_record, kSize, D::Partition, m_disk, 0, 0, dialog.recordSize(), dialog.pictureSize());
  onSaveConfig();
}

void CDiskConfig::onUpdateSaveOpertionStorageInfoResult(long lDeviceID, int, int nConfigType, int nResult) {
  if (lDeviceID != DeviceConfigContext::instance().deviceId || nConfigType != kType) return;
  setEnabled(true);
  if (nResult >= 0) {
    FancyMessageBox::showMessage(tr("Save success"));
    emit getConfigByRefush(nConfigType, m_record, kSize);
    return;
  }
  if (nResult == kResultRebooting) {
    const int operation = int(RecordBytes::readInt(m_record, kSize, D::kOperation, 4, true));
    FancyMessageBox::showMessage(operation == D::Partition ? tr("Partition success,Need to reboot!")
                                 : operation == D::Format  ? tr("Format has finished!")
                                                           : tr("Save success!"));
    CGlobalLogic::Instance()->rebootDevice(int(lDeviceID));
    return;
  }
  if (nResult == kResultNoPower) {
    FancyMessageBox::showMessage(tr("No power"));
  } else if (nResult == kResultTimeout) {
    FancyMessageBox::showMessage(tr("Timeout"));
  } else {
    FancyMessageBox::showMessage(tr("Save config failed!"));
  }
}

void CDiskConfig::resizeEvent(QResizeEvent* event) {
  const int w = m_table->width();
  for (int c = 0; c < 5; ++c) m_table->setColumnWidth(c, w / 10);
  m_table->setColumnWidth(5, w / 4);
  m_table->setColumnWidth(6, w - 5 * (w / 10) - w / 4 - 2);
  CConfigPageBase::resizeEvent(event);
}
