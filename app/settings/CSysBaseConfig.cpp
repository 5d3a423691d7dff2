#include "CSysBaseConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <cstring>

#include "AutoStartEntry.h"
#include "CAlarmInfoWidget.h"
#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"
#include "TranslationLanguages.h"
#include "core/services/CAutoCapture.h"
#include "core/services/ProgramRestart.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "core/settings/StoredPassword.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// Index i of the retention and alarm row boxes stands for these.
constexpr int kRetentionDays[] = {30, 60, 90};
constexpr int kAlarmRows[] = {30000, 60000, 90000};

template <size_t N>
int indexOf(const int (&values)[N], int value) {
  for (size_t i = 0; i < N; ++i)
    if (values[i] == value) return int(i);
  return 0;
}

template <size_t N>
int valueAt(const int (&values)[N], int index) {
  return index >= 0 && size_t(index) < N ? values[index] : values[0];
}

// Translatable names of the languages the program ships.
[[maybe_unused]] const char* const kLanguageNames[] = {
    QT_TRANSLATE_NOOP("CSysBaseConfig", "SimpChinese"),
    QT_TRANSLATE_NOOP("CSysBaseConfig", "Russian"),
    QT_TRANSLATE_NOOP("CSysBaseConfig", "TradChinese"),
    QT_TRANSLATE_NOOP("CSysBaseConfig", "Portugues(Br)"),
};

struct LoggedInUser {
  QString name;
  QString password;
  int accountType = 0;
};

LoggedInUser loggedInUser() {
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  CGlobalLogic::Instance()->getLoginedUser(&user);
  // The engine's fields need not end in a zero byte.
  auto text = [](const char* field, size_t size) {
    return QString::fromUtf8(field, qsizetype(strnlen(field, size)));
  };
  return {text(user.Name, sizeof user.Name), text(user.Password, sizeof user.Password), user.AccountType};
}

// A stored decimal number, or 0 for a text that is not one.
int decimal(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok, 10);
  return ok ? value : 0;
}
}  // namespace

CSysBaseConfig::CSysBaseConfig(QWidget* parent, const QString& languageFolder)
    : QWidget(parent),
      m_chooseFolder(FolderPick::dialogChooser()),
      m_appName(QCoreApplication::applicationName()),
      m_program(QCoreApplication::applicationFilePath()) {
  // Only passes the alarm row limit on; it is never shown.
  m_alarmList = new CAlarmInfoWidget(this);
  m_alarmList->hide();
  buildForm();
  fillCombos(languageFolder.isEmpty() ? TranslationLanguages::programFolder() : languageFolder);
  m_captureSeconds->setRange(kMinCaptureSeconds, kMaxCaptureSeconds);
  connectForm();
  hideUnusedRows();
  // The wizard choice only concerns local accounts.
  if (CMainIni::loginInfo().loginType != 0) m_showWizard->hide();
}

void CSysBaseConfig::setAutoStartProgram(const QString& appName, const QString& program) {
  m_appName = appName;
  m_program = program;
}

void CSysBaseConfig::fillCombos(const QString& languageFolder) {
  m_logRetention->addItems({tr("30days"), tr("60days"), tr("90days")});
  m_alarmInfoNum->addItems({tr("30000"), tr("60000"), tr("90000")});
  const char* const fluency[] = {QT_TR_NOOP("Most Fluency"),  QT_TR_NOOP("More Fluency"),
                                 QT_TR_NOOP("Fluency"),       QT_TR_NOOP("Middle"),
                                 QT_TR_NOOP("Real Time"),     QT_TR_NOOP("More Real Time"),
                                 QT_TR_NOOP("Most Real Time")};
  for (int level = 1; level <= 7; ++level) m_fluency->addItem(tr(fluency[level - 1]), level);
  m_downFormat->addItem(tr("H264"), 0);
  m_downFormat->addItem(tr("AVI"), 1);
  for (const QString& name : TranslationLanguages::fromFolder(languageFolder))
    m_language->addItem(tr(name.toUtf8().constData()), name);
}

