// The blur detection page ("Blur Detect" tab of the intelligent alarm
// container; record type 73, 2592 bytes, the bound channel): detection on
// or off, the check frequency and level, and the alarm linkage block at 32
// with a channel list and "Enable" box per row. GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class CBlurCheckAlarmConfig : public CChannelAlarmPage {
  Q_OBJECT

 public:
  static constexpr int kType = 73;
  static constexpr int kSize = 2592;
  static constexpr int kLevel = 24;
  static constexpr int kCheckFrequency = 28;
  static constexpr int kBlock = 32;
  static Shape shape();

  explicit CBlurCheckAlarmConfig(QWidget* parent = nullptr);
};
