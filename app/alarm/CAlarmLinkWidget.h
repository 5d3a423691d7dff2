// One alarm type's linkage form: what the client does when that alarm of the
// bound channel arrives (sound, pop-up video, snapshots, recording, PTZ
// preset or cruise, the time of day it is armed, the ignored time). It edits
// its own copy of one AlarmTypeSetting entry and asks the page to save on
// Apply. GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

#include "KelmRecords.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTimeEdit;
class QToolButton;

class CAlarmLinkWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CAlarmLinkWidget(QWidget* parent = nullptr);

  void setAlarmType(int type) { m_alarmType = type; }
  int alarmType() const { return m_alarmType; }
  // Copies this form's entry out of the record and shows it.
  void loadAlarmUnit(const ChannelAlarmSettings* settings);
  // Copies this form's entry into the record.
  void storeAlarmUnit(ChannelAlarmSettings* settings) const;
  void showAlarmUnit();
  const AlarmTypeSetting& entry() const { return m_entry; }

  // Second of the day of a time edit's value and back.
  static int secondsOfDay(int hours, int minutes, int seconds) {
    return hours * 3600 + minutes * 60 + seconds;
  }
  // True when the sound path fits the entry's field with its terminating zero.
  static bool soundPathFits(const QString& path);

 signals:
  void saveAlarmUnit(int alarmType);

 public slots:
  void onBtnBrowse();
  void onBtnApply();
  void onDefault();
  void onAlarmEnableChanged(int state);
  void onPTZTypeChanged(int index);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Hides a form row: its label and every control in it.
  void hideRow(int row);

  int m_alarmType = 1;
  AlarmTypeSetting m_entry{};
  QCheckBox* m_enable = nullptr;
  QCheckBox* m_sound = nullptr;
  QLineEdit* m_soundPath = nullptr;
  QCheckBox* m_maxWindow = nullptr;
  QCheckBox* m_tip = nullptr;
  QCheckBox* m_show = nullptr;
  QLineEdit* m_showTime = nullptr;
  QCheckBox* m_catch = nullptr;
  QLineEdit* m_catchNum = nullptr;
  QCheckBox* m_record = nullptr;
  QLineEdit* m_recordTime = nullptr;
  QComboBox* m_ptz = nullptr;
  QLineEdit* m_ptzParam = nullptr;
  QTimeEdit* m_begin = nullptr;
  QTimeEdit* m_end = nullptr;
  QLineEdit* m_ignored = nullptr;
  QWidget* m_line = nullptr;
  QToolButton* m_apply = nullptr;
  QToolButton* m_default = nullptr;
};
