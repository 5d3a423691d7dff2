// The multimedia message report tab of the network page (record type 27,
// 140 bytes, the whole device): the service on or off, three phone numbers,
// and the domain and port of the gateway and of the message centre.
// GUI thread only.
#pragma once

#include "network/CNetPhoneNumbersPage.h"

class CNetPhoneMultiMediaMsgConfig : public CNetPhoneNumbersPage {
  Q_OBJECT

 public:
  static constexpr int kType = 27;
  static constexpr int kSize = 140;
  static constexpr int kGatewayDomain = 49;
  static constexpr int kGatewayDomainWidth = 43;
  static constexpr int kGatewayPort = 92;
  static constexpr int kCentreDomain = 96;
  static constexpr int kCentreDomainWidth = 40;
  static constexpr int kCentrePort = 136;

  static RecordTable recordTable();

  explicit CNetPhoneMultiMediaMsgConfig(QWidget* parent = nullptr);
};
