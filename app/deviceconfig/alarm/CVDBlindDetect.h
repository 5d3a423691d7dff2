// The camera masking alarm page (function 26, record type 48, 2588 bytes,
// one channel or "All"): the video loss page's rows with the sensitivity
// at 24, so the linkage block starts at 28. GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class CVDBlindDetect : public CChannelAlarmPage {
  Q_OBJECT

 public:
  static constexpr int kType = 48;
  static constexpr int kSize = 2588;
  static constexpr int kSensitivity = 24;  // 1 (lowest) .. 6 (highest)
  static constexpr int kBlock = 28;
  static Shape shape();

  explicit CVDBlindDetect(QWidget* parent = nullptr);
};
