// A list page no capability offers, for the round trip of list rows: hosts
// added and deleted in a record the device keeps as it gets it (the UART
// record's bytes), each a name and a port.
#pragma once

#include "framework/CConfigPageBase.h"

class TestListPage : public CConfigPageBase {
 public:
  static constexpr int kType = 67;
  static constexpr int kSize = 3308;
  // Count at kCountAt, past the bytes the serial port page binds; up to
  // kCapacity entries of kStride bytes after it: a name of 24 bytes, a port,
  // a word no field binds.
  static constexpr int kCountAt = 512;
  static constexpr int kCapacity = 8;
  static constexpr int kStride = 32;

  explicit TestListPage(QWidget* parent = nullptr);

 private:
  char* m_record = nullptr;
};
