#include "CLogInfoClient.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextStream>
#include <QThread>
#include <cstring>

#include "ClientLogExport.h"
#include "ClientLogText.h"
#include "LogViewerNotice.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/CSqlLogManager.h"
#include "core/logs/LogExportClock.h"
#include "core/logs/LogPageCursor.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/UniqueFilePath.h"
#include "widgets/messages/LoadingOverlay.h"
#include "widgets/tables/LogTableLook.h"

namespace {

constexpr int kOperationLog = 0;
constexpr int kNewSearch = LogPageCursor::NewSearch;
constexpr int kPrevious = LogPageCursor::Previous;
constexpr int kNext = LogPageCursor::Next;
// The last page the log database can step to: "Next Page" stops there.
constexpr int kLastPage = LogPageCursor::kMaxPages - 1;
constexpr int kColumns = 7;
// A query that has not ended within one frame shows the busy overlay.
constexpr int kOverlayDelayMs = 16;
constexpr int kOverlaySide = 64;

QString loggedInUserName() {
  Kelm_UserInfo user{};
  if (CGlobalLogic::Instance()->getLoginedUser(&user) < 1) return {};
  return LogRecordText::fromField(user.Name, sizeof user.Name);
}

int deviceNameOf(int id, QString* name) {
  Kelm_DeviceInfo info{};
  const int found = CGlobalLogic::Instance()->getDeviceInfo(id, &info);
  if (found >= 1) *name = LogRecordText::fromField(info.Name, sizeof info.Name);
  return found;
}

QHash<int, QString> engineDeviceNames() {
  QHash<int, QString> names;
  Kelm_DeviceInfo info{};
  CGlobalLogic* logic = CGlobalLogic::Instance();
  for (int more = logic->getFirstDevice(&info, 1); more > 0; more = logic->getNextDevice(&info, 1))
    names.insert(info.ID, LogRecordText::fromField(info.Name, sizeof info.Name));
  return names;
}

}  // namespace

CLogInfoClient::CLogInfoClient(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CLogInfoClient"));
  buildWidgets();
  m_overlay =
      new LoadingOverlay(this, Qt::Horizontal, QStringLiteral("/image/loading_64_64.gif"), kOverlaySide);
  m_overlay->setObjectName(QStringLiteral("QueryOverlay"));
  m_overlay->hide();
  m_overlayDelay.setSingleShot(true);
  m_overlayDelay.setInterval(kOverlayDelayMs);
  connect(&m_overlayDelay, &QTimer::timeout, this, [this] {
    if (!m_querying) return;
    m_overlay->setGeometry(rect());
    m_overlay->raise();
    m_overlay->showLoading();
  });
  m_queryContext = new QObject;
  m_queryContext->moveToThread(&m_queryThread);
  connect(&m_queryThread, &QThread::finished, m_queryContext, &QObject::deleteLater);
  m_queryThread.setObjectName(QStringLiteral("ClientLogQuery"));
  m_queryThread.start();
  CSqlLogManager* logs = CSqlLogManager::Instance();
  connect(m_type, &QComboBox::currentIndexChanged, this, &CLogInfoClient::onChangeTypeItem);
  connect(m_subType, &QComboBox::currentIndexChanged, this, &CLogInfoClient::onChangeSubTypeItem);
  connect(logs, &CSqlLogManager::queryLogInfoResult, this, &CLogInfoClient::onQueryLogInfoResult);
  connect(m_search, &QPushButton::clicked, this, &CLogInfoClient::onSearchLogInfo);
  connect(m_export, &QPushButton::clicked, this, &CLogInfoClient::onBtnBackup);
  connect(m_previous, &QPushButton::clicked, this, &CLogInfoClient::onSearchPreviousLogInfo);
  connect(m_next, &QPushButton::clicked, this, &CLogInfoClient::onSearchNextLogInfo);
  connect(logs, &CSqlLogManager::getQueryLogInfoNumResult, this, &CLogInfoClient::ongetQueryLogInfoNumResult);
  connect(m_backup, &QPushButton::clicked, this, &CLogInfoClient::onBtnBackup);
  connect(m_begin, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoClient::onBeginDateTimeChanged);
  connect(m_end, &QDateTimeEdit::dateTimeChanged, this, &CLogInfoClient::onEndDateTimeChanged);
  m_type->addItem(tr("Operation Log"));
  m_type->setCurrentIndex(0);
  onChangeTypeItem(0);
}

CLogInfoClient::~CLogInfoClient() {
  // A query still running ends first; its queued rows die with this tab.
  m_queryThread.quit();
  m_queryThread.wait();
  // The scan holds this tab's export: let it end before both go.
  if (m_exportThread) {
    m_exportThread->wait();
    delete m_exportThread;
  }
}

