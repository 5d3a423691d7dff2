// The wireless dial-up tab (type 18, 472 bytes): dial-up on or off, the
// network type (picking one fills in its access point and dial number), the
// account, and the link's address, which the device reports and the
// operator only sees. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class QComboBox;
class QLineEdit;

class CNet3GConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 18;
  static constexpr int kSize = 472;
  static constexpr int kEnable = 0;
  static constexpr int kNetworkType = 4;
  static constexpr int kAccessPoint = 8;
  static constexpr int kDialNumber = 72;
  static constexpr int kUserName = 136;
  static constexpr int kPassword = 200;
  static constexpr int kTextWidth = 64;
  static constexpr int kIpAddress = 264;
  // The "4G" type is listed where the capability record offers it.
  static constexpr int kCap4G = 90;

  explicit CNet3GConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onCurrentIndexChanged(int nIndex);

 private:
  void fillTypes();

  QComboBox* m_types;
  QLineEdit* m_accessPoint;
  QLineEdit* m_dialNumber;
};
