#include "maintenance/COtherToolFunctionConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/LogExportClock.h"
#include "core/services/ConfigTransferFile.h"
#include "framework/ConfigResultTexts.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "kelmconf/UniqueFilePath.h"
#include "maintenance/ConfigTransferRequests.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kOfferA = 0;
constexpr int kCloudSerialLogin = 2;
// A board whose local upgrade is withdrawn, with its build date.
constexpr const char* kWithdrawnBoard = "HI3518E_72R06M_T41";
constexpr int kWithdrawnDate[] = {2014, 9, 26};
constexpr int kOfferB = 16;

constexpr const char* kDays[] = {
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Never"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Everyday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Sunday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Monday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Tuesday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Wednesday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Thursday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Friday"),
    QT_TRANSLATE_NOOP("COtherToolFunctionConfig", "Saturday"),
};

// The automatic-upgrade switch is the device's to offer, by two bytes.
bool upgradeOffered(const DeviceConfigContext&, const char* record, int size) {
  return size > kOfferB && record[kOfferA] != 0 && record[kOfferB] != 0;
}

QToolButton* formButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setProperty("formName", QString::fromLatin1(name));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setMinimumSize(80, 35);
  return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

RecordTable COtherToolFunctionConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  FieldGate offered;
  offered.kind = FieldGate::Custom;
  offered.custom = &upgradeOffered;
  // The hour is shown unless the day is "Never", the age only for a
  // custom deletion; a hidden hour still goes back as it shows.
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::combo("comboBoxAutoReboot", kRebootDay),
                            BoundField::combo("comboBoxAtTime", kRebootHour).shownWhile("comboBoxAutoReboot"),
                            BoundField::onOff("checkBoxAutoUpgrade", kAutoUpgrade, 1).gated(offered),
                        }),
      BoundGroup::widgets({"labelAt"}).shownWhile("comboBoxAutoReboot"),
      BoundGroup::widgets({"lineEditDaysAgo", "labelDaysAgo"}).shownWhile("comboBoxAutoDelete"),
  };
  table.minimumChanged = 2;
  return table;
}

