// The base of the phone report tabs: an enable switch and three phone
// numbers of 16 bytes each at offsets 1, 17 and 33 (full width without a
// terminator), then the rows the tab adds. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class CNetPhoneNumbersPage : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kEnable = 0;
  static constexpr int kNumbers = 1;
  static constexpr int kNumberWidth = 16;
  static constexpr int kNumberCount = 3;

  // The enable switch and the numbers' fields, for a tab's table.
  static QVector<BoundField> numberFields();

 protected:
  CNetPhoneNumbersPage(int type, int size, QWidget* parent);
};
