// The alarm centre tab (type 23, 1,380 bytes: five reporting protocols of
// 276 bytes): per protocol the device offers, whether it reports, the
// server's address and port, and whether alarms and logs go there. "NONE"
// marks a protocol the device lacks. GUI thread only.
#pragma once

#include "network/CNetEntryPage.h"

class CNetAlarmCenterConfig : public CNetEntryPage {
  Q_OBJECT

 public:
  static constexpr int kType = 23;
  static constexpr int kSize = 1380;
  static constexpr int kEntries = 5;
  static constexpr int kEntrySize = 276;
  // Offsets within an entry.
  static constexpr int kEnable = 0;
  static constexpr int kProtocolName = 1;
  static constexpr int kProtocolNameWidth = 67;
  static constexpr int kServerAddress = 68;
  static constexpr int kServerAddressWidth = 68;
  static constexpr int kServerPort = 136;
  static constexpr int kAlarmReport = 272;
  static constexpr int kLogReport = 273;

  explicit CNetAlarmCenterConfig(QWidget* parent = nullptr);
};
