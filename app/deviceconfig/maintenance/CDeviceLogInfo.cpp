#include "CDeviceLogInfo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "core/facade/CGlobalLogic.h"
#include "core/facade/UniqueDeviceName.h"
#include "core/logs/DeviceLogExport.h"
#include "core/logs/DeviceLogText.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"

namespace {

// Paging steps of a device log query.
constexpr int kFirstPage = 0;
constexpr int kPreviousPage = 1;
constexpr int kNextPage = 2;
constexpr int kColumns = 5;

constexpr const char* kLogTypes[] = {
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "All"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "SystemManager"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "StorageManager"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "RecordOperation"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "UserManager"),
    QT_TRANSLATE_NOOP("CDeviceLogInfo", "FileAccess"),
};

QString entryTime(const Kelm_LogInfo& e) {
  return QDateTime(QDate(e.Year, e.Month, e.Day), QTime(e.Hour, e.Minute, e.Second))
      .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QPushButton* formButton(QWidget* parent, const char* name, const QString& text, QSize minimum) {
  auto* b = new QPushButton(text, parent);
  b->setProperty("formName", QString::fromLatin1(name));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setMinimumSize(minimum);
  return b;
}

}  // namespace

CDeviceLogInfo::CDeviceLogInfo(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QString::fromLatin1(kContext));
  buildForm();
  initConfigBuffer(kType, &m_record, kSize);
  // The log travels as entries: the page reads no record, however it is built.
  setRowKind(ConfigPageRow::Action);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(m_search, &QPushButton::clicked, this, &CDeviceLogInfo::onSearchDeviceLogInfo);
  connect(m_export, &QPushButton::clicked, this, &CDeviceLogInfo::onExportDeiceLogInfo);
  connect(m_clear, &QPushButton::clicked, this, &CDeviceLogInfo::onClearDevLog);
  connect(m_previous, &QPushButton::clicked, this, &CDeviceLogInfo::onSearchPreviousLogInfo);
  connect(m_next, &QPushButton::clicked, this, &CDeviceLogInfo::onSearchNextLogInfo);
  connect(m_ok, &QPushButton::clicked, this, &CConfigPageBase::returnToMainPanel);
  connect(m_type, &QComboBox::currentIndexChanged, this, &CDeviceLogInfo::onCurrenIndexType);
  // A changed date stops paging as a changed type does, as on the log page.
  connect(m_begin, &QDateTimeEdit::dateTimeChanged, this,
          [this] { onCurrenIndexType(m_type->currentIndex()); });
  connect(m_end, &QDateTimeEdit::dateTimeChanged, this,
          [this] { onCurrenIndexType(m_type->currentIndex()); });
  connect(logic, &CGlobalLogic::deviceLogInfoSearch, this, &CDeviceLogInfo::onDeviceLogInfoSearch);
  connect(logic, &CGlobalLogic::emitLoginfoDeviceBtnState, this, &CDeviceLogInfo::onSetBtnState);
  // Emitted on an engine thread: queued to the page.
  connect(this, &CDeviceLogInfo::exportLogResult, this, &CDeviceLogInfo::onExportResult,
          Qt::QueuedConnection);
}

CDeviceLogInfo::~CDeviceLogInfo() { DeviceLogExport::detach(this); }

