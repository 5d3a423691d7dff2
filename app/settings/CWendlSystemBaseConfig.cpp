#include "CWendlSystemBaseConfig.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"
#include "SettingsFrame.h"
#include "TranslationLanguages.h"
#include "core/services/DriveSource.h"
#include "core/services/ProgramRestart.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kDefaultLeaveSpaceMb = 5000;
constexpr int kDefaultPackageMinutes = 60;

using SettingsFrame::label;

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text) {
  QCheckBox* box = SettingsFrame::checkBox(parent, name, text);
  box->setMinimumHeight(20);
  return box;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int step) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setButtonSymbols(QAbstractSpinBox::NoButtons);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->setMaximumWidth(100);
  box->setSingleStep(step);
  return box;
}

// Translatable names of the languages the program ships.
[[maybe_unused]] const char* const kLanguageNames[] = {
    QT_TRANSLATE_NOOP("CWendlSystemBaseConfig", "SimpChinese"),
    QT_TRANSLATE_NOOP("CWendlSystemBaseConfig", "Russian"),
    QT_TRANSLATE_NOOP("CWendlSystemBaseConfig", "TradChinese"),
    QT_TRANSLATE_NOOP("CWendlSystemBaseConfig", "Portugues(Br)"),
};
}  // namespace

CWendlSystemBaseConfig::CWendlSystemBaseConfig(QWidget* parent, const QString& languageFolder)
    : QWidget(parent), m_drives(DriveSource::current()) {
  buildForm();
  fillLanguages(languageFolder.isEmpty() ? TranslationLanguages::programFolder() : languageFolder);

  m_storage.applyLimits(findChild<QLabel*>(QStringLiteral("labelReseveSpace")),
                        findChild<QLabel*>(QStringLiteral("labelPacketTime")), tr("minute"));

  m_autoStream->setChecked(true);
  m_proxy->setChecked(CMainIni::skipP2P());
  m_proxyLabel->hide();
  m_proxy->hide();
  m_resumeLabel->hide();
  m_resumePreview->hide();
  updateDiskInfo();
  // Read once: a show keeps what the form last showed.
  m_autoLogin->setChecked(CMainIni::autoLogin());
}

CWendlSystemBaseConfig::~CWendlSystemBaseConfig() { removeDiskCheckBox(); }

