// The GodEye platform tab of the network page (record type 29, 140 bytes,
// the whole device): the platform connection on or off and a main and an
// extra server, each an address (a name or an IP address) and a port.
// GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetGodEyeConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 29;
  static constexpr int kSize = 140;
  static constexpr int kEnable = 0;
  static constexpr int kMainAddress = 1;
  static constexpr int kMainAddressWidth = 67;  // bytes 1-67, terminated
  static constexpr int kMainPort = 68;
  static constexpr int kExtraAddress = 72;
  static constexpr int kExtraAddressWidth = 64;  // may fill its field
  static constexpr int kExtraPort = 136;
  static constexpr int kAddressCharacters = 64;

  static RecordTable recordTable();

  explicit CNetGodEyeConfig(QWidget* parent = nullptr);
};
