// The device access server tab of the network page (record type 3, 264
// bytes, the whole device): the connection on or off, the server's address
// and port, the account and the serial number the device announces itself
// with. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetDASConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 3;
  static constexpr int kSize = 264;
  static constexpr int kEnable = 0;
  static constexpr int kServerAddress = 1;
  static constexpr int kServerPort = 68;
  static constexpr int kUserName = 72;
  static constexpr int kPassword = 136;
  static constexpr int kSerialNumber = 200;
  static constexpr int kTextWidth = 64;  // 63 bytes and the terminator

  static RecordTable recordTable();

  explicit CNetDASConfig(QWidget* parent = nullptr);
};