void CWendlSystemBaseConfig::buildForm() {
  resize(924, 654);
  QGridLayout* grid = SettingsFrame::fill(this, 10, 20);
  QWidget* frame = grid->parentWidget();

  auto* languageLabel = label(frame, "label_2", tr("Language"));
  languageLabel->setMinimumSize(120, 25);
  grid->addWidget(languageLabel, 0, 0);
  auto* languageRow = new QHBoxLayout;
  m_language = new QComboBox(frame);
  m_language->setObjectName(QStringLiteral("comboBoxLanguage"));
  m_language->setMinimumSize(250, 25);
  m_language->setMaximumHeight(30);
  languageRow->addWidget(m_language);
  languageRow->addWidget(label(frame, "WarningLabel", tr("[Effective after restart]")));
  languageRow->addStretch();
  grid->addLayout(languageRow, 0, 1, 1, 2);

  grid->addWidget(label(frame, "label_3", tr("Disk Reserve Space:")), 1, 0);
  m_storage.leaveSpace = spinBox(frame, "m_sbLeaveSpace", 1);
  grid->addWidget(m_storage.leaveSpace, 1, 1);
  grid->addWidget(label(frame, "labelReseveSpace", QString()), 1, 2);

  grid->addWidget(label(frame, "label_4", tr("File Packet Time:")), 2, 0);
  m_storage.packageTime = spinBox(frame, "m_sbPackageTime", 5);
  grid->addWidget(m_storage.packageTime, 2, 1);
  grid->addWidget(label(frame, "labelPacketTime", QString()), 2, 2);

  grid->addWidget(label(frame, "label_5", tr("When space is full")), 3, 0);
  m_storage.stopRec = new QRadioButton(tr("Stop recording"), frame);
  m_storage.stopRec->setObjectName(QStringLiteral("m_rbStopRec"));
  m_storage.recover = new QRadioButton(tr("Overwrite"), frame);
  m_storage.recover->setObjectName(QStringLiteral("m_rbRecover"));
  auto* full = new QButtonGroup(this);
  full->addButton(m_storage.stopRec);
  full->addButton(m_storage.recover);
  grid->addWidget(m_storage.stopRec, 3, 1);
  grid->addWidget(m_storage.recover, 3, 2);

  grid->addWidget(label(frame, "label", tr("Record Path")), 4, 0);
  m_storage.diskGrid = new QGridLayout;
  m_storage.diskGrid->setObjectName(QStringLiteral("gridLayout"));
  grid->addLayout(m_storage.diskGrid, 4, 1, 1, 5);

  grid->addWidget(label(frame, "label_6", tr("Auto login")), 5, 0);
  m_autoLogin = checkBox(frame, "checkBoxAutoLogin", tr("Auto login"));
  grid->addWidget(m_autoLogin, 5, 1);
  auto* streamLabel = label(frame, "label_8", tr("Auto Stream"));
  streamLabel->setMinimumHeight(20);
  grid->addWidget(streamLabel, 6, 0);
  m_autoStream =
      checkBox(frame, "checkBoxAutoSelectStream", tr("Auto Switching between Sub Stream and Main Stream"));
  grid->addWidget(m_autoStream, 6, 1, 1, 2);
  grid->addWidget(label(frame, "labelAutoPlay", tr("Auto Realplay")), 7, 0);
  m_autoRealPlay = checkBox(frame, "checkBoxAutoRealPlay", tr("Auto Realplay After Login Device"));
  grid->addWidget(m_autoRealPlay, 7, 1, 1, 2);
  m_resumeLabel = label(frame, "labelResume", tr("Auto Realplay"));
  grid->addWidget(m_resumeLabel, 8, 0);
  m_resumePreview = checkBox(frame, "checkBoxResumeLastPreviewStatus", tr("Resume the last preview status"));
  grid->addWidget(m_resumePreview, 8, 1, 1, 2);
  grid->addWidget(label(frame, "label_9", tr("Auto Add Device")), 9, 0);
  m_autoAdd = checkBox(frame, "checkBoxAutoAdd", tr("Auto Search and Add if no Device Added"));
  grid->addWidget(m_autoAdd, 9, 1, 1, 2);
  grid->addWidget(label(frame, "label_7", tr("Auto SynTime")), 10, 0);
  m_autoSync = checkBox(frame, "checkBoxAutoSyncSystemTime", tr("Auto Synchronised the System Time"));
  grid->addWidget(m_autoSync, 10, 1, 1, 2);
  m_proxyLabel = label(frame, "labelProxy", tr("Cloud Login Type"));
  grid->addWidget(m_proxyLabel, 11, 0);
  m_proxy = checkBox(frame, "checkBoxProxyConnection", tr("Proxy Connection"));
  grid->addWidget(m_proxy, 11, 1, 1, 2);

  auto* buttons = new QHBoxLayout;
  auto* apply = new QToolButton(frame);
  apply->setObjectName(QStringLiteral("NormalToolButton"));
  apply->setAccessibleName(QStringLiteral("toolButtonApply"));
  apply->setText(tr("Apply"));
  apply->setMinimumSize(150, 30);
  auto* restore = new QToolButton(frame);
  restore->setObjectName(QStringLiteral("WhiteToolButton"));
  restore->setAccessibleName(QStringLiteral("toolButtonDefault"));
  restore->setText(tr("Default"));
  restore->setMinimumSize(150, 30);
  buttons->addWidget(apply);
  buttons->addWidget(restore);
  grid->addLayout(buttons, 13, 2);
  grid->setRowStretch(14, 1);
  grid->setColumnStretch(6, 1);

  connect(apply, &QToolButton::clicked, this, &CWendlSystemBaseConfig::onApply);
  connect(restore, &QToolButton::clicked, this, &CWendlSystemBaseConfig::onSettingDefault);
}

void CWendlSystemBaseConfig::fillLanguages(const QString& folder) {
  for (const QString& name : TranslationLanguages::fromFolder(folder))
    m_language->addItem(tr(name.toUtf8().constData()), name);
}

