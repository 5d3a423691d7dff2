#include "storage/CSnapScheduleConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBlockHook.h"
#include "binding/RecordBytes.h"
#include "editors/EditorForm.h"
#include "editors/ScheduleModes.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

const char kEntryHook[] = "snapEntry";
constexpr int kTickMs = 1000;
constexpr int kSecondsPerDay = 24 * 3600;
constexpr int kIndent = 40;
const QSize kRow(80, 25);
const QSize kButton(85, 30);
constexpr int kColumnWidth = 95;
// Within a time point.
constexpr int kHour = 16;
constexpr int kMinute = 20;
constexpr int kSecond = 24;
constexpr int kFtp = 32;
constexpr int kEmail = 33;
constexpr int kStorage = 34;
// The table's columns.
enum Column { Number, TimePoint, EmailColumn, FtpColumn, StorageColumn, Columns };
const char kTimeFormat[] = "hh:mm:ss";
const char kMark[] = "*";

int entryAt(const DeviceConfigContext& context, int) {
  return context.channel >= 0 && context.channel < CSnapScheduleConfig::kChannels
             ? CSnapScheduleConfig::kEntryBytes * context.channel
             : -1;
}

int word(const char* entry, int size, int at) { return int(RecordBytes::readInt(entry, size, at, 4, true)); }

// The channels the chooser lists: the device's, at most the record's 64.
int listedChannels() {
  return std::clamp(DeviceConfigContext::instance().channelCount(), 0, CSnapScheduleConfig::kChannels);
}

}  // namespace

RecordTable CSnapScheduleConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(0, {BoundField::onOff("checkBoxBreviary", kBreviary, 1)})
          .gated({FieldGate::Capability, kCapBreviary}),
      BoundGroup::editorBlock(kEntryHook, 0, kEntryBytes).movingWith(&entryAt),
  };
  return table;
}

CSnapScheduleConfig::Addition CSnapScheduleConfig::addition(const QVector<QTime>& listed, const QTime& time) {
  if (listed.size() >= kMostPoints) return ListFull;
  for (const QTime& other : listed) {
    // Both times of one day: no wrap at midnight.
    const int apart = other.secsTo(time);
    if (apart == 0) return AlreadyListed;
    if (std::abs(apart) < kLeastGapSeconds) return TooClose;
  }
  return Added;
}

QVector<QWidget*> CSnapScheduleConfig::editEntry(QWidget* page) {
  auto* snap = qobject_cast<CSnapScheduleConfig*>(page);
  if (!snap) return {};
  QVector<QWidget*> changed;
  for (const Destination& d : snap->m_destinations) {
    if (!d.interval->isEnabled() || !d.interval->isVisibleTo(page)) continue;
    d.interval->setValue(d.interval->value() < d.interval->maximum() ? d.interval->value() + 1
                                                                     : d.interval->minimum());
    changed.append(d.interval);
  }
  if (snap->m_mode == Timed) {
    // A time far from every listed one: the first free whole minute.
    for (int minute = 0; minute < kSecondsPerDay / 60; ++minute) {
      const QTime time = QTime(0, 0).addSecs(60 * minute);
      if (addition(snap->listedTimes(), time) != Added) continue;
      snap->m_clock->setTime(time);
      snap->on_btnAdd_clicked();
      changed.append(snap->m_table);
      break;
    }
  }
  if (changed.isEmpty()) {
    snap->m_modes->button(Timed)->click();
    changed.append(snap->m_modes->button(Timed));
  }
  return changed;
}

