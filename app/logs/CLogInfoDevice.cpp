#include "CLogInfoDevice.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "CLogStorage.h"
#include "LogViewerNotice.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/ReadScratch.h"
#include "core/facade/UniqueDeviceName.h"
#include "core/logs/DeviceLogExport.h"
#include "core/logs/DeviceLogText.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "widgets/tables/LogTableLook.h"

namespace {

// Page commands of a device log query.
constexpr int kNewSearch = 0;
constexpr int kPreviousPage = 1;
constexpr int kNextPage = 2;
constexpr int kWholeDevice = -1;
constexpr int kNoValue = -1;
constexpr int kColumns = 5;

constexpr const char* kLogTypes[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "All"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"),
};

QString entryTime(const Kelm_LogInfo& e) {
  return QDateTime(QDate(e.Year, e.Month, e.Day), QTime(e.Hour, e.Minute, e.Second))
      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

}  // namespace

CLogInfoDevice::CLogInfoDevice(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CLogInfoDevice"));
  buildWidgets();
  m_storage = new CLogStorage(this);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(m_previous, &QPushButton::clicked, this, &CLogInfoDevice::onSearchPreviousLogInfo);
  connect(m_next, &QPushButton::clicked, this, &CLogInfoDevice::onSearchNextLogInfo);
  connect(m_search, &QPushButton::clicked, this, &CLogInfoDevice::onSearchDeviceLogInfo);
  connect(m_clear, &QPushButton::clicked, this, &CLogInfoDevice::onClearDevLog);
  connect(m_export, &QPushButton::clicked, this, &CLogInfoDevice::onExportDeiceLogInfo);
  connect(m_set, &QPushButton::clicked, this, &CLogInfoDevice::onGetDevLogConfig);
  connect(logic, &CGlobalLogic::deviceLogInfoSearch, this, &CLogInfoDevice::onDeviceLogInfoSearch);
  connect(logic, &CGlobalLogic::emitLoginfoDeviceBtnState, this, &CLogInfoDevice::onSetBtnState);
  connect(m_devices, &QComboBox::currentIndexChanged, this, &CLogInfoDevice::onCurrenIndexDeviceName);
  connect(m_type, &QComboBox::currentIndexChanged, this, &CLogInfoDevice::onCurrenIndexType);
  connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedEnd);
  connect(m_begin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoDevice::onDateTimeChangedBegin);
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CLogInfoDevice::onDeviceConfigUpdate);
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CLogInfoDevice::onDeviceConfigSaved);
  // Emitted on an engine thread: queued to this tab.
  connect(this, &CLogInfoDevice::exportLogResult, this, &CLogInfoDevice::onExportResult);
}

CLogInfoDevice::~CLogInfoDevice() { DeviceLogExport::detach(this); }

void CLogInfoDevice::buildWidgets() {
  const double scale = CMainIni::uiScale();
  auto* grid = new QGridLayout(this);
  auto* beginLabel = new QLabel(tr("Begin Time:"), this);
  beginLabel->setFixedWidth(120);
  m_begin = LogTableLook::timeEdit(this, QStringLiteral("BeginTimeEdit"), QTime(0, 0, 0));
  m_end = LogTableLook::timeEdit(this, QStringLiteral("EndTimeEdit"), QTime(23, 59, 59));
  m_end->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  grid->addWidget(beginLabel, 0, 0);
  grid->addWidget(m_begin, 0, 1);
  grid->addWidget(new QLabel(tr("End Time:"), this), 0, 2);
  grid->addWidget(m_end, 0, 3);

  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("LogTypeCombo"));
  m_type->setFixedWidth(220);
  for (const char* text : kLogTypes) m_type->addItem(tr(text));
  m_devices = new QComboBox(this);
  m_devices->setObjectName(QStringLiteral("DeviceCombo"));
  m_devices->setFixedWidth(220);
  grid->addWidget(new QLabel(tr("Type:"), this), 1, 0);
  grid->addWidget(m_type, 1, 1);
  grid->addWidget(new QLabel(tr("Device Name:"), this), 1, 2);
  grid->addWidget(m_devices, 1, 3);

  const QSize big(100, 40);
  m_search = LogTableLook::button(this, tr("Search"), big);
  m_clear = LogTableLook::button(this, tr("Clear"), big);
  m_set = LogTableLook::button(this, tr("Set"), big);
  m_export = LogTableLook::button(this, tr("Export"), big);
  m_set->hide();
  auto* spacer = new QWidget(this);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(m_search, 0, 4, 2, 1);
  grid->addWidget(m_clear, 0, 5, 2, 1);
  grid->addWidget(m_set, 0, 6, 2, 1);
  grid->addWidget(m_export, 0, 7, 2, 1);
  grid->addWidget(spacer, 0, 8, 2, 1);

  m_model = new QStandardItemModel(0, kColumns, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Remark")});
  m_table = LogTableLook::table(this, m_model, {int(40 * scale), 150, 100, 150, 300});
  grid->addWidget(m_table, 2, 0, 1, 9);

  const QSize pageButton(int(100 * scale), int(35 * scale));
  m_previous = LogTableLook::button(this, tr("Previous Page"), pageButton);
  m_next = LogTableLook::button(this, tr("Next Page"), pageButton);
  m_previous->setEnabled(false);
  m_next->setEnabled(false);
  grid->addLayout(LogTableLook::pageRow(this, m_previous, m_next), 3, 0, 1, 9);
}

