// The cloud tab of the network page (record type 4, 84 bytes): the cloud
// service on or off and its MTU in bytes. A stored MTU below 0 is shown as
// stored and saved as 0. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetJorixCloudConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 4;
  static constexpr int kSize = 84;
  static constexpr int kEnable = 0;
  static constexpr int kMtu = 4;

  static RecordTable recordTable();

  explicit CNetJorixCloudConfig(QWidget* parent = nullptr);

 protected:
  bool completeRecord(char* record, int size) override;
};