CSnapScheduleConfig::CSnapScheduleConfig(QWidget* parent) : ChannelOnlyPage(parent) {
  setObjectName(QStringLiteral("CSnapScheduleConfig"));
  setWindowTitle(QStringLiteral("CSnapScheduleConfig"));
  resize(672, 644);
  initConfigBuffer(kType, &m_record, kSize);
  const auto label = [](QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  const auto check = [](QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumSize(kRow);
    return box;
  };
  auto* grid = new QGridLayout(this);
  grid->setSpacing(6);
  grid->setContentsMargins(20, 20, 20, 20);
  m_channels = new QComboBox(this);
  m_channels->setObjectName(QStringLiteral("comboBoxCho"));
  m_channels->setMinimumSize(kRow);
  auto* channelRow = new QHBoxLayout;
  channelRow->addWidget(label(this, "labelChannel", tr("Channe")));
  channelRow->addWidget(m_channels);
  channelRow->addStretch();
  grid->addLayout(channelRow, 0, 0, 1, 2);
  QCheckBox* breviary = check(this, "checkBoxBreviary", tr("Breviary"));
  grid->addWidget(breviary, 1, 0);

  m_modes = new QButtonGroup(this);
  const auto modeButton = [this](const char* name, const QString& text, int id) {
    auto* button = new QRadioButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(kRow.height());
    m_modes->addButton(button, id);
    return button;
  };
  grid->addWidget(modeButton("radioButtonInterval", tr("Interval"), Interval), 2, 0);
  auto* intervalFrame = new QFrame(this);
  intervalFrame->setObjectName(QStringLiteral("IntervalFrame"));
  intervalFrame->setFrameShape(QFrame::StyledPanel);
  intervalFrame->setFrameShadow(QFrame::Raised);
  m_intervalFrame = intervalFrame;
  auto* intervals = new QVBoxLayout(intervalFrame);
  intervals->setSpacing(10);
  const struct {
    const char* box;
    const char* text;
    const char* field;
    const char* sec;
    int offset;
  } destinations[] = {
      {"checkBoxInEmail", QT_TR_NOOP("Email"), "lineEditEmail", "label", kEmailInterval},
      {"checkBoxInFtp", QT_TR_NOOP("FTP"), "lineEditFtp", "label_3", kFtpInterval},
      {"checkBoxInStorage", QT_TR_NOOP("Storage"), "lineEditStorage", "label_4", kStorageInterval}};
  for (const auto& d : destinations) {
    auto* line = new QHBoxLayout;
    line->addSpacing(kIndent);
    QCheckBox* box = check(intervalFrame, d.box, tr(d.text));
    auto* field = new QSpinBox(intervalFrame);
    field->setObjectName(QLatin1String(d.field));
    field->setFixedSize(kRow);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Every destination takes up to a day; the storage field's own 99 of
    // the form would hold a 32-channel device's least interval of 128.
    field->setMaximum(kLongestInterval);
    line->addWidget(box);
    line->addWidget(field);
    line->addWidget(label(intervalFrame, d.sec, tr("Sec")));
    line->addStretch();
    intervals->addLayout(line);
    m_destinations.append({box, field, d.offset});
    connect(box, &QCheckBox::stateChanged, field, [this, field](int state) {
      field->setEnabled(state != 0);
      edited();
    });
    connect(field, &QSpinBox::valueChanged, this, &CSnapScheduleConfig::edited);
  }
  grid->addWidget(intervalFrame, 3, 0);

  auto* uploading = modeButton("radioButtonUploading", tr("Uploading"), Timed);
  uploading->setMinimumWidth(120);
  grid->addWidget(uploading, 4, 0);
  auto* uploadFrame = new QFrame(this);
  uploadFrame->setObjectName(QStringLiteral("UploadFrame"));
  uploadFrame->setFrameShape(QFrame::StyledPanel);
  uploadFrame->setFrameShadow(QFrame::Raised);
  m_uploadFrame = uploadFrame;
  auto* upload = new QVBoxLayout(uploadFrame);
  upload->setSpacing(10);
  upload->setContentsMargins(kIndent, 10, 10, 10);
  auto* targets = new QHBoxLayout;
  m_upEmail = check(uploadFrame, "checkBoxUpEmail", tr("Email"));
  m_upFtp = check(uploadFrame, "checkBoxUpFtp", tr("FTP"));
  m_upStorage = check(uploadFrame, "checkBoxUpStorage", tr("Storage"));
  for (QCheckBox* box : {m_upEmail, m_upFtp, m_upStorage}) targets->addWidget(box);
  targets->addStretch();
  upload->addLayout(targets);
  auto* timeRow = new QHBoxLayout;
  QLabel* upTime = label(uploadFrame, "label_2", tr("UpTime"));
  upTime->setMinimumSize(kRow);
  m_clock = new QTimeEdit(uploadFrame);
  m_clock->setObjectName(QStringLiteral("timeEdit"));
  m_clock->setDisplayFormat(QLatin1String(kTimeFormat));
  m_clock->setMinimumSize(kRow);
  m_clock->setTime(QTime(0, 0));
  QToolButton* add = EditorForm::whiteToolButton(uploadFrame, QStringLiteral("btnAdd"), tr("Add"), kRow);
  QToolButton* remove =
      EditorForm::whiteToolButton(uploadFrame, QStringLiteral("btnDelete"), tr("Delete"), kRow);
  for (QWidget* w : std::initializer_list<QWidget*>{upTime, m_clock, add, remove}) timeRow->addWidget(w);
  timeRow->addStretch();
  upload->addLayout(timeRow);
  m_model = new QStandardItemModel(0, Columns, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("TimePoint"), tr("Email"), tr("FTP"), tr("PicStor")});
  m_table = new QTableView(uploadFrame);
  m_table->setObjectName(QStringLiteral("tableView"));
  m_table->setModel(m_model);
  m_table->setMinimumSize(500, 150);
  m_table->setMaximumWidth(500);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  m_table->horizontalHeader()->setSortIndicator(TimePoint, Qt::AscendingOrder);
  m_table->verticalHeader()->hide();
  m_table->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_table->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  upload->addWidget(m_table);
  grid->addWidget(uploadFrame, 5, 0, 1, 2);
  auto* close = modeButton("radioButtonClose", tr("Close"), Closed);
  close->setChecked(true);
  grid->addWidget(close, 6, 0);
  grid->setRowStretch(7, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QToolButton* apply = EditorForm::whiteToolButton(this, QStringLiteral("btnApply"), tr("Apply"), kButton);
  QToolButton* ok = EditorForm::whiteToolButton(this, QStringLiteral("btnOK"), tr("OK"), kButton);
  QToolButton* cancel = EditorForm::whiteToolButton(this, QStringLiteral("btnCancel"), tr("Cancel"), kButton);
  for (QToolButton* b : {apply, ok, cancel}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 8, 0, 1, 2);

  new RecordBlockHook(
      QLatin1String(kEntryHook), [this](const char* entry, int size) { loadEntry(entry, size); },
      [this](char* entry, int size) { storeEntry(entry, size); }, this);
  bindRecord(recordTable());
  keepUsableWithoutRecord({m_channels});

  m_tick = new QTimer(this);
  m_tick->setInterval(kTickMs);
  connect(m_tick, &QTimer::timeout, this, &CSnapScheduleConfig::onUpdateDateTime);
  m_tick->start();
  connect(m_modes, &QButtonGroup::idClicked, this, &CSnapScheduleConfig::on_groupButton_clicked);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CSnapScheduleConfig::onChannelNoChanged);
  connect(add, &QToolButton::clicked, this, &CSnapScheduleConfig::on_btnAdd_clicked);
  connect(remove, &QToolButton::clicked, this, &CSnapScheduleConfig::on_btnDelete_clicked);
  connect(apply, &QToolButton::clicked, this, &CSnapScheduleConfig::onApply);
  connect(ok, &QToolButton::clicked, this, &CSnapScheduleConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CSnapScheduleConfig::returnToMainPanel);
  connect(m_model, &QStandardItemModel::itemChanged, this, &CSnapScheduleConfig::edited);
}