void CSysBaseConfig::connectForm() {
  connect(m_rememberPassword, &QCheckBox::stateChanged, this,
          &CSysBaseConfig::onCheckRememberPswStateChanged);
  connect(m_autoLogin, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoLoginStateChanged);
  connect(m_autoStartApp, &QCheckBox::stateChanged, this, &CSysBaseConfig::onCheckAutoStartAppStateChanged);
  connect(m_autoCapture, &QCheckBox::stateChanged, this, &CSysBaseConfig::onAutoCaptureStateChanged);
  connect(this, &CSysBaseConfig::sig_autoCapture, CAutoCapture::Instance(), &CAutoCapture::onAutoCapture);
}

void CSysBaseConfig::hideUnusedRows() {
  for (QWidget* w : m_unusedRows) w->hide();
}

void CSysBaseConfig::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->type() != QEvent::Show) return;
  const int language = m_language->findData(CMainIni::language());
  if (language >= 0) m_language->setCurrentIndex(language);
  m_logRetention->setCurrentIndex(indexOf(kRetentionDays, CMainIni::logSavingDays()));
  m_alarmInfoNum->setCurrentIndex(indexOf(kAlarmRows, CMainIni::maxAlarmInfoNum()));
  const int fluency = m_fluency->findData(CMainIni::fluencyLevel());
  if (fluency >= 0) m_fluency->setCurrentIndex(fluency);
  // A stored format the box does not offer shows the first.
  const int format = CMainIni::playbackDownFormat();
  m_downFormat->setCurrentIndex(format >= 0 && format < m_downFormat->count() ? format : 0);

  // In this order, so the boxes show the stored values through the rules
  // that tie them together.
  m_autoStartApp->setChecked(AutoStartEntry::isPresent(m_appName, m_program));
  CGlobalLogic* logic = CGlobalLogic::Instance();
  m_picturePath->setText(logic->getCapturePath());
  m_downloadPath->setText(logic->getDownloadPath());
  m_alarmRecordPath->setText(logic->alarmRecordPath());
  m_autoStream->setChecked(CMainIni::autoStream(false));
  m_resumePreview->setChecked(CMainIni::resumePreview());
  m_showWizard->setChecked(CMainIni::showWizard());
  m_autoLogin->setChecked(CMainIni::autoLogin());
  m_showAlarmTips->setChecked(CMainIni::showAlarmTips());
  m_startRealplay->setChecked(CMainIni::autoRealPlay());
  m_rememberPassword->setChecked(CMainIni::savePassword());
  m_autoCapture->setChecked(CMainIni::autoCapture());
  m_captureSeconds->setEnabled(m_autoCapture->isChecked());
  m_captureSeconds->setValue(CMainIni::autoCaptureTime());
  m_forbidChange->setChecked(CMainIni::forbidChange());
  m_bitRate->setChecked(CMainIni::showBitRate());
  m_autoSyncTime->setChecked(CMainIni::autoSyncSystemTime());
  m_startIp->setText(QString::number(CMainIni::modifyIpStart()));
  m_endIp->setText(QString::number(CMainIni::modifyIpEnd()));
  m_logPath->setText(CMainIni::logExportPath());
}

void CSysBaseConfig::onCheckRememberPswStateChanged(int state) {
  if (state == Qt::Checked) return;
  m_autoStartApp->setChecked(false);
  m_autoLogin->setChecked(false);
}

void CSysBaseConfig::onCheckAutoLoginStateChanged(int state) {
  if (state != Qt::Checked) m_autoStartApp->setChecked(false);
}

void CSysBaseConfig::onCheckAutoStartAppStateChanged(int state) {
  if (state != Qt::Checked) return;
  m_rememberPassword->setChecked(true);
  m_autoLogin->setChecked(true);
}

void CSysBaseConfig::onAutoCaptureStateChanged(int state) {
  m_captureSeconds->setEnabled(state == Qt::Checked);
}

void CSysBaseConfig::onShowWizard() {}

void CSysBaseConfig::onOpenFilePath() { FolderPick::into(m_picturePath, this, m_chooseFolder); }

void CSysBaseConfig::onOpenLogFilePath() { FolderPick::into(m_logPath, this, m_chooseFolder); }

void CSysBaseConfig::onAlarmRecordFilePath() { FolderPick::into(m_alarmRecordPath, this, m_chooseFolder); }

