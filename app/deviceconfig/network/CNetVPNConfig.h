// The VPN tab of the network page (record type 33, 212 bytes): the VPN
// client on or off, its account, and the server by name and port or by
// address, as the record's mode byte (the device's) says. The "IP" row is
// the address at byte 8 both ways; "Address" (byte 140) is shown only. In
// name mode the port is shown as loaded and saved so. The account may fill
// its 64-byte fields (a longer one is refused, never cut) and a shorter
// text leaves the bytes after its terminator as they were. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class QLabel;

class CNetVPNConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 33;
  static constexpr int kSize = 212;
  static constexpr int kNameMode = 0;
  static constexpr int kEnable = 4;
  static constexpr int kHostIp = 8;
  static constexpr int kUserName = 12;
  static constexpr int kPassword = 76;
  static constexpr int kAddress = 140;
  static constexpr int kServerName = 144;
  static constexpr int kPort = 208;
  static constexpr int kTextWidth = 64;

  static RecordTable recordTable();

  explicit CNetVPNConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;

 private:
  char* record() const { return configBuffer(); }
  QLabel* m_hostIpLabel;
  QLabel* m_serverLabel;
  QLabel* m_portLabel;
};
