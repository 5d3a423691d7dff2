// The "Global Config" form of the alarm configuration page: for each of nine
// alarm types whether the program takes its alarms in and whether it sounds
// the type's tone, stored in AlarmGlobal of the global config.ini through
// CMainIni. The facade reads the switches at every alarm, so an applied
// change acts on the next one. Each row shows the type's tone file with a
// Play button. GUI thread only.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "core/settings/CMainIni.h"

class IAlarmSound;
class QCheckBox;
class QLineEdit;
class QToolButton;

class CAlarmGlobalConfigWidget : public QWidget {
  Q_OBJECT

 public:
  // One alarm row: its category and the names the form gives its controls.
  struct RowLayout {
    int alarmType;
    CMainIni::AlarmCategory category;
    const char* text;
    const char* enableBox;
    const char* soundBox;
    const char* field;
    const char* playButton;
    const char* browseButton;
    const char* waveFile;
  };
  static const std::vector<RowLayout>& rows();

  explicit CAlarmGlobalConfigWidget(QWidget* parent = nullptr);
  ~CAlarmGlobalConfigWidget() override;

 public slots:
  void onApply();
  void onPlaySound(int row);
  void onBrowseSound(int row);
  void onAlarmRecordStateChanged(int state);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Row {
    QCheckBox* enable = nullptr;
    QCheckBox* sound = nullptr;
    QLineEdit* field = nullptr;
  };
  void loadValues();

  std::vector<Row> m_rows;
  QCheckBox* m_alarmRecord = nullptr;
  QLineEdit* m_preRecord = nullptr;
  // The tone each row last played; a new click replaces it.
  std::vector<std::unique_ptr<IAlarmSound>> m_playing;
};
