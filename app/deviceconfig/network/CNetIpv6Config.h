// The IPv6 tab of the network page (record type 34, 168 bytes, the whole
// device): the device's address, its prefix length and its default
// gateway. A save goes only when both addresses parse and the gateway lies
// inside the address's prefix. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CNetIpv6Config : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 34;
  static constexpr int kSize = 168;
  static constexpr int kAddress = 33;
  static constexpr int kGateway = 97;
  static constexpr int kTextWidth = 64;
  static constexpr int kPrefixLength = 164;

  static RecordTable recordTable();
  // The round trip's change of the three fields, which must agree: another
  // address with a gateway inside its prefix.
  static QVector<QWidget*> roundTripEdit(QWidget* page);

  explicit CNetIpv6Config(QWidget* parent = nullptr);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  char* m_record = nullptr;
};
