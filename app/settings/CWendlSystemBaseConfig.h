// The "Basic Config" tab of the system configuration page: language, login
// and live-view options (global config.ini through CMainIni), the per-user
// Monitor options, and the engine's local recording settings with the record
// drives. Nothing is stored before "Apply" except that "Default" hands the
// default record settings to the engine at once. A language or proxy change
// offers a restart. Every show reloads the form from what is stored.
// Drives come from the program's DriveSource.
// Threads: GUI thread only.
#pragma once

#include <QMap>
#include <QWidget>
#include <memory>

#include "KelmRecords.h"
#include "RecordStorageForm.h"

class DriveSource;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QSpinBox;
class QToolButton;

class CWendlSystemBaseConfig : public QWidget {
  Q_OBJECT

 public:
  // languageFolder: where the translation files are; empty: the program's.
  explicit CWendlSystemBaseConfig(QWidget* parent = nullptr, const QString& languageFolder = QString());
  ~CWendlSystemBaseConfig() override;

  // The drive boxes by root path.
  const QMap<QString, QCheckBox*>& diskBoxes() const { return m_storage.diskBoxes; }

 public slots:
  void onApply();
  void onSettingDefault();
  void removeDiskCheckBox();
  void updateDiskInfo();
  void updateSettings();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildForm();
  void fillLanguages(const QString& folder);
  // The record settings of the form with the checked drives; false (and a
  // toast naming the drive) when a drive has too little free space or does
  // not fit into the record.
  bool collectRecordSettings(LocalRecordSettings& settings);

  std::shared_ptr<DriveSource> m_drives;
  RecordStorageForm m_storage;

  QComboBox* m_language = nullptr;
  QCheckBox* m_autoLogin = nullptr;
  QCheckBox* m_autoStream = nullptr;
  QCheckBox* m_autoRealPlay = nullptr;
  QCheckBox* m_resumePreview = nullptr;
  QCheckBox* m_autoAdd = nullptr;
  QCheckBox* m_autoSync = nullptr;
  QCheckBox* m_proxy = nullptr;
  QLabel* m_proxyLabel = nullptr;
  QLabel* m_resumeLabel = nullptr;
};