CLogInfoDevice::Criteria CLogInfoDevice::currentCriteria() const {
  return Criteria{m_begin->dateTime(), m_end->dateTime(), m_type->currentIndex(), m_devices->currentIndex()};
}

void CLogInfoDevice::setPageButtons(bool previous, bool next) {
  m_previous->setEnabled(previous);
  m_next->setEnabled(next);
}

void CLogInfoDevice::clearRows() { m_model->removeRows(0, m_model->rowCount()); }

int CLogInfoDevice::checkedDevice() {
  if (m_devices->count() == 0) {
    LogViewerNotice::show(tr("There is no device!"));
    return 0;
  }
  const int id = m_devices->currentData(Qt::UserRole).toInt();
  // The engine finds the device by name: it must be this one and no other.
  const UniqueDeviceName::Result found = UniqueDeviceName::of(id);
  if (found.outcome == UniqueDeviceName::Outcome::Unique && found.name == m_devices->currentText()) return id;
  if (found.outcome == UniqueDeviceName::Outcome::Shared)
    LogViewerNotice::show(
        tr("Another device is also named \"%1\": rename one to reach its log").arg(m_devices->currentText()));
  else
    LogViewerNotice::show(CGlobalLogic::errorString(-2));
  return 0;
}

void CLogInfoDevice::onSearchDeviceLogInfo() {
  const QDateTime begin = m_begin->dateTime();
  const QDateTime end = m_end->dateTime();
  if (begin >= end) {
    LogViewerNotice::show(tr("Begin time more than end time"));
    return;
  }
  clearRows();
  m_last = currentCriteria();
  const int id = checkedDevice();
  if (id <= 0) return;
  m_deviceId = id;
  CGlobalLogic::Instance()->queryDeviceLogInfo(m_devices->currentText(), 0, m_type->currentIndex(), begin,
                                               end, kNewSearch);
}

void CLogInfoDevice::page(int step) {
  clearRows();
  m_previousState = m_nextState = false;
  setPageButtons(false, false);
  const int id = checkedDevice();
  if (id <= 0) return;
  CGlobalLogic::Instance()->queryDeviceLogInfo(m_devices->currentText(), 0, m_type->currentIndex(),
                                               m_begin->dateTime(), m_end->dateTime(), step);
}

void CLogInfoDevice::onSearchPreviousLogInfo() { page(kPreviousPage); }
void CLogInfoDevice::onSearchNextLogInfo() { page(kNextPage); }

void CLogInfoDevice::onDeviceLogInfoSearch(Kelm_LogInfo entry, int count) {
  if (count == 0) {
    LogViewerNotice::show(tr("No logs"));
    return;
  }
  // Entries of a query for another device are not this table's.
  if (entry.DeviceID != m_deviceId) return;
  const DeviceLogTexts texts = translateDeviceLogEntry(
      entry.SubLogType, entry.Status, LogRecordText::fromField(entry.Info, sizeof entry.Info));
  const int row = m_model->rowCount();
  m_model->appendRow(
      {LogTableLook::centred(QString::number(row + 1)), LogTableLook::centred(entryTime(entry)),
       LogTableLook::centred(LogRecordText::fromField(entry.DeviceName, sizeof entry.DeviceName)),
       LogTableLook::centred(texts.type), LogTableLook::centred(texts.remark)});
}

void CLogInfoDevice::onSetBtnState(int device, int previous, int next) {
  if (device != m_deviceId) return;
  m_previousState = previous != 0;
  m_nextState = next != 0;
  setPageButtons(m_previousState, m_nextState);
}

void CLogInfoDevice::watchCriteria(const Criteria& now) {
  // Paging goes on only from the result on screen.
  if (now == m_last)
    setPageButtons(m_previousState, m_nextState);
  else
    setPageButtons(false, false);
}

void CLogInfoDevice::onDateTimeChangedBegin(const QDateTime&) { watchCriteria(currentCriteria()); }
void CLogInfoDevice::onDateTimeChangedEnd(const QDateTime&) { watchCriteria(currentCriteria()); }
void CLogInfoDevice::onCurrenIndexType(int) { watchCriteria(currentCriteria()); }

