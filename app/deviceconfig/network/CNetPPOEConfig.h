// The PPPoE tab of the network page (record type 11, 212 bytes): dial-up on
// or off, its user name and password, each of which may fill its 64 bytes
// without a terminator (a longer one is refused, never cut), and the address
// the dial-up got, shown only. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetPPOEConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 11;
  static constexpr int kSize = 212;
  static constexpr int kEnable = 0;
  static constexpr int kUserName = 76;
  static constexpr int kPassword = 140;
  static constexpr int kTextWidth = 64;
  static constexpr int kAddress = 208;

  static RecordTable recordTable();

  explicit CNetPPOEConfig(QWidget* parent = nullptr);
};
