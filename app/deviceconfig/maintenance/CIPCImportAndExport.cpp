#include "maintenance/CIPCImportAndExport.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>

#include "CModelManager.h"
#include "KelmChannelCounts.h"
#include "binding/ConfigRecordBinder.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/LogExportClock.h"
#include "framework/ConfigResultTexts.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "kelmconf/PathSanitizer.h"
#include "kelmconf/UniqueFilePath.h"
#include "maintenance/ConfigTransferRequests.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// A push button restyled by name, found by its form name.
QPushButton* button(QWidget* parent, const char* formName, const QString& text, const char* style) {
  auto* b = new QPushButton(text, parent);
  b->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(formName));
  b->setObjectName(QLatin1String(style));
  return b;
}

QLineEdit* readOnlyField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setReadOnly(true);
  return field;
}

QString stamp() { return LogExportClock::now().toString(QStringLiteral("yyyyMMddhhmmss")); }

bool holdsBytes(const QString& path) {
  const QFileInfo file(path);
  return file.isFile() && file.size() > 0;
}

}  // namespace

CIPCImportAndExport::CIPCImportAndExport(QWidget* parent)
    : CConfigPageBase(parent),
      m_choose(&ConfigTransferRequests::chooseWithDialog),
      m_transfers(new ConfigTransferRequests(this)) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CIPCImportAndExportConfig"));
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(40, 30, 40, 20);
  outer->setVerticalSpacing(20);
  auto* channelRow = new QHBoxLayout;
  channelRow->setSpacing(10);
  channelRow->addWidget(new QLabel(tr("ChannelNo"), this));
  m_channels = new QComboBox(this);
  m_channels->setObjectName(QStringLiteral("comboBox"));
  m_channels->setFixedSize(80, 25);
  channelRow->addWidget(m_channels);
  channelRow->addStretch();
  outer->addLayout(channelRow, 0, 0);

  auto* log = new QGroupBox(tr("IPC Log"), this);
  log->setObjectName(QStringLiteral("groupBox"));
  auto* logGrid = new QGridLayout(log);
  m_logName = readOnlyField(log, "lineEditFileName");
  QPushButton* exportLog = button(log, "btnExportIpcLog", tr("ExportLog"), "NormalToolButton");
  logGrid->addWidget(new QLabel(tr("FileName"), log), 0, 0);
  logGrid->addWidget(m_logName, 0, 1);
  logGrid->addWidget(exportLog, 0, 2);
  outer->addWidget(log, 1, 0);

  auto* config = new QGroupBox(tr("IPC Config"), this);
  config->setObjectName(QStringLiteral("groupBox_2"));
  auto* configGrid = new QGridLayout(config);
  m_import = readOnlyField(config, "lineEditImport");
  m_export = readOnlyField(config, "lineEditExport");
  QPushButton* browseFile = button(config, "btnBrowseFile", tr("Browse"), "WhiteToolButton");
  QPushButton* import = button(config, "btnImport", tr("Import"), "NormalToolButton");
  QPushButton* browsePath = button(config, "btnBrowsePath", tr("Browse"), "WhiteToolButton");
  QPushButton* exportConfig = button(config, "btnExport", tr("Export"), "NormalToolButton");
  configGrid->addWidget(new QLabel(tr("Import Config"), config), 0, 0);
  configGrid->addWidget(m_import, 0, 1);
  configGrid->addWidget(browseFile, 0, 2);
  configGrid->addWidget(import, 0, 3);
  configGrid->addWidget(new QLabel(tr("Export Config"), config), 1, 0);
  configGrid->addWidget(m_export, 1, 1);
  configGrid->addWidget(browsePath, 1, 2);
  configGrid->addWidget(exportConfig, 1, 3);
  outer->addWidget(config, 2, 0);
  outer->setRowStretch(3, 1);

  QPushButton* ok = button(this, "btnOK", tr("OK"), "WhiteToolButton");
  ok->setMinimumSize(80, 35);
  auto* okRow = new QHBoxLayout;
  okRow->addStretch();
  okRow->addWidget(ok);
  outer->addLayout(okRow, 4, 0);
  m_transferButtons = {exportLog, import, exportConfig};
  for (QPushButton* b : m_transferButtons) b->setEnabled(false);
  // The page reads no record: the base's buffer is registered and never sent.
  initConfigBuffer(kType, &m_record, kSize);

  connect(browsePath, &QPushButton::clicked, this, &CIPCImportAndExport::on_btnBrowsePath_clicked);
  connect(browseFile, &QPushButton::clicked, this, &CIPCImportAndExport::on_btnBrowseFile_clicked);
  connect(exportLog, &QPushButton::clicked, this, &CIPCImportAndExport::on_btnExportIpcLog_clicked);
  connect(exportConfig, &QPushButton::clicked, this, &CIPCImportAndExport::on_btnExport_clicked);
  connect(import, &QPushButton::clicked, this, &CIPCImportAndExport::on_btnImport_clicked);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CIPCImportAndExport::onChannelChanged);
  connect(ok, &QPushButton::clicked, this, &CConfigPageBase::returnToMainPanel);
  connect(m_transfers, &ConfigTransferRequests::exported, this, &CIPCImportAndExport::onExported);
  connect(m_transfers, &ConfigTransferRequests::imported, this, &CIPCImportAndExport::onImported);
}

void CIPCImportAndExport::showEvent(QShowEvent* event) {
  CConfigPageBase::showEvent(event);
  const DeviceConfigContext& bound = DeviceConfigContext::instance();
  onDeviceChanged(bound.deviceId, bound.channel);
}