void CDeviceLogInfo::buildForm() {
  const double scale = CMainIni::uiScale();
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(20, 30, 20, 20);
  auto* query = new QGridLayout;
  query->setHorizontalSpacing(20);
  query->setVerticalSpacing(15);
  m_begin = LogTableLook::timeEdit(this, QStringLiteral("dateTimeEditBeginTime"), QTime(0, 0, 0));
  m_end = LogTableLook::timeEdit(this, QStringLiteral("dateTimeEditEndTime"), QTime(23, 59, 59));
  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("TypeComboBox"));
  m_type->setFixedHeight(25);
  for (const char* text : kLogTypes) m_type->addItem(tr(text));
  const QSize small(75, 25);
  m_search = formButton(this, "btnSearch", tr("Search"), small);
  m_clear = formButton(this, "btnClear", tr("Clear"), small);
  m_export = formButton(this, "btnExport", tr("Export"), small);
  query->addWidget(new QLabel(tr("StartTime\uFF1A"), this), 0, 0);
  query->addWidget(m_begin, 0, 1, 1, 2);
  query->addWidget(new QLabel(tr("EndTime\uFF1A"), this), 0, 3);
  query->addWidget(m_end, 0, 4, 1, 3);
  query->addWidget(new QLabel(tr("LogType\uFF1A"), this), 1, 0);
  query->addWidget(m_type, 1, 1, 1, 2);
  query->addWidget(m_search, 1, 3, 1, 2);
  query->addWidget(m_clear, 1, 5);
  query->addWidget(m_export, 1, 6);
  outer->addLayout(query, 0, 0);
  outer->addItem(new QSpacerItem(222, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);

  m_model = new QStandardItemModel(0, kColumns, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Remark")});
  m_table = LogTableLook::table(this, m_model, {int(40 * scale), 150, 100, 150, 300});
  m_table->setObjectName(QStringLiteral("logInfoTableView"));
  const QSize pageButton(100, 30);
  m_previous = formButton(this, "btnPrevious", tr("Previous Page"), pageButton);
  m_next = formButton(this, "btnNext", tr("Next Page"), pageButton);
  auto* tableGrid = new QGridLayout;
  tableGrid->setHorizontalSpacing(30);
  tableGrid->addWidget(m_table, 0, 0, 1, 4);
  tableGrid->addLayout(LogTableLook::pageRow(this, m_previous, m_next), 1, 0, 1, 4);
  outer->addLayout(tableGrid, 1, 0, 1, 2);

  m_ok = formButton(this, "btnOK", tr("OK"), QSize(80, 30));
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(m_ok);
  outer->addLayout(bottom, 2, 0, 1, 2);
  setPageButtons(false, false);
}

CDeviceLogInfo::Query CDeviceLogInfo::currentQuery() const {
  return Query{m_begin->dateTime(), m_end->dateTime(), m_type->currentIndex()};
}

void CDeviceLogInfo::setPageButtons(bool previous, bool next) {
  m_previous->setEnabled(previous);
  m_next->setEnabled(next);
}

void CDeviceLogInfo::clearLogTable() { m_model->removeRows(0, m_model->rowCount()); }

QString CDeviceLogInfo::checkedDeviceName() {
  const UniqueDeviceName::Result found = UniqueDeviceName::of(int(DeviceConfigContext::instance().deviceId));
  switch (found.outcome) {
    case UniqueDeviceName::Outcome::Unique: return found.name;
    case UniqueDeviceName::Outcome::Shared:
      FancyMessageBox::showMessage(
          tr("Another device is also named \"%1\": rename one to reach its log").arg(found.name));
      return QString();
    case UniqueDeviceName::Outcome::Missing: break;
  }
  FancyMessageBox::showMessage(CGlobalLogic::errorString(-2));
  return QString();
}

void CDeviceLogInfo::showEvent(QShowEvent* event) {
  CConfigPageBase::showEvent(event);
  // Each showing starts with no rows and no paging: the rows were another
  // binding's, maybe another device's.
  clearLogTable();
  m_previousState = m_nextState = false;
  setPageButtons(false, false);
  // Grey until the device answers: an unreachable one is not searched,
  // exported or cleared as if it were there.
  m_answered = false;
  setQueryEnabled(false);
  if (DeviceConfigRouter* router = DeviceConfigRouter::current()) router->requestConfig(this, kType, kSize);
}

void CDeviceLogInfo::setQueryEnabled(bool on) {
  for (QWidget* w :
       {static_cast<QWidget*>(m_begin), static_cast<QWidget*>(m_end), static_cast<QWidget*>(m_type),
        static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_clear), static_cast<QWidget*>(m_export),
        static_cast<QWidget*>(m_table)})
    w->setEnabled(on);
}

void CDeviceLogInfo::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  // A failed read ends the wait as well, without a notice.
  m_answered = true;
  clearLogTable();
  m_previousState = m_nextState = false;
  setPageButtons(false, false);
  setQueryEnabled(true);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDeviceLogInfo::onSearchDeviceLogInfo() {
  const Query now = currentQuery();
  if (now.begin >= now.end) {
    FancyMessageBox::showMessage(tr("Begin time more than end time"));
    return;
  }
  clearLogTable();
  m_last = now;
  const QString name = checkedDeviceName();
  if (name.isEmpty()) return;
  CGlobalLogic::Instance()->queryDeviceLogInfo(name, 0, now.type, now.begin, now.end, kFirstPage);
}

