// The video loss alarm page (function 25, record type 49, 2584 bytes, one
// channel or "All"): whether the alarm is on and its linkage block at 24,
// with the period editor. The record's header says which rows apply and how
// many channels and alarm outputs the device has. GUI thread only.
#pragma once

#include "alarm/AlarmLinkage.h"
#include "framework/CConfigPageBase.h"

class CAlarmPeriod;
class CPtzActivationList;
class QCheckBox;
class QComboBox;

class CVDVideoLoss : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 49;
  static constexpr int kSize = 2584;
  static constexpr int kEnable = 20;
  // The property holding a restyled button's form name.
  static constexpr const char* kFormName = "formName";
  static AlarmLinkage::Layout layout();
  static RecordTable recordTable();

  explicit CVDVideoLoss(QWidget* parent = nullptr);

  CAlarmPeriod* periodDialog() const { return m_period; }

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onBtnPeriodSetting();
  void onGetAlarmPeriod();
  void onEnableCheckStatusChanged(int state);
  void onChannelNoChanged(int index);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void fillChannels(long device, int channels);

  char* m_record = nullptr;
  CAlarmPeriod* m_period;
  CPtzActivationList* m_ptz = nullptr;
  QComboBox* m_channels;
  QCheckBox* m_enable;
  long m_loadedDevice = -1;
};
