// The mobile monitoring tab of the network page (record type 19, 208 bytes,
// the whole device): the service on or off and its port. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CNetMobileConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 19;
  static constexpr int kSize = 208;
  static constexpr int kEnable = 0;
  static constexpr int kPort = 72;

  static RecordTable recordTable();

  explicit CNetMobileConfig(QWidget* parent = nullptr);

 private:
  char* m_record = nullptr;
};
