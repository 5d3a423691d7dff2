// The RTSP tab of the network page (record type 12: the network settings'
// 3024 bytes, of which the device keeps the RTSP block, bytes 2608-3019):
// the RTSP service on or off and its port. A save goes only when the port
// meets none of the TCP, HTTP and ONVIF ports this tab read and is none the
// device keeps. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetRTSPConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 12;
  static constexpr int kSize = 3024;
  static constexpr int kEnable = 2608;
  static constexpr int kPort = 2680;

  static RecordTable recordTable();

  explicit CNetRTSPConfig(QWidget* parent = nullptr);

 public slots:
  // The port field mends an empty, zero or too large port when the cursor moves.
  void onPortChanged(int oldPosition, int newPosition);

 protected:
  bool completeRecord(char* record, int size) override;
};
