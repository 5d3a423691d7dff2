// The domain server tab of the network page (record type 28, 228 bytes, the
// whole device): whether the device registers with a domain server, the
// server's name and port and the account it registers with. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetDomainServerSetConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 28;
  static constexpr int kSize = 228;
  static constexpr int kEnable = 0;
  static constexpr int kServerName = 8;
  static constexpr int kServerPort = 72;
  static constexpr int kUserName = 76;
  static constexpr int kNameWidth = 64;
  static constexpr int kPassword = 140;
  static constexpr int kPasswordWidth = 88;

  static RecordTable recordTable();

  explicit CNetDomainServerSetConfig(QWidget* parent = nullptr);
};
