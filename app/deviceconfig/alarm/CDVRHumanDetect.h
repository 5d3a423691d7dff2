// The recorder's human detection page (function 57, record type 302,
// 164,628 bytes): a 20-byte header and 64 channel entries of 2,572 bytes;
// the page edits the entry of the bound channel (the device itself: entry
// 0) and sends the whole record, the other entries as read. A channel past
// the 64 entries has none: the page shows it and writes nothing. GUI thread
// only.
#pragma once

#include "alarm/AlarmLinkage.h"
#include "framework/CConfigPageBase.h"

class CAlarmPeriod;
class CPtzActivationList;

class CDVRHumanDetect : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 302;
  static constexpr int kSize = 164628;
  static constexpr int kEntries = 20;
  static constexpr int kEntryBytes = 2572;
  static constexpr int kEntryCount = 64;
  // Entry offsets.
  static constexpr int kEnable = 0;
  static constexpr int kWanderingTime = 4;
  static constexpr int kSensitivity = 8;  // 1 (lowest) .. 6 (highest)
  static constexpr int kLinkage = 12;
  static constexpr int kWanderingMax = 50;
  static constexpr int kCapSensitivity = 41;
  static constexpr const char* kFormName = "formName";

  static AlarmLinkage::Layout layout(int entry);
  static RecordTable recordTable();
  // The entry of the bound channel (-1: none).
  static int entryOf(const DeviceConfigContext& context);

  explicit CDVRHumanDetect(QWidget* parent = nullptr);

  CAlarmPeriod* periodDialog() const { return m_period; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  char* m_record = nullptr;
  CAlarmPeriod* m_period;
  CPtzActivationList* m_ptz = nullptr;
  int m_entry = -1;
};