void CSnapScheduleConfig::edited() {
  if (binder() && !m_filling) binder()->noteEdit();
}

void CSnapScheduleConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                         int nResult) {
  if (nType != kType || !forBoundChannel(lDeviceID, nChannel)) return;
  ScheduleModes::fillChooser(m_channels, lDeviceID, &m_filledDevice, listedChannels(), false, nChannel);
  m_clock->setTime(QTime::currentTime());
  // The least interval: 4 s for each of the device's channels, all of them,
  // also those past the record's entries.
  const int channels = std::max(DeviceConfigContext::instance().channelCount(), 0);
  for (const Destination& d : m_destinations) d.interval->setMinimum(kSecondsPerChannel * channels);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nChannel >= kChannels) {
    // The record holds 64 channels' entries: this one has none to show.
    m_intervalFrame->setEnabled(false);
    m_uploadFrame->setEnabled(false);
    for (QAbstractButton* button : m_modes->buttons()) button->setEnabled(false);
  }
}

void CSnapScheduleConfig::onSaveConfig() {
  if (DeviceConfigContext::instance().channel >= kChannels) return;
  ChannelOnlyPage::onSaveConfig();
}

void CSnapScheduleConfig::loadEntry(const char* entry, int size) {
  for (QAbstractButton* button : m_modes->buttons()) button->setEnabled(true);
  m_mode = word(entry, size, kMode);
  // A mode no button has shows as closed and is kept unless one is clicked.
  m_modes->button(m_mode == Interval || m_mode == Timed ? m_mode : Closed)->setChecked(true);
  on_groupButton_clicked(m_mode);
  for (const Destination& d : m_destinations) {
    const int interval = word(entry, size, d.offset);
    const QSignalBlocker quietBox(d.box);
    const QSignalBlocker quietField(d.interval);
    // Zero: off, and the field keeps what it showed.
    if (interval != 0) d.interval->setValue(interval);
    d.box->setChecked(interval != 0);
    d.interval->setEnabled(interval != 0);
  }
  m_filling = true;
  m_model->removeRows(0, m_model->rowCount());
  const int count = std::clamp(word(entry, size, kPointCount), 0, kMostPoints);
  for (int i = 0; i < count; ++i) {
    const int at = kPoints + kPointBytes * i;
    const QTime time(word(entry, size, at + kHour), word(entry, size, at + kMinute),
                     word(entry, size, at + kSecond));
    // A time no clock shows is listed as midnight, which a save then keeps.
    appendPoint(time.isValid() ? time : QTime(0, 0), entry[at + kEmail] != 0, entry[at + kFtp] != 0,
                entry[at + kStorage] != 0);
  }
  sortAndRenumber();
  m_filling = false;
}