void CLogInfoClient::buildWidgets() {
  const double scale = CMainIni::uiScale();
  auto* grid = new QGridLayout(this);
  auto* beginLabel = new QLabel(tr("BeginTime:"), this);
  beginLabel->setFixedWidth(120);
  m_begin = LogTableLook::timeEdit(this, QStringLiteral("BeginTimeEdit"), QTime(0, 0, 0));
  m_end = LogTableLook::timeEdit(this, QStringLiteral("EndTimeEdit"), QTime(23, 59, 59));
  m_end->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* topSpacer = new QWidget(this);
  topSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  grid->addWidget(beginLabel, 0, 0);
  grid->addWidget(m_begin, 0, 1, 1, 2);
  grid->addWidget(new QLabel(tr("EndTime:"), this), 0, 3);
  grid->addWidget(m_end, 0, 4);
  grid->addWidget(topSpacer, 0, 7, 2, 1);

  m_type = new QComboBox(this);
  m_type->setObjectName(QStringLiteral("TypeCombo"));
  m_type->setFixedWidth(130);
  m_subType = new QComboBox(this);
  m_subType->setObjectName(QStringLiteral("SubTypeCombo"));
  m_subType->setFixedWidth(165);
  auto* keyLabel = new QLabel(tr("KeyWords:"), this);
  keyLabel->hide();
  m_keyWords = new QLineEdit(this);
  m_keyWords->setFixedWidth(200);
  m_keyWords->setContextMenuPolicy(Qt::NoContextMenu);
  m_keyWords->hide();
  m_search = LogTableLook::button(this, tr("Search"), QSize(100, 40));
  m_export = LogTableLook::button(this, tr("Export"), QSize(100, 40));
  grid->addWidget(new QLabel(tr("Type:"), this), 1, 0);
  grid->addWidget(m_type, 1, 1);
  grid->addWidget(m_subType, 1, 2);
  grid->addWidget(keyLabel, 1, 3);
  grid->addWidget(m_keyWords, 1, 4);
  grid->addWidget(m_search, 1, 5);
  grid->addWidget(m_export, 1, 6);

  auto* backupRow = new QHBoxLayout;
  m_backup = LogTableLook::button(this, tr("Backup"), QSize(100, 30));
  m_backupSpacer = new QWidget(this);
  backupRow->addWidget(m_backup);
  backupRow->addWidget(m_backupSpacer);
  hideBackupRow();
  grid->addLayout(backupRow, 2, 0, 1, 7);

  m_model = new QStandardItemModel(0, kColumns, this);
  m_model->setHorizontalHeaderLabels(
      {tr("No."), tr("Time"), tr("User Name"), tr("Type"), tr("Device"), tr("Channel"), tr("Remark")});
  m_table = LogTableLook::table(this, m_model, {int(40 * scale), 150, 100, 150, 150, 150, 100});
  grid->addWidget(m_table, 3, 0, 1, 8);

  const QSize pageButton(int(100 * scale), int(35 * scale));
  m_previous = LogTableLook::button(this, tr("Previous Page"), pageButton);
  m_next = LogTableLook::button(this, tr("Next Page"), pageButton);
  m_previous->setEnabled(false);
  m_next->setEnabled(false);
  grid->addLayout(LogTableLook::pageRow(this, m_previous, m_next), 4, 0, 1, 8);
}

void CLogInfoClient::hideBackupRow() {
  m_backup->hide();
  m_backupSpacer->hide();
}

int CLogInfoClient::subType() const { return m_subType->currentData(Qt::UserRole).toInt(); }

void CLogInfoClient::onChangeSubTypeItem(int) { hideBackupRow(); }
void CLogInfoClient::onBeginDateTimeChanged(const QDateTime&) { hideBackupRow(); }
void CLogInfoClient::onEndDateTimeChanged(const QDateTime&) { hideBackupRow(); }

void CLogInfoClient::onChangeTypeItem(int) {
  hideBackupRow();
  m_subType->clear();
  for (int code : ClientLogText::offeredSubTypes())
    m_subType->addItem(code == 0 ? tr("All") : ClientLogText::subTypeText(code), code);
}

void CLogInfoClient::onQueryLogInfoResult(Kelm_LogInfo record) {
  const int row = m_model->rowCount();
  const ClientLogText::Cells c = ClientLogText::cells(record, loggedInUserName(), deviceNameOf,
                                                      ClientLogText::Use::Table, &CGlobalLogic::errorString);
  QList<QStandardItem*> items;
  auto cell = [&items](const QString& text, bool set = true) {
    QStandardItem* item = set ? LogTableLook::centred(text) : nullptr;
    items << item;
  };
  cell(QString::number(row + 1));
  cell(c.time);
  cell(c.user);
  cell(c.type);
  cell(c.device, record.DeviceID > 0);
  cell(c.channel, record.ChannelID >= 0);
  cell(c.remark);
  // The row with its cells in one insertion: each setItem into an inserted
  // row announced a layout change, on which the view and its headers went
  // over every row again, 7 times per row of a page.
  m_model->insertRow(row, items);
}

void CLogInfoClient::query(int step) {
  m_querying = true;
  m_search->setEnabled(false);
  m_previous->setEnabled(false);
  m_next->setEnabled(false);
  m_overlayDelay.start();
  const QDateTime from = m_begin->dateTime();
  const QDateTime to = m_end->dateTime();
  const int type = subType();
  QMetaObject::invokeMethod(
      m_queryContext,
      [from, to, type, step] {
        CSqlLogManager::Instance()->queryLogInfo(kPageSize, from, to, kOperationLog, type, step);
      },
      Qt::QueuedConnection);
}