void CLogInfoDevice::onCurrenIndexDeviceName(int index) {
  watchCriteria(currentCriteria());
  // While the page refills the selector, the device chosen before is kept
  // and no capability is asked of the devices passing through.
  if (!m_tracking) return;
  m_deviceId = m_devices->itemData(index, Qt::UserRole).toInt();
  if (isVisible() && m_devices->count() > 0) onGetDevLogFunction();
}

void CLogInfoDevice::onUpdateDevicesInfo(int phase) {
  if (phase == 0) {
    m_tracking = false;
    return;
  }
  m_tracking = true;
  const int kept = m_devices->findData(m_deviceId, Qt::UserRole);
  if (kept >= 0) {
    m_devices->setCurrentIndex(kept);
  } else {
    m_devices->setCurrentIndex(m_devices->count() > 0 ? 0 : -1);
    // The first item may have been current already: no change announced it.
    m_deviceId = m_devices->currentData(Qt::UserRole).toInt();
    clearRows();
  }
  if (isVisible()) onGetDevLogFunction();
}

void CLogInfoDevice::onGetDevLogFunction() {
  m_deviceId = m_devices->currentData(Qt::UserRole).toInt();
  if (m_deviceId < 1) return;
  m_set->hide();
  readWholeRecord(kCapabilityType, kCapabilitySize);
}

void CLogInfoDevice::onGetDevLogConfig() {
  if (m_deviceId <= 0) return;
  readWholeRecord(CLogStorage::kConfigType, CLogStorage::kRecordSize);
}

void CLogInfoDevice::readWholeRecord(int type, int size) {
  // The answer comes as the facade's copy (onDeviceConfigUpdate); the engine
  // writes it back into the buffer it is handed too, maybe after the tab is
  // gone, so that buffer is a scratch one and never the tab's memory.
  CGlobalLogic::Instance()->getDeviceConfig(m_deviceId, kWholeDevice, type, readscratch::fresh(size), size,
                                            kNoValue);
}

void CLogInfoDevice::onDeviceConfigUpdate(int device, int, int type, const QByteArray& record, int size,
                                          int result) {
  // A late answer about the device chosen before says nothing of this one.
  if (!isVisible() || result <= 0 || device != m_deviceId) return;
  if (type == kCapabilityType && size == kCapabilitySize && record.size() > kLogStorageByte) {
    m_set->setVisible(record[kLogStorageByte] != 0);
  } else if (type == CLogStorage::kConfigType && size == CLogStorage::kRecordSize &&
             record.size() >= CLogStorage::kRecordSize) {
    m_storageRecord[0] = uint8_t(record[0]);
    m_storageRecord[1] = uint8_t(record[1]);
    m_storage->setStorageRecord(device, m_storageRecord.data());
    m_storage->exec();
  }
}

void CLogInfoDevice::onDeviceConfigSaved(int device, int, int type, int result) {
  if (!isVisible() || type != CLogStorage::kConfigType || device != m_storage->deviceId()) return;
  if (result > 0)
    LogViewerNotice::show(tr("Save Success !"));
  else
    LogViewerNotice::show(QStringLiteral("%1 nRet=%2").arg(tr("Save Fail")).arg(result));
}

void CLogInfoDevice::onClearDevLog() {
  clearRows();
  const int id = checkedDevice();
  if (id <= 0) return;
  // The facade shows the device's answer.
  CGlobalLogic::Instance()->clearDevLog(m_devices->currentText());
}

void CLogInfoDevice::onExportDeiceLogInfo() {
  const QDateTime begin = m_begin->dateTime();
  const QDateTime end = m_end->dateTime();
  if (begin >= end) {
    LogViewerNotice::show(tr("Begin time more than end time"));
    return;
  }
  m_last = currentCriteria();
  const int id = checkedDevice();
  if (id <= 0) return;
  m_deviceId = id;
  const QString path = DeviceLogExport::newPath();
  DeviceLogExport::Setup setup;
  setup.owner = this;
  setup.report = [this](int result, const QString& file) { emit exportLogResult(result, file); };
  setup.path = path;
  DeviceLogExport* job = DeviceLogExport::start(std::move(setup));
  if (!job->fileReady()) {
    DeviceLogExport::abandon(job);
    onExportResult(DeviceLogExport::kFileFailed, path);
    return;
  }
  const int sent = CGlobalLogic::Instance()->exportDeviceLogInfo(
      m_devices->currentText(), 0, m_type->currentIndex(), begin, end, deviceLogExportCallback, job);
  if (sent < 0) {
    DeviceLogExport::abandon(job);
    onExportResult(DeviceLogExport::kFailed, path);
  }
}

void CLogInfoDevice::onExportResult(int result, const QString& path) {
  const QString text = DeviceLogExport::endText(result, path, "CLogInfoDevice");
  if (!text.isEmpty()) LogViewerNotice::show(text);
}

void CLogInfoDevice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LogTableLook::spreadColumns(m_table);
}