void CSnapScheduleConfig::storeEntry(char* entry, int size) const {
  if (size != kEntryBytes) return;
  RecordBytes::writeInt(entry, size, kMode, 4, m_mode);
  for (const Destination& d : m_destinations)
    RecordBytes::writeInt(entry, size, d.offset, 4, d.box->isChecked() ? d.interval->value() : 0);
  std::memset(entry + kPoints, 0, size_t(kPointBytes * kMostPoints));
  const int count = std::min(m_model->rowCount(), kMostPoints);
  RecordBytes::writeInt(entry, size, kPointCount, 4, count);
  for (int i = 0; i < count; ++i) {
    const int at = kPoints + kPointBytes * i;
    const QTime time = QTime::fromString(m_model->item(i, TimePoint)->text(), QLatin1String(kTimeFormat));
    RecordBytes::writeInt(entry, size, at + kHour, 4, time.hour());
    RecordBytes::writeInt(entry, size, at + kMinute, 4, time.minute());
    RecordBytes::writeInt(entry, size, at + kSecond, 4, time.second());
    entry[at + kFtp] = !m_model->item(i, FtpColumn)->text().isEmpty();
    entry[at + kEmail] = !m_model->item(i, EmailColumn)->text().isEmpty();
    entry[at + kStorage] = !m_model->item(i, StorageColumn)->text().isEmpty();
  }
}

void CSnapScheduleConfig::appendPoint(const QTime& time, bool email, bool ftp, bool storage) {
  QList<QStandardItem*> row;
  auto* number = new QStandardItem;
  number->setCheckable(true);
  number->setCheckState(Qt::Unchecked);
  row << number << new QStandardItem(time.toString(QLatin1String(kTimeFormat)));
  for (bool on : {email, ftp, storage}) row << new QStandardItem(on ? QLatin1String(kMark) : QString());
  for (QStandardItem* item : row) item->setTextAlignment(Qt::AlignCenter);
  m_model->appendRow(row);
}

void CSnapScheduleConfig::sortAndRenumber() {
  const bool filling = m_filling;
  m_filling = true;  // numbering is no edit
  // "hh:mm:ss" texts sort as times of day.
  m_model->sort(TimePoint, Qt::AscendingOrder);
  for (int row = 0; row < m_model->rowCount(); ++row)
    m_model->item(row, Number)->setText(QString::number(row + 1));
  m_filling = filling;
}

QVector<QTime> CSnapScheduleConfig::listedTimes() const {
  QVector<QTime> times;
  for (int row = 0; row < m_model->rowCount(); ++row)
    times.append(QTime::fromString(m_model->item(row, TimePoint)->text(), QLatin1String(kTimeFormat)));
  return times;
}

void CSnapScheduleConfig::on_groupButton_clicked(int id) {
  if (id == Interval || id == Timed || id == Closed) {
    m_intervalFrame->setEnabled(id == Interval);
    m_uploadFrame->setEnabled(id == Timed);
  }
  const bool changed = m_mode != id;
  m_mode = id;
  if (changed) edited();
}

void CSnapScheduleConfig::onUpdateDateTime() {
  // The operator is typing a time: the clock waits.
  if (m_clock->hasFocus()) return;
  m_clock->setTime(m_clock->time().addSecs(1));
}

void CSnapScheduleConfig::onChannelNoChanged(int nIndex) {
  if (nIndex < 0 || m_filledDevice <= 0 || !isVisible()) return;
  emit updateConfigByChannelChanged(m_filledDevice, m_channels->itemData(nIndex).toInt());
}

void CSnapScheduleConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CSnapScheduleConfig::on_btnAdd_clicked() {
  const QTime time = m_clock->time();
  const QTime second(time.hour(), time.minute(), time.second());
  switch (addition(listedTimes(), second)) {
    case ListFull:
      FancyMessageBox::showMessage(tr("The number of time configurations cannot be more than 256"));
      return;
    case TooClose: FancyMessageBox::showMessage(tr("The time interval cannot be less than 5s")); return;
    case AlreadyListed: return;
    case Added: break;
  }
  appendPoint(second, m_upEmail->isChecked(), m_upFtp->isChecked(), m_upStorage->isChecked());
  sortAndRenumber();
  edited();
}

void CSnapScheduleConfig::on_btnDelete_clicked() {
  for (int row = m_model->rowCount() - 1; row >= 0; --row)
    if (m_model->item(row, Number)->checkState() == Qt::Checked) m_model->removeRow(row);
  sortAndRenumber();
  edited();
}