void CSysBaseConfig::onOpenDownloadFilePath() {
  FolderPick::into(
      m_downloadPath, this, m_chooseFolder,
      {RecordDrives::kMaxDownloadPathChars, tr("Download path is too long, please reset the download path")});
}

void CSysBaseConfig::onOpenPlateFilePath() {
  FolderPick::into(
      m_platePath, this, m_chooseFolder,
      {RecordDrives::kMaxDownloadPathChars, tr("Plate path is too long, please reset the plate path")});
}

QString CSysBaseConfig::refusal() const {
  const int seconds = m_captureSeconds->value();
  if (seconds < kMinCaptureSeconds) return tr("Auto capture time interval must be more than 30 seconds");
  if (seconds > kMaxCaptureSeconds) return tr("Auto capture time interval must be at most 6000 seconds");
  if (m_autoStartApp->isChecked() &&
      (AutoStartEntry::filePath(m_appName).isEmpty() || AutoStartEntry::execValue(m_program).isEmpty()))
    return tr("This program can not be started with the desktop session");
  return QString();
}

void CSysBaseConfig::onApply() {
  // Everything that can refuse the form is checked before anything is
  // written, so a refused Apply leaves every setting as it was.
  const QString refused = refusal();
  if (!refused.isEmpty()) {
    FancyMessageBox::showMessage(refused);
    return;
  }
  QStringList failed;

  CMainIni::setShowBitRate(m_bitRate->isChecked());
  CMainIni::setForbidChange(m_forbidChange->isChecked());
  CMainIni::setModifyIpStart(decimal(m_startIp->text()));
  CMainIni::setModifyIpEnd(decimal(m_endIp->text()));

  const bool capture = m_autoCapture->isChecked();
  const int seconds = m_captureSeconds->value();
  CMainIni::setAutoCapture(capture);
  CMainIni::setAutoCaptureTime(seconds);
  emit sig_autoCapture(capture, seconds);

  CMainIni::setAutoStream(m_autoStream->isChecked());
  const int days = valueAt(kRetentionDays, m_logRetention->currentIndex());
  CMainIni::setLogSavingDays(days);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->setLogSavingDays(days);
  const int rows = valueAt(kAlarmRows, m_alarmInfoNum->currentIndex());
  CMainIni::setMaxAlarmInfoNum(rows);
  m_alarmList->setMaxAlarmInfoNum(rows);

  const int level = m_fluency->currentData().toInt();
  if (level != CMainIni::fluencyLevel() && logic->setFluencylevel(level) < 0) failed << tr("Fluency Level");
  CMainIni::setFluencyLevel(level);
  CMainIni::setPlaybackDownFormat(m_downFormat->currentIndex());
  CMainIni::setAutoSyncSystemTime(m_autoSyncTime->isChecked());
  CMainIni::setResumePreview(m_resumePreview->isChecked());

  if (!storeAutoStart()) failed << tr("Auto start application");
  failed << storeFolders();

  CMainIni::setShowWizard(m_showWizard->isChecked());
  CMainIni::setAutoLogin(m_autoLogin->isChecked());
  CMainIni::setSavePassword(m_rememberPassword->isChecked());
  storeLogin(m_rememberPassword->isChecked());
  CMainIni::setAutoRealPlay(m_startRealplay->isChecked());

  if (!failed.isEmpty()) {
    qCWarning(lcClientSettings) << "CSysBaseConfig: not stored:" << failed;
    FancyMessageBox::showMessage(tr("Save Failed: %1").arg(failed.join(QStringLiteral(", "))));
  }
  if (!offerRestart() && failed.isEmpty()) FancyMessageBox::showMessage(tr("Success!"));
}

bool CSysBaseConfig::storeAutoStart() {
  QString error;
  const bool stored = m_autoStartApp->isChecked() ? AutoStartEntry::write(m_appName, m_program, &error)
                                                  : AutoStartEntry::remove(m_appName, &error);
  if (!stored) qCWarning(lcClientSettings) << "CSysBaseConfig: auto start entry:" << error;
  return stored;
}

