// An action page no capability offers, for the round trip of action rows:
// one button that empties the test hosts list on the device, a command sent
// without reading anything first.
#pragma once

#include "framework/CConfigPageBase.h"

class TestActionPage : public CConfigPageBase {
 public:
  static constexpr int kType = 67;
  static constexpr int kSize = 3308;

  explicit TestActionPage(QWidget* parent = nullptr);

 private:
  void onClear();

  char* m_record = nullptr;
};
