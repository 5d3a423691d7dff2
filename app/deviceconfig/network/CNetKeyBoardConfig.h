// The network keyboard tab of the network page (record type 30, 2104 bytes,
// the whole device): the service on or off, its transfer and keyboard
// protocols chosen from the names the device lists in the record, its port
// and the keyboard's address. The lists go back as they were read.
// GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CNetKeyBoardConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 30;
  static constexpr int kSize = 2104;
  static constexpr int kEnable = 0;
  // Bytes 1..7: six characters and the terminator, since the port follows.
  static constexpr int kTransferProtocol = 1;
  static constexpr int kTransferProtocolWidth = 7;
  static constexpr int kPort = 8;
  static constexpr int kProtocol = 12;
  static constexpr int kNameWidth = 32;
  static constexpr int kAddress = 44;
  static constexpr int kTransferProtocolCount = 48;
  static constexpr int kTransferProtocols = 52;
  static constexpr int kProtocolCount = 1076;
  static constexpr int kProtocols = 1080;
  static constexpr int kListCapacity = 32;

  static RecordTable recordTable();

  explicit CNetKeyBoardConfig(QWidget* parent = nullptr);

 private:
  char* m_record = nullptr;
};
