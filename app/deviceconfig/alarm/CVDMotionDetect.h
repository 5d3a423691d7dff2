// The motion detection page (record type 47, 255,584 bytes), the first tab
// of the video detection container, which no button offers: the smart
// alert's motion alarm of the bound channel with its region or humanoid
// rule over a fresh picture, its humanoid switch and sensitivity, and the
// whole alarm linkage block of the motion alarm with the alarm sound and
// the sound played from the device's list (the custom voice among them).
// A channel past the record's 64 per-channel entries is only shown.
// GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"
#include "alarm/MotionRegionEditors.h"
#include "framework/FormLock.h"

class CSetSoundPlayType;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;

class CVDMotionDetect : public CChannelAlarmPage {
  Q_OBJECT

 public:
  static constexpr int kType = 47;
  static constexpr int kSize = 255584;
  static Shape shape();

  explicit CVDMotionDetect(QWidget* parent = nullptr);

  const MotionRegionEditors& editors() const { return m_editors; }
  int channelIndex() const { return m_channel; }
  // The custom voice dialog, once opened.
  CSetSoundPlayType* voiceDialog() const { return m_voice; }

 signals:
  void catchPicture();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onUpdateHumanoidDetectCheckState(int state);
  void onSoundPlayTypeChanged(int index);
  void on_btnSetSound_clicked();
  void onBtnRegionSetting() { emit catchPicture(); }
  void onUpdateCapturePic(const QString& path);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  bool humanoidOn() const;

  char* m_record;
  MotionRegionEditors m_editors;
  QCheckBox* m_humanoid;
  QComboBox* m_sounds;
  QToolButton* m_setSound;
  QToolButton* m_region;
  QLabel* m_regionLabel;
  CSetSoundPlayType* m_voice = nullptr;
  int m_channel = -1;
  FormLock m_pastEntries;  // a channel past the record's entries: nothing of it may go
};
