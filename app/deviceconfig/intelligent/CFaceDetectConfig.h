// The face detection page ("Face Detect" tab of the intelligent alarm
// container; record type 74, 2600 bytes, the bound channel): detection on
// or off, the interval and the alarm linkage block at 40 with channel
// lists; the detection area at 24 goes back as read (its dialog is not
// built yet). GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class CFaceDetectConfig : public CChannelAlarmPage {
  Q_OBJECT

 public:
  static constexpr int kType = 74;
  static constexpr int kSize = 2600;
  static constexpr int kArea = 24;
  static constexpr int kBlock = 40;
  static Shape shape();

  explicit CFaceDetectConfig(QWidget* parent = nullptr);
};
