// A page no capability offers, for the round trip of a read selector set by
// the page: the recorder's search of its network (type 65, the device list of
// 137,220 bytes) by the protocol the page names, only shown: how many
// cameras the search found and the first one's serial.
#pragma once

#include "framework/CConfigPageBase.h"

class TestSearchPage : public CConfigPageBase {
 public:
  static constexpr int kType = 65;
  static constexpr int kSize = 137220;
  static constexpr int kOnvif = 65534;
  static constexpr int kNetip = 129;

  explicit TestSearchPage(QWidget* parent = nullptr);

 private:
  char* m_record = nullptr;
};