void CDeviceLogInfo::page(int step) {
  clearLogTable();
  onSetBtnState(int(DeviceConfigContext::instance().deviceId), 0, 0);
  const QString name = checkedDeviceName();
  if (name.isEmpty()) return;
  const Query now = currentQuery();
  CGlobalLogic::Instance()->queryDeviceLogInfo(name, 0, now.type, now.begin, now.end, step);
}

void CDeviceLogInfo::onSearchPreviousLogInfo() { page(kPreviousPage); }
void CDeviceLogInfo::onSearchNextLogInfo() { page(kNextPage); }

void CDeviceLogInfo::onDeviceLogInfoSearch(Kelm_LogInfo entry, int count) {
  if (!isVisible()) return;
  // An empty range is told by one cleared entry, which names no device.
  if (count == 0) {
    FancyMessageBox::showMessage(tr("No logs"));
    return;
  }
  // Entries of another device's query are not this page's.
  if (entry.DeviceID != DeviceConfigContext::instance().deviceId) return;
  const DeviceLogTexts texts = translateDeviceLogEntry(
      entry.SubLogType, entry.Status, LogRecordText::fromField(entry.Info, sizeof entry.Info), kContext);
  const int row = m_model->rowCount();
  m_model->appendRow(
      {LogTableLook::centred(QString::number(row + 1)), LogTableLook::centred(entryTime(entry)),
       LogTableLook::centred(LogRecordText::fromField(entry.DeviceName, sizeof entry.DeviceName)),
       LogTableLook::centred(texts.type), LogTableLook::centred(texts.remark)});
}

void CDeviceLogInfo::onSetBtnState(int device, int previous, int next) {
  if (device != DeviceConfigContext::instance().deviceId) return;
  m_previousState = previous != 0;
  m_nextState = next != 0;
  setPageButtons(m_previousState, m_nextState);
}

void CDeviceLogInfo::onCurrenIndexType(int) {
  // Paging goes on only from the query whose page is on screen.
  if (currentQuery() == m_last)
    setPageButtons(m_previousState, m_nextState);
  else
    setPageButtons(false, false);
}

void CDeviceLogInfo::onClearDevLog() {
  CMessageDlg prompt(nullptr, tr("Clear Log"), tr("Are you sure to clear device log ?"), true,
                     CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
  if (prompt.exec() != QDialog::Accepted) return;
  clearLogTable();
  const QString name = checkedDeviceName();
  if (name.isEmpty()) return;
  // The facade shows the device's answer.
  CGlobalLogic::Instance()->clearDevLog(name);
}

void CDeviceLogInfo::onExportDeiceLogInfo() {
  const QString path = DeviceLogExport::newPath();
  DeviceLogExport::Setup setup;
  setup.owner = this;
  setup.report = [this](int result, const QString& file) { emit exportLogResult(result, file); };
  setup.path = path;
  setup.header = {tr("No"), tr("Time"), tr("User Name"), tr("Type"), tr("Remark")};
  setup.context = kContext;
  DeviceLogExport* job = DeviceLogExport::start(std::move(setup));
  if (!job->fileReady()) {
    DeviceLogExport::abandon(job);
    onExportResult(DeviceLogExport::kFileFailed, path);
    return;
  }
  // The file holds its header whatever follows.
  const Query now = currentQuery();
  if (now.begin >= now.end) {
    DeviceLogExport::abandon(job);
    FancyMessageBox::showMessage(tr("Begin time more than end time"));
    return;
  }
  m_last = now;
  const QString name = checkedDeviceName();
  if (name.isEmpty()) {
    DeviceLogExport::abandon(job);
    return;
  }
  if (CGlobalLogic::Instance()->exportDeviceLogInfo(name, 0, now.type, now.begin, now.end,
                                                    deviceLogExportCallback, job) < 0) {
    DeviceLogExport::abandon(job);
    onExportResult(DeviceLogExport::kFailed, path);
  }
}

void CDeviceLogInfo::onExportResult(int result, const QString& path) {
  const QString text = DeviceLogExport::endText(result, path, kContext);
  if (!text.isEmpty()) FancyMessageBox::showMessage(text);
}

void CDeviceLogInfo::resizeEvent(QResizeEvent* event) {
  CConfigPageBase::resizeEvent(event);
  LogTableLook::spreadColumns(m_table);
}
