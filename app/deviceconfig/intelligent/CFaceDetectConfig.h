// The face detection page ("Face Detect" tab of the intelligent alarm
// container; record type 74, 2600 bytes, the bound channel): detection on
// or off, the interval and the alarm linkage block at 40 with channel
// lists; the detection area at 24 is drawn over a fresh picture in the
// face area dialog. GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class CFaceDetectSelectAreaConfig;

class CFaceDetectConfig : public CChannelAlarmPage {
  Q_OBJECT

 public:
  static constexpr int kType = 74;
  static constexpr int kSize = 2600;
  static constexpr int kArea = 24;
  static constexpr int kBlock = 40;
  static Shape shape();

  explicit CFaceDetectConfig(QWidget* parent = nullptr);

  CFaceDetectSelectAreaConfig* areaDialog() const { return m_areaDialog; }

 signals:
  void catchPicture();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onBtnLprInfoSetting() { emit catchPicture(); }
  // Opens the area dialog over the picture, for a shown page only.
  void onUpdateCapturePic(const QString& path);

 private:
  CFaceDetectSelectAreaConfig* m_areaDialog;
};
