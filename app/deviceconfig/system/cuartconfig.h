// The serial port page (function 22, record type 67, 3,308 bytes, the
// whole device): the port's function, chosen from the list the device gives,
// and its line parameters (the PTZ page's lists). A function is saved as its
// list entry's name followed by zero bytes; a stored name the list lacks is
// carried until the operator picks one. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class QComboBox;

class cuartconfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 67;
  static constexpr int kSize = 3308;
  static constexpr int kFunction = 0;  // 32 bytes
  static constexpr int kNameBytes = 32;
  static constexpr int kDataBits = 36;  // then stop bits, parity, baud rate
  static constexpr int kBaudRate = 48;
  static constexpr int kFunctionCount = 104;
  static constexpr int kFunctions = 108;
  static constexpr int kFunctionRoom = 100;

  static RecordTable recordTable();

  explicit cuartconfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();

 private:
  char* m_record = nullptr;
  QComboBox* m_function = nullptr;
};
