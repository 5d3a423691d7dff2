// The client's basic settings in one scrolling page: log retention, alarm
// list size, language, fluency, playback download format, timed snapshots,
// display, live-view and login options, starting with the desktop session,
// and the local folders. Every show reloads the form from what is stored;
// "Apply" stores it all (after checking what could refuse it, so a refused
// Apply stores nothing) and offers a restart when the language or the alarm
// tips changed; "Default" fills the form with defaults and stores the log
// retention, alarm rows, fluency and time sync at once.
// Threads: GUI thread only.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "FolderPick.h"

class CAlarmInfoWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QToolButton;

class CSysBaseConfig : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinCaptureSeconds = 30;
  static constexpr int kMaxCaptureSeconds = 6000;
  static constexpr int kDefaultCaptureSeconds = 60;
  static constexpr int kDefaultFluencyLevel = 4;

  // languageFolder: where the translation files are; empty: the program's.
  explicit CSysBaseConfig(QWidget* parent = nullptr, const QString& languageFolder = QString());

  // Replaces the folder dialog (tests).
  void setFolderChooser(FolderPick::Chooser chooser) { m_chooseFolder = std::move(chooser); }
  // The program the auto start entry runs and the entry's name (the
  // application's own by default).
  void setAutoStartProgram(const QString& appName, const QString& program);
  CAlarmInfoWidget* alarmList() const { return m_alarmList; }

 signals:
  // (timed snapshots on, interval in seconds), emitted by Apply.
  void sig_autoCapture(bool on, int seconds);

 public slots:
  void onApply();
  void onOpenFilePath();
  void onOpenLogFilePath();
  void onSettingDefault();
  void onShowWizard();
  void onOpenDownloadFilePath();
  void onAlarmRecordFilePath();
  void onCheckRememberPswStateChanged(int state);
  void onCheckAutoLoginStateChanged(int state);
  void onCheckAutoStartAppStateChanged(int state);
  void onAutoCaptureStateChanged(int state);
  void onOpenPlateFilePath();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void fillCombos(const QString& languageFolder);
  void connectForm();
  void hideUnusedRows();
  // The refusal of the form as it stands, or empty when Apply may store it.
  QString refusal() const;
  // Stores the folders; the names of those the engine refused.
  QStringList storeFolders();
  // Writes or removes the auto start entry; false when that failed.
  bool storeAutoStart();
  // Stores the remembered login, or forgets its password.
  void storeLogin(bool remember);
  // Stores the language and tips when they changed and offers the restart;
  // false when nothing changed.
  bool offerRestart();

  CAlarmInfoWidget* m_alarmList = nullptr;
  FolderPick::Chooser m_chooseFolder;
  QString m_appName;
  QString m_program;

  QComboBox* m_logRetention = nullptr;
  QComboBox* m_alarmInfoNum = nullptr;
  QComboBox* m_language = nullptr;
  QComboBox* m_fluency = nullptr;
  QComboBox* m_downFormat = nullptr;
  QCheckBox* m_autoCapture = nullptr;
  QSpinBox* m_captureSeconds = nullptr;
  QCheckBox* m_bitRate = nullptr;
  QCheckBox* m_startRealplay = nullptr;
  QCheckBox* m_autoLogin = nullptr;
  QCheckBox* m_rememberPassword = nullptr;
  QCheckBox* m_autoStartApp = nullptr;
  QCheckBox* m_autoStream = nullptr;
  QCheckBox* m_showAlarmTips = nullptr;
  QCheckBox* m_forbidChange = nullptr;
  QCheckBox* m_resumePreview = nullptr;
  QCheckBox* m_autoSyncTime = nullptr;
  QCheckBox* m_showWizard = nullptr;
  QToolButton* m_showWizardButton = nullptr;
  QLineEdit* m_picturePath = nullptr;
  QLineEdit* m_downloadPath = nullptr;
  QLineEdit* m_logPath = nullptr;
  QLineEdit* m_alarmRecordPath = nullptr;
  QLineEdit* m_platePath = nullptr;
  QLineEdit* m_startIp = nullptr;
  QLineEdit* m_endIp = nullptr;
  QList<QWidget*> m_unusedRows;
};