void CWendlSystemBaseConfig::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->type() != QEvent::Show) return;
  const int language = m_language->findData(CMainIni::language());
  if (language >= 0) m_language->setCurrentIndex(language);
  m_autoStream->setChecked(CMainIni::autoStream(true));
  m_autoAdd->setChecked(CMainIni::autoAddDevice());
  m_resumePreview->setChecked(CMainIni::resumePreview());
  m_autoSync->setChecked(CMainIni::autoSyncSystemTime());
  m_proxy->setChecked(CMainIni::skipP2P());
  updateSettings();
}

void CWendlSystemBaseConfig::removeDiskCheckBox() { m_storage.removeDiskBoxes(); }

void CWendlSystemBaseConfig::updateDiskInfo() {
  m_storage.buildDiskBoxes(this, *m_drives, QLatin1String(RecordDrives::kLocalRecordFolder));
}

void CWendlSystemBaseConfig::updateSettings() {
  m_autoRealPlay->setChecked(CMainIni::autoRealPlay());
  LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
  CGlobalLogic::Instance()->getRecordSettings(&settings);
  m_storage.show(settings);
}

bool CWendlSystemBaseConfig::collectRecordSettings(LocalRecordSettings& settings) {
  settings = Kelm_DefaultLocalRecordSettings();
  settings.IsCover = m_storage.recover->isChecked() ? 1 : 0;
  settings.LeaveSpace = m_storage.leaveSpace->value();
  settings.PackageTime = m_storage.packageTime->value();
  const QString refusal = RecordStorageForm::appendDisks(settings, m_storage.checkedRoots(), m_drives.get());
  if (refusal.isEmpty()) return true;
  FancyMessageBox::showMessage(refusal);
  return false;
}

void CWendlSystemBaseConfig::onApply() {
  // The drives are checked before anything is written, so a refused Apply
  // leaves every setting as it was.
  LocalRecordSettings settings;
  if (!collectRecordSettings(settings)) return;

  CMainIni::setAutoLogin(m_autoLogin->isChecked());
  if (m_autoLogin->isChecked()) CMainIni::setSavePassword(true);
  CMainIni::setAutoRealPlay(m_autoRealPlay->isChecked());
  CMainIni::setAutoSyncSystemTime(m_autoSync->isChecked());
  const bool stored = CGlobalLogic::Instance()->setRecordSettings(&settings) == 1;
  if (!stored)
    qCWarning(lcClientSettings) << "CWendlSystemBaseConfig: the engine refused the record settings";
  CMainIni::setAutoStream(m_autoStream->isChecked());
  CMainIni::setAutoAddDevice(m_autoAdd->isChecked());
  CMainIni::setResumePreview(false);

  const QString language = m_language->currentData().toString();
  if (language != CMainIni::language() || CMainIni::skipP2P() != m_proxy->isChecked()) {
    CMainIni::setLanguage(language);
    CMainIni::setSkipP2P(m_proxy->isChecked());
    CMessageDlg dialog(nullptr, tr("Restart"), tr("Do you want to restart this application immediately?"),
                       true, CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
    dialog.setObjectName(QStringLiteral("RestartDialog"));
    if (dialog.exec() == QDialog::Accepted) ProgramRestart::request();
    return;
  }
  FancyMessageBox::showMessage(stored ? tr("Success!") : tr("Failed!"));
}

void CWendlSystemBaseConfig::onSettingDefault() {
  const int simpChinese = m_language->findText(tr("SimpChinese"), Qt::MatchExactly | Qt::MatchCaseSensitive);
  m_language->setCurrentIndex(simpChinese >= 0 ? simpChinese : 0);
  m_resumePreview->setChecked(false);
  m_proxy->setChecked(false);
  m_autoStream->setChecked(true);
  m_autoAdd->setChecked(true);
  m_autoSync->setChecked(true);

  LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
  settings.LeaveSpace = kDefaultLeaveSpaceMb;
  settings.PackageTime = kDefaultPackageMinutes;
  settings.IsCover = 1;
  // With more than one drive the last one (not the system's first) records.
  if (m_storage.diskBoxes.size() >= 2) RecordDrives::appendDisk(settings, m_storage.diskBoxes.lastKey());
  if (CGlobalLogic::Instance()->setRecordSettings(&settings) != 1)
    qCWarning(lcClientSettings) << "CWendlSystemBaseConfig: the engine refused the default record settings";
  m_autoLogin->setChecked(false);
  updateSettings();
}
