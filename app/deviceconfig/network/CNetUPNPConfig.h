// The UPnP tab of the network page (record type 20, 16 bytes): port mapping
// on or off, and the HTTP, TCP and mobile ports the router mapped, shown
// only while mapping is on and the device reports it working (0 otherwise).
// Only the switch is written. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CNetUPNPConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 20;
  static constexpr int kSize = 16;
  static constexpr int kEnable = 0;
  static constexpr int kMapped = 1;
  static constexpr int kHttpPort = 4;
  static constexpr int kTcpPort = 8;
  static constexpr int kMobilePort = 12;

  static RecordTable recordTable();

  explicit CNetUPNPConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;

 private:
  char* m_record = nullptr;
};