QStringList CSysBaseConfig::storeFolders() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  QStringList failed;
  if (logic->setCapturePath(RecordDrives::withSlashes(m_picturePath->text())) != 1)
    failed << tr("Picture Path");
  if (logic->setDownloadPath(RecordDrives::withSlashes(m_downloadPath->text())) != 1)
    failed << tr("Download Path");
  // The row is hidden: an engine without the folder keeps none.
  const QString alarmRecord = RecordDrives::withSlashes(m_alarmRecordPath->text());
  if (!alarmRecord.isEmpty() && logic->setAlarmRecordPath(alarmRecord) != 1)
    failed << tr("Alarm Record Path");
  CMainIni::setLogExportPath(m_logPath->text());
  return failed;
}

void CSysBaseConfig::storeLogin(bool remember) {
  const LoggedInUser user = loggedInUser();
  if (remember) {
    CMainIni::setLoginInfo(user.name, StoredPassword::encode(user.password), user.accountType);
    return;
  }
  // A password the operator no longer wants remembered is not kept either.
  const LoginAccount stored = CMainIni::loginInfo();
  if (!stored.password.isEmpty()) CMainIni::setLoginInfo(stored.user, QString(), stored.loginType);
}

bool CSysBaseConfig::offerRestart() {
  const QString language = m_language->currentData().toString();
  const bool tips = m_showAlarmTips->isChecked();
  if (language == CMainIni::language() && tips == CMainIni::showAlarmTips()) return false;
  CMainIni::setLanguage(language);
  CMainIni::setShowAlarmTips(tips);
  const int answer =
      CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                            tr("Do you want to restart this application immediately?"), tr("Yes"), tr("No"));
  // The shell records the open live views (and the preview to resume)
  // before the program restarts.
  if (answer == 0) ProgramRestart::request(true);
  return true;
}

void CSysBaseConfig::onSettingDefault() {
  m_logRetention->setCurrentIndex(0);
  m_alarmInfoNum->setCurrentIndex(0);
  const int days = kRetentionDays[0];
  const int rows = m_alarmInfoNum->currentText().toInt();
  CMainIni::setLogSavingDays(days);
  CMainIni::setMaxAlarmInfoNum(rows);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  logic->setLogSavingDays(days);
  m_alarmList->setMaxAlarmInfoNum(rows);

  // Without a user folder the folders stay as they are rather than landing
  // at the file system's root.
  const QString userFolder = CMainIni::userFolder();
  if (!userFolder.isEmpty()) {
    m_picturePath->setText(userFolder + QStringLiteral("/pictures"));
    m_downloadPath->setText(userFolder + QStringLiteral("/downloads"));
    m_alarmRecordPath->setText(userFolder + QStringLiteral("/AlarmRecord"));
  }

  const int simpChinese = m_language->findText(tr("SimpChinese"), Qt::MatchExactly | Qt::MatchCaseSensitive);
  m_language->setCurrentIndex(simpChinese >= 0 ? simpChinese : 0);

  for (QCheckBox* box : {m_autoCapture, m_bitRate, m_forbidChange, m_autoStartApp, m_resumePreview,
                         m_autoStream, m_startRealplay})
    box->setChecked(false);
  m_showAlarmTips->setChecked(true);
  for (QCheckBox* box : {m_showWizard, m_autoLogin, m_rememberPassword}) box->setChecked(false);

  m_captureSeconds->setValue(kDefaultCaptureSeconds);
  m_startIp->setText(QStringLiteral("101"));
  m_endIp->setText(QStringLiteral("255"));
  m_fluency->setCurrentIndex(m_fluency->findData(kDefaultFluencyLevel));
  m_downFormat->setCurrentIndex(0);
  if (CMainIni::fluencyLevel() != kDefaultFluencyLevel && logic->setFluencylevel(kDefaultFluencyLevel) < 0)
    qCWarning(lcClientSettings) << "CSysBaseConfig: the engine refused the default fluency level";
  CMainIni::setFluencyLevel(kDefaultFluencyLevel);
  m_autoSyncTime->setChecked(true);
  CMainIni::setAutoSyncSystemTime(true);
  if (!userFolder.isEmpty()) m_logPath->setText(userFolder + QStringLiteral("/log"));
}