COtherToolFunctionConfig::COtherToolFunctionConfig(QWidget* parent)
    : CConfigPageBase(parent),
      m_choose(&ConfigTransferRequests::chooseWithDialog),
      m_transfers(new ConfigTransferRequests(this)) {
  setObjectName(QStringLiteral("DeviceConfigWidget_COtherToolFunctionConfig"));
  initConfigBuffer(kType, &m_record, kSize);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(40, 30, 40, 20);
  auto* upgrade = new QGroupBox(tr("Upgrade"), this);
  upgrade->setObjectName(QStringLiteral("groupBoxUpgrade"));
  m_upgradeGroup = upgrade;
  auto* upgradeGrid = new QGridLayout(upgrade);
  m_path = new QLineEdit(upgrade);
  m_path->setObjectName(QStringLiteral("lineEditFilePath"));
  QToolButton* browse = formButton(upgrade, "toolButtonBrowse", tr("Browse"));
  QToolButton* local = formButton(upgrade, "toolButtonLocalUpgrade", tr("Upgrade"));
  m_localRow = {label(upgrade, "labelLocalUpgrade", tr("Local Upgrade:")),
                label(upgrade, "labelFileName", tr("FileName")), m_path, browse, local};
  for (int i = 0; i < m_localRow.size(); ++i) upgradeGrid->addWidget(m_localRow[i], 0, i);
  m_onlineVersion = label(upgrade, "labelOnlineUpgradeVersion", QString());
  QToolButton* online = formButton(upgrade, "toolButtonOnlineUpgrade", tr("Upgrade"));
  m_onlineButton = online;
  m_onlineRow = {label(upgrade, "labelUpgradeOnlineUpgrade", tr("Online Upgrade:")), m_onlineVersion};
  upgradeGrid->addWidget(m_onlineRow[0], 1, 0);
  upgradeGrid->addWidget(m_onlineVersion, 1, 1, 1, 3);
  upgradeGrid->addWidget(online, 1, 4);
  outer->addWidget(upgrade);
  connect(browse, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeBrowse);
  connect(local, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade);
  connect(online, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade);

  auto* group = new QGroupBox(tr("Auto Maintenance"), this);
  group->setObjectName(QStringLiteral("groupBoxAutoMaintenance"));
  group->setMinimumSize(800, 160);
  auto* grid = new QGridLayout(group);
  auto* day = new QComboBox(group);
  day->setObjectName(QStringLiteral("comboBoxAutoReboot"));
  for (const char* text : kDays) day->addItem(tr(text));
  auto* hour = new QComboBox(group);
  hour->setObjectName(QStringLiteral("comboBoxAtTime"));
  for (int h = 0; h < 24; ++h) hour->addItem(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
  QLabel* at = label(group, "labelAt", tr("At"));
  m_delete = new QComboBox(group);
  m_delete->setObjectName(QStringLiteral("comboBoxAutoDelete"));
  m_delete->addItems({tr("DeleteNever"), tr("DeleteCustom")});
  m_days = new QLineEdit(group);
  m_days->setObjectName(QStringLiteral("lineEditDaysAgo"));
  m_days->setValidator(new QIntValidator(0, kMaxDays, m_days));
  m_days->setFixedWidth(50);
  QLabel* daysLabel = label(group, "labelDaysAgo", tr("DaysAgo"));
  m_upgradeLabel = label(group, "labelOnlineUpgrade", tr("OnLineUpgrade"));
  m_upgrade = new QCheckBox(tr("AutoUpgrade"), group);
  m_upgrade->setObjectName(QStringLiteral("checkBoxAutoUpgrade"));
  grid->addWidget(label(group, "labelAutoReboot", tr("AutoReboot")), 0, 0);
  grid->addWidget(day, 0, 1);
  grid->addWidget(at, 0, 2);
  grid->addWidget(hour, 0, 3);
  grid->addWidget(label(group, "labelAutoDelete", tr("AutoDelete")), 1, 0);
  grid->addWidget(m_delete, 1, 1);
  grid->addWidget(m_days, 1, 2);
  grid->addWidget(daysLabel, 1, 3);
  grid->addWidget(m_upgradeLabel, 2, 0);
  grid->addWidget(m_upgrade, 2, 1);
  grid->setColumnStretch(4, 1);
  outer->addWidget(group);
  auto* transfer = new QGroupBox(tr("Import and Export"), this);
  transfer->setObjectName(QStringLiteral("groupBoxImportAndExport"));
  auto* transferRow = new QHBoxLayout(transfer);
  QToolButton* importConfig = formButton(transfer, "toolButtonImportConfig", tr("ImportConfig"));
  QToolButton* exportConfig = formButton(transfer, "toolButtonExportConfig", tr("ExportConfig"));
  transferRow->addWidget(importConfig);
  transferRow->addWidget(exportConfig);
  // The log transfers have no action on this page.
  for (const auto& [name, text] : {std::pair{"toolButtonImportLog", tr("ImportLog")},
                                   std::pair{"toolButtonExportLog", tr("ExportLog")}}) {
    QToolButton* unused = formButton(transfer, name, text);
    transferRow->addWidget(unused);
    unused->hide();
  }
  transferRow->addStretch();
  outer->addWidget(transfer);
  outer->addStretch();
  QToolButton* ok = formButton(this, "toolButtonOK", tr("OK"));
  QToolButton* cancel = formButton(this, "toolButtonCancel", tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);
  bindRecord(recordTable());
  connect(m_days, &QLineEdit::textChanged, this, &COtherToolFunctionConfig::onDaysAgoChanged);
  // The automatic deletion is the page's own editor: its changes are edits.
  connect(m_delete, &QComboBox::currentIndexChanged, this, &COtherToolFunctionConfig::noteOwnEdit);
  connect(m_days, &QLineEdit::textChanged, this, &COtherToolFunctionConfig::noteOwnEdit);
  connect(importConfig, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnImportConfig);
  connect(exportConfig, &QToolButton::clicked, this, &COtherToolFunctionConfig::onBtnExportConfig);
  connect(m_transfers, &ConfigTransferRequests::exported, this, &COtherToolFunctionConfig::onExported);
  connect(m_transfers, &ConfigTransferRequests::imported, this, &COtherToolFunctionConfig::onImported);
  connect(ok, &QToolButton::clicked, this, &COtherToolFunctionConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CConfigPageBase::returnToMainPanel);
}

void COtherToolFunctionConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                              int nResult) {
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nType != kType || nResult != 1) return;
  m_path->clear();
  offerUpgrade(lDeviceID);
  const int64_t days = RecordBytes::readInt(configBuffer(), kSize, kDeleteDays, 4, true);
  m_delete->setCurrentIndex(days > 0 ? 1 : 0);
  m_days->setText(QString::number(days > 0 ? days : 1));
  const bool offered = upgradeOffered(DeviceConfigContext::instance(), configBuffer(), kSize);
  m_upgradeLabel->setVisible(offered);
  m_upgrade->setVisible(offered);
}