void CLogInfoClient::onSearchLogInfo() {
  if (m_querying) return;
  if (m_begin->dateTime() >= m_end->dateTime()) {
    LogViewerNotice::show(tr("Begin time more than end time"));
    return;
  }
  onClearLogInfo();
  query(kNewSearch);
}

void CLogInfoClient::onClearLogInfo() { m_model->removeRows(0, m_model->rowCount()); }

void CLogInfoClient::onSearchPreviousLogInfo() {
  if (m_querying) return;
  onClearLogInfo();
  query(kPrevious);
}

void CLogInfoClient::onSearchNextLogInfo() {
  if (m_querying) return;
  onClearLogInfo();
  query(kNext);
}

void CLogInfoClient::ongetQueryLogInfoNumResult(int pageIndex, int rows, int, int) {
  m_querying = false;
  m_overlayDelay.stop();
  m_overlay->hideLoading();
  m_search->setEnabled(true);
  if (rows == 0) LogViewerNotice::show(tr("No logs"));
  m_previous->setEnabled(pageIndex > 0 && rows <= kMoreRows);
  // The database keeps the bounds of kMaxPages pages: the last of them
  // offers no further step, which it would refuse.
  m_next->setEnabled(pageIndex >= 0 && pageIndex < kLastPage && rows == kMoreRows);
}

bool CLogInfoClient::exporting() const { return m_exportThread && !m_exportThread->isFinished(); }

void CLogInfoClient::onBtnBackup() {
  if (exporting()) return;  // one file at a time; the running one reports first
  if (m_exportThread) {
    delete m_exportThread;
    m_exportThread = nullptr;
  }
  ClientLogExport::Request request;
  // Named by the second it starts, and never an earlier export's file: one
  // begun within that second gets a name of its own.
  request.path =
      UniqueFilePath::make(CMainIni::logExportPath(),
                           QStringLiteral("Client_%1_Log_%2").arg(tr("Operation"), LogExportClock::stamp()),
                           QStringLiteral(".csv"));
  request.from = m_begin->dateTime();
  request.to = m_end->dateTime();
  request.subType = subType();
  request.loggedInUser = loggedInUserName();
  request.deviceNames = engineDeviceNames();
  m_exportJob = std::make_unique<ClientLogExport>(std::move(request));
  ClientLogExport* job = m_exportJob.get();
  m_export->setEnabled(false);
  m_exportThread = QThread::create([job] { job->run(*CSqlLogManager::Instance()); });
  m_exportThread->setObjectName(QStringLiteral("ClientLogExport"));
  connect(m_exportThread, &QThread::finished, this, &CLogInfoClient::onBackupFinish);
  m_exportThread->start();
}

void CLogInfoClient::onBackupFinish() {
  m_export->setEnabled(true);
  if (!m_exportJob) return;
  if (m_exportJob->failed())
    LogViewerNotice::show(tr("Client log info export failed: %1").arg(m_exportJob->path()));
  else
    LogViewerNotice::show(tr("Client log info export success"));
}

void CLogInfoClient::onExportClientLogInfo() {
  if (m_model->rowCount() == 0) {
    LogViewerNotice::show(tr("No logs"));
    return;
  }
  // Appended to, as it always was, but a file of its own: an earlier text
  // export of the same second is not continued with these rows.
  const QString path = UniqueFilePath::make(
      CMainIni::logExportPath(),
      tr("Client Log") + QLatin1Char('(') + (m_type->currentIndex() == 0 ? tr("Operation") : tr("Alarm")) +
          QStringLiteral(")-") + LogExportClock::stamp(),
      QStringLiteral(".txt"));
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Text)) {
    LogViewerNotice::show(tr("Can not creat DeviceLog.txt!"));
    return;
  }
  QTextStream out(&file);
  auto text = [this](int row, int column) { return m_model->index(row, column).data().toString(); };
  const QStringList labels{tr("No"),      tr("Time"),  QStringLiteral("User Name"), tr("Type"), tr("Device"),
                           tr("Channel"), tr("Remark")};
  for (int row = 0; row < m_model->rowCount(); ++row) {
    QString line;
    for (int column = 0; column < labels.size(); ++column)
      line += labels[column] + QLatin1Char(':') + text(row, column) + QStringLiteral("\t ");
    line.chop(1);  // the row ends in a tab
    out << line << '\n';
  }
  out << '\n';
  out.flush();
  file.close();
  if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
    LogViewerNotice::show(tr("Client log info export failed: %1").arg(path));
  else
    LogViewerNotice::show(tr("Client log info export success"));
}

void CLogInfoClient::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_overlay->setGeometry(rect());
  const int w = int(m_table->width() - 40 * CMainIni::uiScale());
  for (int column = 1; column <= 4; ++column) m_table->setColumnWidth(column, 2 * w / 12);
  m_table->setColumnWidth(5, w / 12);
  m_table->setColumnWidth(6, 2 * w / 12 - 20);
}
