// The smart alert page (function 59, the motion alarm record of type 47,
// 255,584 bytes, one channel or "All"): the channel's motion alarm with its
// humanoid and face detection switches, the sensitivity, the motion region
// or humanoid rule drawn over a fresh picture, and a few actions of the
// motion and face linkage blocks (record, phone report, alarm sound, alarm
// light); the other actions are the advanced dialog's. The per-channel
// entries are those of the bound channel (the device itself: channel 0's);
// a channel past the record's 64 entries has none, so the page only shows
// it and sends nothing. GUI thread only.
#pragma once

#include "alarm/MotionRegionEditors.h"
#include "framework/CConfigPageBase.h"
#include "framework/FormLock.h"

class CSmartAlertAdvanced;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

class CSmartAlertPage : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 47;
  static constexpr int kSize = 255584;

  static RecordTable recordTable();

  explicit CSmartAlertPage(QWidget* parent = nullptr);

  const MotionRegionEditors& editors() const { return m_editors; }
  // The advanced dialog, once opened.
  CSmartAlertAdvanced* advancedDialog() const { return m_advanced; }
  // The per-channel index of the last load (-1: none, the page only shows).
  int channelIndex() const { return m_channel; }

 signals:
  void catchPicture();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onUpdateHumanoidDetectCheckState(int state);
  void onBtnRegionSetting() { emit catchPicture(); }
  void onUpdateCapturePic(const QString& path);
  void onChannelNoChanged(int index);
  // The advanced dialog on the motion block, or on the channel's face block.
  void onAdvance() { openAdvanced(false); }
  void onAdvanceFace() { openAdvanced(true); }

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  bool humanoidOn() const;
  void openAdvanced(bool face);
  void syncLabels();

  char* m_record = nullptr;
  MotionRegionEditors m_editors;
  QComboBox* m_channels;
  QCheckBox* m_humanoid;
  QLabel* m_regionLabel;
  QLabel* m_configType;
  QToolButton* m_region;
  CSmartAlertAdvanced* m_advanced = nullptr;
  int m_channel = -1;
  long m_loadedDevice = -1;
  FormLock m_pastEntries;  // a channel past the record's entries: nothing of it may go
};
