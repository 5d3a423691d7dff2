/*
 * Edits the recording settings and the choice of disks to record on. Each time the dialog is
 * shown, probeDrives measures the drives into m_drives, and loadSettings then fills the fields
 * from CMainIni and the table from that list, so the two must run in this order. onBtnSave makes
 * all its checks before the first write, so a refused or cancelled save changes no setting. A
 * completed save also announces the stream type and closes the dialog.
 */
#include "settings/recordplan/CRecordPlanDiskSetWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "core/services/DriveSource.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/ColumnWidths.h"

namespace {
constexpr int kDialogWidth = 910;
constexpr int kDialogHeight = 600;
constexpr int kComboWidth = 100;
constexpr int kComboHeight = 30;
// One entry for each of the model's six columns. showEvent loops over this array, so a new column
// needs an entry here to get a width. These are least widths, which a longer title can exceed.
constexpr int kColumnWidths[] = {50, 190, 160, 160, 160, 160};

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int minimum, int maximum) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setRange(minimum, maximum);
  return box;
}

// The operator's typed text, not the spin box's clamped value: a typed 5 is
// refused rather than stored as something else. -1 when it is no number.
int typedValue(const QSpinBox* box) {
  bool ok = false;
  // Empty text fails the conversion as well and gives -1, which also lies below the reserve's
  // lowest value of 0.
  const int value = box->cleanText().trimmed().toInt(&ok);
  return ok ? value : -1;
}

QStandardItem* cell(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setEditable(false);
  return item;
}
}  // namespace

CRecordPlanDiskSetWidget::CRecordPlanDiskSetWidget(QWidget* parent) : CDialogWidget(parent, tr("Advance")) {
  setObjectName(QStringLiteral("BoxDialog_CRecordPlanDiskSetWidget"));
  buildForm();
  resize(kDialogWidth, kDialogHeight);
}