void CIPCImportAndExport::onDeviceChanged(long lDeviceID, int nChannelID) {
  if (lDeviceID <= 0) return;
  m_device = lDeviceID;
  {
    const QSignalBlocker quiet(m_channels);
    m_channels->clear();
    Kelm_DeviceInfo info{};
    const CModelManager* models = CModelManager::Instance();
    if (models && CGlobalLogic::Instance()->getDeviceInfo(int(lDeviceID), &info) >= 0) {
      const int count = Kelm_ChannelTotal(info);
      for (int i = 0; i < count; ++i)
        if (models->isChannelOnline(int(lDeviceID), i)) m_channels->addItem(QString::number(i + 1), i);
    }
    const int bound = m_channels->findData(nChannelID);
    m_channels->setCurrentIndex(bound >= 0 ? bound : 0);
  }
  // Without an online channel no camera is there to move files with.
  for (QPushButton* b : m_transferButtons) b->setEnabled(m_channels->count() > 0);
  if (m_channels->count() == 0) m_logName->clear();
  onChannelChanged(m_channels->currentIndex());
}

int CIPCImportAndExport::chosenChannel() const { return m_channels->currentData().toInt(); }

QString CIPCImportAndExport::namePrefix() const {
  Kelm_DeviceInfo info{};
  QString name;
  if (CGlobalLogic::Instance()->getDeviceInfo(int(m_device), &info) >= 0)
    name = QString::fromUtf8(info.Name, int(qstrnlen(info.Name, sizeof info.Name)));
  return PathSanitizer::safeComponent(name, QStringLiteral("device")) +
         QStringLiteral("_ch%1_").arg(chosenChannel() + 1, 2, 10, QLatin1Char('0'));
}

void CIPCImportAndExport::onChannelChanged(int index) {
  if (index < 0) return;
  m_logName->setText(namePrefix() + QStringLiteral("Log_") + stamp() + QStringLiteral(".zip"));
}

void CIPCImportAndExport::on_btnBrowsePath_clicked() {
  const QString folder = m_choose(this, tr("Export Config File"), QString());
  if (!folder.isEmpty()) m_export->setText(folder);
}

void CIPCImportAndExport::on_btnBrowseFile_clicked() {
  const QString file = m_choose(this, tr("Import Config File"), QStringLiteral("Cfg (*.cfg)"));
  if (!file.isEmpty()) m_import->setText(file);
}

void CIPCImportAndExport::exportTo(int type, const QString& path) {
  const QByteArray request = ConfigTransferRequests::withPath(path);
  if (request.isEmpty()) {
    onExported(m_device, chosenChannel(), type, QByteArray(), KELM_ERR_FAILED);
    return;
  }
  (type == kTypeExportLog ? m_logPath : m_configPath) = path;
  m_transfers->requestExport(type, request, chosenChannel());
}

void CIPCImportAndExport::on_btnExportIpcLog_clicked() {
  const QString folder = m_choose(this, tr("Export IPC Config File"), QString());
  if (folder.isEmpty() || m_channels->count() == 0) return;
  QString stem = m_logName->text();
  stem.chop(int(qstrlen(".zip")));
  exportTo(kTypeExportLog, UniqueFilePath::make(folder, stem, QStringLiteral(".zip")));
}

void CIPCImportAndExport::on_btnExport_clicked() {
  const QString folder = m_export->text();
  if (folder.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select the export path first"));
    return;
  }
  if (m_channels->count() == 0) return;
  exportTo(kTypeExportConfig, UniqueFilePath::make(folder, namePrefix() + stamp(), QStringLiteral(".cfg")));
}

void CIPCImportAndExport::on_btnImport_clicked() {
  const QString path = m_import->text();
  if (path.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select the import file first"));
    return;
  }
  if (m_channels->count() == 0) return;
  const QByteArray record = ConfigTransferRequests::importRecordFor(path);
  if (record.isEmpty()) {
    FancyMessageBox::showMessage(tr("Open File Failed"));
    return;
  }
  m_transfers->sendImport(kType, record, chosenChannel());
}

void CIPCImportAndExport::onExported(long, int, int type, const QByteArray&, int result) {
  if (type == kTypeExportConfig) {
    // The engine answers 1 for a finished transfer and 0 for a failed one.
    FancyMessageBox::showMessage(result > 0 && holdsBytes(m_configPath) ? tr("Export Config Success!")
                                                                        : tr("Export Config Failed!"));
  } else if (type == kTypeExportLog) {
    FancyMessageBox::showMessage(result > 0 && holdsBytes(m_logPath) ? tr("Export IPC Log Success!")
                                                                     : tr("Export IPC Log Failed!"));
  }
}

QStringList CIPCImportAndExport::importNotices(int result) {
  QStringList notices;
  // The save's own line first, as every configuration save shows it (none
  // for a -100, which asks for a restart instead), then the camera's.
  if (!ConfigResultTexts::saveResultSilent(kType, result))
    notices << ConfigResultTexts::saveText(kType, result);
  notices << ConfigTransferRequests::importNotice(result, tr("Import IPC Config Success!"),
                                                  tr("Import IPC Config Failed!"));
  return notices;
}

void CIPCImportAndExport::onImported(long device, int, int type, int result) {
  if (type != kType) return;
  for (const QString& notice : importNotices(result)) FancyMessageBox::showMessage(notice);
  if (ConfigTransferRequests::askRestartAfter(device, result)) emit returnToMainPanel();
}
