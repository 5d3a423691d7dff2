// The alarm input page (function 30, record type 50, 166,952 bytes): one
// record holds 65 alarm input entries, 0..63 for the cameras on the digital
// channels and 64 for the device's local input. "Local Alarm" and "IPC
// Alarm" choose which entry the form shows; a switch drops the unsaved edit
// of the entry left, and one save writes only the entry shown (the others
// go back as read). The record's header says which rows apply.
//
// The period dialog is not modal but edits the entry it was opened for: a
// switch of alarm type or channel closes it without writing. GUI thread only.
#pragma once

#include "alarm/AlarmLinkage.h"
#include "framework/CConfigPageBase.h"

class CAlarmPeriod;
class CPtzActivationList;
class QCheckBox;
class QComboBox;

class CAlarmInputConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 50;
  static constexpr int kSize = 166952;
  // Header: offer bytes, then the counts.
  static constexpr int kSupportAlarmType = 2;
  static constexpr int kSupportIpcEnable = 11;
  static constexpr int kLocalInputs = 12;
  static constexpr int kDigitalChannels = 16;
  static constexpr int kAnalogChannels = 20;
  static constexpr int kAlarmOutputs = 24;
  // Entries: enable byte, contact type, then the linkage block.
  static constexpr int kEntries = 28;
  static constexpr int kEntryBytes = 2568;
  static constexpr int kEntryCount = 65;
  static constexpr int kLocalEntry = 64;
  static constexpr int kIpcEntries = 64;
  static constexpr int kEnable = 0;
  static constexpr int kSensorType = 4;
  static constexpr int kLinkage = 8;
  // The property holding a restyled button's form name.
  static constexpr const char* kFormName = "formName";

  static AlarmLinkage::Layout layout(int entry);
  static RecordTable recordTable();
  // The entry the record offers for a channel: the local one when the
  // device has an input of that number, else the camera's of a digital
  // channel, else none (-1).
  static int localEntryOffered(const char* record, int size, int channel);
  static int ipcEntryOffered(const char* record, int size, int channel);

  explicit CAlarmInputConfig(QWidget* parent = nullptr);

  CAlarmPeriod* periodDialog() const { return m_period; }
  // The entry the form shows (-1: none).
  int shownEntry() const { return m_entry; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onAlarmTypeSelected(int index);
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  int entryOf(int typeIndex) const;
  void showEntry(int entry);
  void closePeriodDialog();

  char* m_record = nullptr;
  CAlarmPeriod* m_period;
  CPtzActivationList* m_ptz = nullptr;
  QComboBox* m_alarmType;
  QComboBox* m_entrySelector;  // hidden: the entry the binder shows
  QCheckBox* m_enable;
  int m_localEntry = -1;  // entries the last accepted reply offers
  int m_ipcEntry = -1;
  int m_entry = -1;
  int m_periodEntry = -1;  // the entry the open period dialog edits
};