void CRecordPlanDiskSetWidget::buildForm() {
  auto* content = new QWidget(this);
  content->setObjectName(QStringLiteral("CRecordPlanDiskSetWidget"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(20);

  auto* settings = new QGridLayout;
  settings->setSpacing(20);
  m_stream = new QComboBox(content);
  m_stream->setObjectName(QStringLiteral("comboBoxStream"));
  m_stream->setMinimumSize(kComboWidth, kComboHeight);
  // The position in the list is the stored value: 0 for the main and 1 for the sub stream.
  // Reordering the entries would change the meaning of saved settings.
  m_stream->addItems({tr("Main Stream"), tr("Sub Stream")});
  m_overwrite = new QComboBox(content);
  m_overwrite->setObjectName(QStringLiteral("comboBoxOverwrite"));
  m_overwrite->setMinimumSize(kComboWidth, kComboHeight);
  // Loading and saving both rely on index 1 meaning overwrite.
  m_overwrite->addItems({tr("Stop Record"), tr("OverWrite")});
  auto* diskFull = new QHBoxLayout;
  diskFull->addWidget(label(content, "labelDiskFull", tr("Disk Full:")));
  diskFull->addWidget(m_overwrite);
  settings->addWidget(label(content, "labelStreamType", tr("Stream Type:")), 0, 0);
  settings->addWidget(m_stream, 0, 1);
  settings->addLayout(diskFull, 0, 2);
  settings->addWidget(label(content, "labelPackageTime", tr("File Packet Time:")), 1, 0);
  settings->addWidget(label(content, "labelDiskReserveSpace", tr("Disk Reserve Space:")), 2, 0);
  settings->addWidget(label(content, "labelAlarmRecordTime", tr("Alarm Record Time")), 3, 0);

  auto* inner = new QGridLayout;
  inner->setSpacing(20);
  m_packetTime = spinBox(content, "lineEditPackageTime", kMinPacketMinutes, kMaxPacketMinutes);
  m_reserve = spinBox(content, "lineEditDiskReserveSpace", kMinReserveGiB, kMaxReserveGiB);
  m_alarmTime = spinBox(content, "lineEditAlarmRecordTime", kMinAlarmSeconds, kMaxAlarmSeconds);
  m_alarmTime->setMinimumWidth(40);
  inner->addWidget(m_packetTime, 0, 0);
  inner->addWidget(label(content, "label_2", tr("Min")), 0, 1);
  // The ranges shown beside the fields are fixed texts, so a change to the limit constants has to
  // be repeated here.
  inner->addWidget(label(content, "label_4", QStringLiteral("(10~60)")), 0, 2);
  inner->addWidget(m_reserve, 1, 0);
  inner->addWidget(label(content, "label", tr("GB")), 1, 1);
  inner->addWidget(label(content, "label_5", QStringLiteral("(0~500)")), 1, 2);
  inner->addWidget(m_alarmTime, 2, 0);
  inner->addWidget(label(content, "labelTme", tr("s")), 2, 1);
  inner->addWidget(label(content, "label_3", QStringLiteral("(10~120)")), 2, 2);
  // Spans rows 1 to 3 so that the three fields stand beside their three labels in the outer grid.
  settings->addLayout(inner, 1, 1, 3, 1);
  layout->addLayout(settings);

  m_table = new QTableView(content);
  m_table->setObjectName(QStringLiteral("tableViewDisk"));
  m_model = new QStandardItemModel(0, 6, this);
  m_model->setHorizontalHeaderLabels({QString(), tr("Record Path"), tr("Total Capacity(GB)"),
                                      tr("Used Capacity(GB)"), tr("Remaining Capacity(GB)"),
                                      tr("Remaining Percentage(%)")});
  m_table->setModel(m_model);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->verticalHeader()->hide();
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  layout->addWidget(m_table);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  auto* ok = new QToolButton(content);
  ok->setText(tr("OK"));
  ok->setFixedSize(100, 30);
  ok->setObjectName(QStringLiteral("NormalToolButton"));
  ok->setAccessibleName(QStringLiteral("toolButtonOK"));
  bottom->addWidget(ok);
  layout->addLayout(bottom);
  connect(ok, &QToolButton::clicked, this, &CRecordPlanDiskSetWidget::onBtnSave);
  addContentWidget(content);
}

void CRecordPlanDiskSetWidget::showEvent(QShowEvent* event) {
  // Done at every show, so drives that came or went since the last time are noticed, and edits
  // that were not saved give way to the stored values.
  probeDrives();
  loadSettings();
  // The titles' widths are known once the style sheet applies: a column
  // gets at least its title's ("Remaining Percentage(%)" was cut).
  m_table->ensurePolished();
  m_table->horizontalHeader()->ensurePolished();
  int columns = 0;
  for (int column = 0; column < int(std::size(kColumnWidths)); ++column) {
    setColumnWidthWithTitle(*m_table, column, kColumnWidths[column]);
    // Adds the width the column really got, which can be more than the one asked for. Without
    // wider titles the sum is 50 + 190 + 4 * 160 = 880.
    columns += m_table->columnWidth(column);
  }
  // The dialog grows to show every column rather than scroll sideways.
  const int needed = width() - m_table->viewport()->width() + columns;
  // The width outside the table's viewport is kept and the columns are added to it. With a dialog
  // of 910, a viewport of 880 and columns of 950, 910 - 880 + 950 = 980 is needed. The dialog is
  // only ever widened here.
  if (needed > width()) resize(needed, height());
  CDialogWidget::showEvent(event);
}

void CRecordPlanDiskSetWidget::probeDrives() {
  m_drives.clear();
  // The source offers only roots on which the probe folder could be made.
  const std::shared_ptr<DriveSource> source = DriveSource::current();
  for (const QString& root : source->recordRoots()) {
    Drive drive;
    drive.path = root;
    const int64_t total = source->totalGiB(root);
    const int64_t free = source->freeGiB(root);
    // A negative size marks a failed query, and free space above the total would make the used
    // space negative. Such a drive is still appended, but with the values Drive starts with.
    if (total >= 0 && free >= 0 && free <= total) {
      drive.total = total;
      drive.free = free;
      drive.used = total - free;
    }
    m_drives.append(drive);
  }
}

bool CRecordPlanDiskSetWidget::isRecordDisk(const QString& path) const {
  // Compares whole list entries, so "/mnt/a" is not found in a list that holds only "/mnt/ab".
  // Empty parts are dropped, so an empty setting means that no disk is chosen.
  return CMainIni::diskNo().split(QLatin1Char(','), Qt::SkipEmptyParts).contains(path);
}

void CRecordPlanDiskSetWidget::loadSettings() {
  // The dialog can be shown more than once, and without this the drives would be listed again
  // below the old rows.
  m_model->removeRows(0, m_model->rowCount());
  // The spin boxes keep to their ranges here: a stored value outside them is shown as the nearest
  // limit.
  m_reserve->setValue(CMainIni::diskReserveSpace());
  m_packetTime->setValue(CMainIni::filePacketTime());
  m_overwrite->setCurrentIndex(CMainIni::overWrite() ? 1 : 0);
  // A stored value outside the two entries is moved to the nearest one, so 3 selects the sub
  // stream.
  m_stream->setCurrentIndex(qBound(0, CMainIni::streamType(), 1));
  m_alarmTime->setValue(CMainIni::alarmRecordDelayTime());
  for (const Drive& drive : m_drives) {
    // A failed size query and a drive below 1 GiB are not offered.
    if (drive.total == 0) continue;
    auto* check = new QStandardItem;
    check->setTextAlignment(Qt::AlignCenter);
    check->setCheckable(true);
    check->setEditable(false);
    check->setCheckState(isRecordDisk(drive.path) ? Qt::Checked : Qt::Unchecked);
    // The bare root is kept with the check box because the visible cell shows it with the record
    // folder appended. checkedDisks and the saved list work with the root.
    check->setData(drive.path, Qt::UserRole);
    // The percentage is a whole number rounded down: 37 GiB free of 120 gives 3700 / 120 = 30. The
    // skip above keeps the divisor from being zero.
    m_model->appendRow({check, cell(drive.path + QLatin1String(RecordDrives::kPlanRecordFolder)),
                        cell(QString::number(drive.total)), cell(QString::number(drive.used)),
                        cell(QString::number(drive.free)),
                        cell(QString::number(drive.free * 100 / drive.total))});
  }
}

QStringList CRecordPlanDiskSetWidget::checkedDisks() const {
  QStringList paths;
  for (int row = 0; row < m_model->rowCount(); ++row)
    if (QStandardItem* check = m_model->item(row, 0); check && check->checkState() == Qt::Checked)
      paths << check->data(Qt::UserRole).toString();
  return paths;
}

void CRecordPlanDiskSetWidget::onBtnSave() {
  const int packet = typedValue(m_packetTime);
  // Both limits are accepted themselves. The same holds for the alarm time and the reserve below.
  if (packet < kMinPacketMinutes || packet > kMaxPacketMinutes) {
    FancyMessageBox::showMessage(tr("The packet time must be more than 10 and less than 60 minutes"));
    return;
  }
  const int alarm = typedValue(m_alarmTime);
  if (alarm < kMinAlarmSeconds || alarm > kMaxAlarmSeconds) {
    FancyMessageBox::showMessage(
        tr("The alarm record delay time must be more than 10 and less than 120 seconds"));
    return;
  }
  const int reserve = typedValue(m_reserve);
  if (reserve < kMinReserveGiB || reserve > kMaxReserveGiB) {
    FancyMessageBox::showMessage(tr("The disk reserve space must be between 0 and 500 GB"));
    return;
  }
  // The first disk that fails ends the save with its own notice, and the dialog stays open for
  // another choice.
  for (const QString& root : checkedDisks()) {
    if (!RecordDrives::recordDiskFits(root, true)) {
      FancyMessageBox::showMessage(RecordDrives::tooLongToRecordOn(root, true));
      return;
    }
    if (!RecordDrives::fitsPlanDiskList(root)) {
      FancyMessageBox::showMessage(tr("disk %1 can not be used to record").arg(root));
      return;
    }
  }
  int tooSmall = 0;
  // Counts over all probed drives, checked or not. Free space equal to the reserve counts as too
  // small, since nothing would be left to record on: with a reserve of 50, a drive with 50 free is
  // counted.
  for (const Drive& drive : m_drives)
    if (drive.free <= reserve) ++tooSmall;
  // With no drives at all both sides are 0, so the question is asked then too.
  if (tooSmall == m_drives.size()) {
    CMessageDlg question(this, tr("Prompt"), tr("The space is more than every disk space!Sure to Save?"),
                         true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
    if (question.exec() != QDialog::Accepted) return;
  }
  // Nothing has been written up to this point, so every return above leaves the stored settings as
  // they were.
  CMainIni::setDiskReserveSpace(reserve);
  CMainIni::setFilePacketTime(packet);
  CMainIni::setOverWrite(m_overwrite->currentIndex() >= 1);
  CMainIni::setAlarmRecordDelayTime(alarm);
  // Joined with the same comma that isRecordDisk splits on. With no disk checked the setting
  // becomes empty.
  CMainIni::setDiskNo(checkedDisks().join(QLatin1Char(',')));
  CMainIni::setStreamType(m_stream->currentIndex());
  // Sent after the value is stored, so a receiver that reads CMainIni already finds the new one.
  // It is sent even when the choice did not change.
  emit streamTypeChange(m_stream->currentIndex());
  FancyMessageBox::showMessage(tr("Save Success"));
  accept();
}
