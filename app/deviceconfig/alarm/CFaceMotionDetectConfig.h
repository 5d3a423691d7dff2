// The face motion alarm page (record type 344, 2,632 bytes, one channel):
// the enable byte and the tour, PTZ, period and switch rows of its alarm
// linkage block at 72; the block's record, snapshot and alarm output parts,
// its delays and its FTP switch are carried as read. No button offers it.
// GUI thread only.
#pragma once

#include "alarm/AlarmLinkage.h"
#include "framework/CConfigPageBase.h"

class CAlarmPeriod;
class CPtzActivationList;

class CFaceMotionDetectConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 344;
  static constexpr int kSize = 2632;
  static constexpr int kEnable = 20;
  static constexpr int kBlock = 72;

  static AlarmLinkage::Layout layout();
  static RecordTable recordTable();

  explicit CFaceMotionDetectConfig(QWidget* parent = nullptr);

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
};
