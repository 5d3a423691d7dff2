// The TCP/IP tab of the network page (record type 2, NET_CONFIG_INFO, 3024
// bytes, the whole device), always present: the wired address, mask,
// gateway and DNS servers, the TCP, HTTP and ONVIF ports, the DHCP, ADAP,
// ONVIF protection and high-speed download switches and the transmission
// policy. A save goes only when the mask is contiguous, the gateway lies in
// the address's subnet and no two service ports (the RTSP port among them)
// meet or take a port the device keeps. A record identical to the one last
// loaded while the tab stays shown does not refill the form. GUI thread only.
#pragma once

#include <QByteArray>

#include "framework/CConfigPageBase.h"

class QComboBox;
class QLabel;
class QLineEdit;

class CNetTCPIPConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 2;
  static constexpr int kSize = 3024;
  // Flags of what the device supports.
  static constexpr int kHasDhcp = 0;
  static constexpr int kHasAdap = 1;
  static constexpr int kHasOnvifPort = 3;
  static constexpr int kHasOnvifProtect = 5;
  static constexpr int kAddress = 72;
  static constexpr int kMask = 76;
  static constexpr int kGateway = 80;
  static constexpr int kPolicy = 112;
  static constexpr int kHighSpeedDownload = 116;
  // The MAC text ends before the DHCP switch.
  static constexpr int kMac = 117;
  static constexpr int kMacWidth = 35;
  static constexpr int kDhcp = 152;
  static constexpr int kAdap = 317;
  static constexpr int kPrimaryDns = 320;
  static constexpr int kSecondaryDns = 324;
  static constexpr int kOnvifProtect = 3020;
  // The policy offered to cameras only.
  static constexpr int kCameraPolicy = 3;

  static RecordTable recordTable();
  // The round trip's change of the fields that check one another: another
  // address, mask and gateway in one subnet, other DNS servers and ports.
  static QVector<QWidget*> roundTripEdit(QWidget* page);
  // The subnet mask's bits, host order, are ones from the top down and
  // zeros below.
  static bool contiguousMask(uint32_t mask);
  // The addresses' checks of a save in their order - the address, the
  // mask, the mask's ones, the gateway, the gateway in the address's
  // subnet, the two DNS servers - and the first one that fails: the
  // editor's name and the message (none when all pass).
  struct AddressProblem {
    const char* widget = nullptr;
    QString message;
  };
  static AddressProblem checkAddresses(const QString& address, const QString& mask, const QString& gateway,
                                       const QString& primaryDns, const QString& secondaryDns);

  explicit CNetTCPIPConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onTCPPortChanged(const QString& text);
  void onHttpPortChanged(const QString& text);
  void onOnvifPortChanged(const QString& text);
  void onSaveConfig() override;

 protected:
  void hideEvent(QHideEvent* event) override;
  bool completeRecord(char* record, int size) override;

 private:
  // The policies offered, and an empty item for a stored one none is.
  void fillPolicies();

  char* m_record = nullptr;
  // The record last loaded while the tab is shown; zero after each hide.
  QByteArray m_lastLoaded;
  QLabel* m_onvifLabel;
  QComboBox* m_policies;
};
