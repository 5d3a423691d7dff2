// The General system page (function 36, record type 39, 8812 bytes, the
// whole device): the device clock, running on screen, the time zone,
// daylight saving with its dialog, date and time formats, the menu language,
// the action when the disk is full, the video standard and the standby time.
// The form follows the record through the page's RecordTable; the page keeps
// the clock, the failed-read rule and the year it hands the daylight-saving
// dialog. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTimeEdit;
class QTimer;
class QToolButton;

class CSystemConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  // The clock's tick: the shown time moves on by one second each.
  static constexpr int kClockTickMs = 1000;

  static RecordTable recordTable();

  explicit CSystemConfig(QWidget* parent = nullptr);

  QTimer* clockTimer() const { return m_clock; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onEnableDst(int state);
  // One tick of the clock: stands still while the operator edits the time.
  void onUpdateDateTime();

 private:
  // Every direct child except Cancel.
  // A zone the list lacks (UTC+08:45) gets an item of its own, so the box
  // shows the device's zone instead of the list's first.
  void offerDevicesZone();
  // The daylight-saving points take the record's year before the dialog opens.
  void onDstDialogOpening();

  char* m_record = nullptr;
  QComboBox* m_timeZone;
  QDateEdit* m_date;
  QTimeEdit* m_time;
  QCheckBox* m_dst;
  QToolButton* m_dstSetting;
  QTimer* m_clock;
};