void COtherToolFunctionConfig::offerUpgrade(long device) {
  const char* r = configBuffer();
  bool local = true;
  bool online = true;
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(int(device), &info) > 0 && info.LoginType == kCloudSerialLogin)
    local = online = false;
  const auto word = [&](int at) { return RecordBytes::readInt(r, kSize, at, 4, true); };
  const QString board = RecordBytes::readText(r, kSize, kBoard, kBuildDate - kBoard);
  const int year = int(word(kBuildDate)), month = int(word(kBuildDate + 4)), day = int(word(kBuildDate + 8));
  if (board.contains(QLatin1String(kWithdrawnBoard)) && year == kWithdrawnDate[0] &&
      month == kWithdrawnDate[1] && day == kWithdrawnDate[2])
    local = false;
  for (QWidget* w : m_localRow) w->setVisible(local);
  online = online && r[kOnlineOffered] != 0;
  bool button = false;
  if (online) {
    if (word(kOnlineCheck) <= 0) {
      m_onlineVersion->setText(tr("Online Failed"));
    } else if (word(kOnlineFound) <= 0) {
      m_onlineVersion->setText(tr("Online Version New"));
    } else {
      const QByteArray built = QStringLiteral("%1-%2-%3")
                                   .arg(year, 4, 10, QLatin1Char('0'))
                                   .arg(month, 2, 10, QLatin1Char('0'))
                                   .arg(day, 2, 10, QLatin1Char('0'))
                                   .toUtf8();
      const QByteArray found =
          RecordBytes::readText(r, kSize, kOnlineDate, kOnlineBlock + kOnlineBlockSize - kOnlineDate)
              .toUtf8();
      const QString name = RecordBytes::readText(r, kSize, kOnlineBlock, kOnlineDate - kOnlineBlock);
      const qsizetype version = name.indexOf(QLatin1String("_V"));
      button = found > built && version >= 0;
      m_onlineVersion->setText(button ? name.mid(version + 1) : tr("Online Version New"));
    }
  }
  for (QWidget* w : m_onlineRow) w->setVisible(online);
  m_onlineButton->setVisible(online && button);
  m_upgradeGroup->setVisible(local || online);
}

QString COtherToolFunctionConfig::checkedUpgradeFile() {
  const QString path = m_path->text();
  if (path.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select a upgrade file!"));
    return QString();
  }
  // A typed path is held to the same length as a chosen one.
  if (path.size() > kMaxPathChars) {
    FancyMessageBox::showMessage(tr("The upgrade filepath is too long!"));
    return QString();
  }
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable() || file.size() <= 0) {
    FancyMessageBox::showMessage(tr("The upgrade file can not be read: %1").arg(path));
    return QString();
  }
  return path;
}

void COtherToolFunctionConfig::onBtnLocalUpgradeBrowse() {
  const QString path = m_choose(this, tr("Upgrade File"), QStringLiteral("*zip *.bin"));
  if (path.isEmpty()) return;
  if (path.size() > kMaxPathChars) {
    FancyMessageBox::showMessage(tr("The upgrade filepath is too long!"));
    return;
  }
  m_path->setText(path);
}

void COtherToolFunctionConfig::onBtnLocalUpgradeUpgrade() {
  const QString path = checkedUpgradeFile();
  if (path.isEmpty()) return;
  m_sending = path.toUtf8();
  emit startUpgrade(m_sending.data(), int(path.size()), 0);
  emit returnToMainPanel();
}

void COtherToolFunctionConfig::onBtnOnlineUpgradeUpgrade() {
  m_sending = QByteArray(configBuffer() + kOnlineBlock, kOnlineBlockSize);
  // The device names the firmware it found; the block goes as one text.
  m_sending.append('\0');
  emit startUpgrade(m_sending.data(), kOnlineBlockSize, 1);
  emit returnToMainPanel();
}

void COtherToolFunctionConfig::onDaysAgoChanged(const QString& text) {
  bool ok = false;
  const qlonglong days = text.toLongLong(&ok);
  if (ok && days > kMaxDays)
    m_days->setText(QString::number(kMaxDays));
  else if (!ok || days <= 0)
    m_days->setText(QStringLiteral("1"));
}

int COtherToolFunctionConfig::formDeleteDays() const {
  return m_delete->currentIndex() == 0 ? 0 : std::clamp(m_days->text().toInt(), 1, kMaxDays);
}

int COtherToolFunctionConfig::shownDeleteDays() const {
  // The record as last read or saved, not a save's bytes that may yet be refused.
  const QByteArray loaded = binder() ? binder()->lastLoaded() : QByteArray(configBuffer(), kSize);
  const int64_t stored = RecordBytes::readInt(loaded.constData(), int(loaded.size()), kDeleteDays, 4, true);
  return stored > 0 ? int(std::min<int64_t>(stored, kMaxDays)) : 0;
}

