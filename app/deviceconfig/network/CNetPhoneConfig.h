// The phone report tab of the network page (record type 26, 56 bytes, the
// whole device): the service on or off, three phone numbers and how many
// times a report is sent. GUI thread only.
#pragma once

#include "network/CNetPhoneNumbersPage.h"

class CNetPhoneConfig : public CNetPhoneNumbersPage {
  Q_OBJECT

 public:
  static constexpr int kType = 26;
  static constexpr int kSize = 56;
  static constexpr int kSendTimes = 52;

  static RecordTable recordTable();

  explicit CNetPhoneConfig(QWidget* parent = nullptr);
};
