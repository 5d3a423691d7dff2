// The serial transfer tab of the network page (record type 188, 84 bytes):
// whether the device passes one of its serial ports (RS485 or RS232) to a
// server, by TCP or UDP, the server's name or address (full width, cut at
// a character boundary) and its port. A port or protocol no item names is
// carried as stored. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetSerialTransConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 188;
  static constexpr int kSize = 84;
  static constexpr int kEnable = 0;
  static constexpr int kSerialPort = 4;
  static constexpr int kProtocol = 8;
  static constexpr int kServer = 12;
  static constexpr int kServerWidth = 64;
  static constexpr int kPort = 76;

  static RecordTable recordTable();

  explicit CNetSerialTransConfig(QWidget* parent = nullptr);
};