bool COtherToolFunctionConfig::hasOwnEdits() const { return formDeleteDays() != shownDeleteDays(); }

bool COtherToolFunctionConfig::completeRecord(char* record, int size) {
  RecordBytes::writeInt(record, size, kDeleteDays, 4, formDeleteDays());
  return true;
}

void COtherToolFunctionConfig::onApply() { onSaveConfig(); }

void COtherToolFunctionConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

bool COtherToolFunctionConfig::fileMode() const {
  return DeviceConfigContext::instance().capability(kCapFileTransfer);
}

void COtherToolFunctionConfig::onBtnImportConfig() {
  const QString path = m_choose(this, tr("Import Config File"), QStringLiteral("Cfg (*.cfg)"));
  if (path.isEmpty()) return;
  if (fileMode()) {
    // The engine reads the file itself.
    const QByteArray record = ConfigTransferRequests::importRecordFor(path);
    if (record.isEmpty()) {
      FancyMessageBox::showMessage(tr("Open File Failed"));
      return;
    }
    m_transfers->sendImport(kTypeFileImport, record);
    return;
  }
  DEVICEIMPORTANDEXPORT_CONFIG content{};
  const ConfigTransferFile::ReadResult read = ConfigTransferFile::read(path, content);
  if (read != ConfigTransferFile::ReadResult::Ok) {
    // A file larger than the record is refused whole, never sent cut short.
    FancyMessageBox::showMessage(read == ConfigTransferFile::ReadResult::Unreadable
                                     ? tr("Open File Failed")
                                     : ConfigTransferFile::refusal(read));
    return;
  }
  m_transfers->sendImport(kTypeTransfer,
                          QByteArray(reinterpret_cast<const char*>(&content), int(sizeof content)));
}

void COtherToolFunctionConfig::onImported(long device, int, int type, int result) {
  if (type != kTypeFileImport && type != kTypeTransfer) return;
  if (ConfigTransferRequests::announceImport(device, result, tr("Import Config Success!"),
                                             tr("Import Config Failed!")))
    emit returnToMainPanel();
}

void COtherToolFunctionConfig::onBtnExportConfig() {
  const QString folder = m_choose(this, tr("Export Config File"), QString());
  if (folder.isEmpty()) return;
  m_exportFolder = folder;
  if (!fileMode()) {
    m_transfers->requestExport(kTypeTransfer, QByteArray(ConfigTransferRequests::kSize, '\0'));
    return;
  }
  // The engine writes the file the device sends to this path.
  OemDeviceStatusInfo status{};
  QString version;
  if (CGlobalLogic::Instance()->copyOemDeviceStatus(int(DeviceConfigContext::instance().deviceId), &status) >
      0)
    version = QString::fromUtf8(status.Version, int(qstrnlen(status.Version, sizeof status.Version)));
  const QString path = UniqueFilePath::make(
      folder, ConfigTransferFile::exportStem(version, LogExportClock::now()), QStringLiteral(".cfg"));
  const QByteArray request = ConfigTransferRequests::withPath(path);
  if (request.isEmpty()) {
    FancyMessageBox::showMessage(tr("Export Config Failed!"));
    return;
  }
  m_exportPath = path;
  m_transfers->requestExport(kTypeFileExport, request);
}

void COtherToolFunctionConfig::onExported(long, int, int type, const QByteArray& record, int result) {
  if (type != kTypeFileExport && type != kTypeTransfer) return;
  if (result <= 0) {
    FancyMessageBox::showMessage(tr("Export Config Failed!") + QLatin1Char(' ') +
                                 CGlobalLogic::errorString(result));
    return;
  }
  if (type == kTypeFileExport) {
    // The engine's word alone is not a file: a transfer that moved no bytes is no export.
    const QFileInfo file(m_exportPath);
    FancyMessageBox::showMessage(file.isFile() && file.size() > 0 ? tr("Export Config Success!")
                                                                  : tr("Export Config Failed!"));
    return;
  }
  const int length = ConfigTransferRequests::statedLength(record);
  if (length <= 0) {
    FancyMessageBox::showMessage(tr("Export Config Failed!"));
    return;
  }
  const QString path = UniqueFilePath::make(
      m_exportFolder,
      ConfigTransferFile::exportStem(ConfigTransferRequests::answerName(record), LogExportClock::now()),
      QStringLiteral(".cfg"));
  if (!ConfigTransferFile::write(path, record.constData() + ConfigTransferRequests::kDataAt, length)) {
    FancyMessageBox::showMessage(tr("The config file can not be written: %1").arg(path));
    return;
  }
  FancyMessageBox::showMessage(tr("Export Config Success!"));
}
