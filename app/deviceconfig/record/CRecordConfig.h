// The device record page (function 34, record type 37, 1372 bytes, one
// channel or "ALL"): record length and pre-record time, redundancy, SD and
// USB recording where the device has them, the mode, and the week plan with
// its record types in the embedded editor, which only the automatic mode
// uses. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CTimePeriodWidget;
class QAbstractButton;
class ScheduleModes;
class QComboBox;
class QLineEdit;

class CRecordConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 37;
  static constexpr int kSize = 1372;
  // The record's bytes the page shows.
  static constexpr int kHasSd = 1;
  static constexpr int kHasUsb = 2;
  static constexpr int kPreRecord = 8;
  static constexpr int kRedundancy = 12;
  static constexpr int kRecordLength = 16;
  static constexpr int kMode = 20;
  static constexpr int kSchedule = 24;  // the week, then its type masks at 1200
  static constexpr int kToUsb = 1369;
  static constexpr int kToSd = 1370;
  enum Mode { Closed = 0, Manual = 1, Automatic = 2 };  // ScheduleModes::Mode
  static constexpr int kMaxRecordLength = 120;
  static constexpr int kMaxPreRecord = 30;

  static RecordTable recordTable();

  explicit CRecordConfig(QWidget* parent = nullptr);

  CTimePeriodWidget* schedule() const { return m_schedule; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onOK();
  void onApply() { onSaveConfig(); }
  void onChannelNoChanged(int nIndex);

 private:
  char* m_record = nullptr;
  QComboBox* m_channels;
  QLineEdit* m_length;
  ScheduleModes* m_modes;
  CTimePeriodWidget* m_schedule;
  long m_filledDevice = -1;
};
