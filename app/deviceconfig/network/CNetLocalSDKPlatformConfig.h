// The local SDK platform tab of the network page (record type 31, 144
// bytes, the whole device): registration with a platform server on or off,
// the network operator, the server's address and port, the device's ID on
// the platform, its account and a net-service text. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetLocalSDKPlatformConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 31;
  static constexpr int kSize = 144;
  static constexpr int kEnable = 0;
  static constexpr int kIspType = 4;
  static constexpr int kNetService = 8;
  static constexpr int kPlatformId = 40;
  static constexpr int kUserName = 72;
  static constexpr int kPassword = 104;
  static constexpr int kTextWidth = 32;
  static constexpr int kServerIp = 136;
  static constexpr int kServerPort = 140;
  static constexpr int kEditCharacters = 16;

  static RecordTable recordTable();
  // The round trip's change of the server address: another dotted address.
  static QVector<QWidget*> roundTripEdit(QWidget* page);

  explicit CNetLocalSDKPlatformConfig(QWidget* parent = nullptr);

 private:
  void addUnusedRows();
};
