// Where a device keeps its own log: in memory ("Memory") and, on top of
// that, in flash ("Flash"). The dialog edits the device's 2-byte log storage
// record (configuration 340: byte 0 memory, byte 1 flash, any non-zero byte
// read as set, 1 or 0 written) and writes it back itself when the operator
// saves; the device log tab shows the device's answer. GUI thread only.
#pragma once

#include <array>
#include <cstdint>

#include "widgets/frames/CBoxDialog.h"

class QCheckBox;
class QPushButton;

class CLogStorage : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kConfigType = 340;
  static constexpr int kRecordSize = 2;

  explicit CLogStorage(QWidget* parent = nullptr);

  // Shows the device's record and keeps the device for the next save.
  void setStorageRecord(int deviceId, const uint8_t* record);
  int deviceId() const { return m_deviceId; }

 public slots:
  void onSave();
  void onCheckBoxMemoryClicked();

 private:
  QCheckBox* m_memory;
  QCheckBox* m_flash;
  QPushButton* m_save;
  QPushButton* m_cancel;
  // The record handed to the engine; it stays with the dialog, which
  // outlives the write.
  std::array<uint8_t, kRecordSize> m_record{};
  int m_deviceId = -1;
};
