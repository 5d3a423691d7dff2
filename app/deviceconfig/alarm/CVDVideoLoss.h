// The video loss alarm page (function 25, record type 49, 2584 bytes, one
// channel or "All"): whether the alarm is on and its linkage block at 24,
// with the period editor. GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class CVDVideoLoss : public CChannelAlarmPage {
  Q_OBJECT

 public:
  static constexpr int kType = 49;
  static constexpr int kSize = 2584;
  static Shape shape();

  explicit CVDVideoLoss(QWidget* parent = nullptr);
};
