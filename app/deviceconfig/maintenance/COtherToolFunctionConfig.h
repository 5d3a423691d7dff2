// The page of the device's other tools (function "More"): its automatic
// maintenance - the day and hour it reboots itself, the age after which it
// deletes its files, and its automatic-upgrade switch - in the 3,084-byte
// record of type 68, whose first 96 bytes the device keeps (the engine
// writes only those) and whose upgrade part describes the firmware.
//
// The deletion age (bytes 12-15) is shown as "DeleteNever" for 0 and as
// "DeleteCustom" with its days above 0, held to 1..255 as it is typed; the
// automatic-upgrade switch (byte 84) is shown, and written, only when bytes
// 0 and 16 both offer it. The configuration import and export and the
// firmware upgrade groups are not on this page yet. GUI thread only.
#pragma once

#include "binding/RecordTable.h"
#include "framework/CConfigPageBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QCheckBox;

class COtherToolFunctionConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 68;
  static constexpr int kSize = 3084;
  static constexpr int kRebootDay = 4;
  static constexpr int kRebootHour = 8;
  static constexpr int kDeleteDays = 12;
  static constexpr int kAutoUpgrade = 84;
  static constexpr int kMaxDays = 255;

  explicit COtherToolFunctionConfig(QWidget* parent = nullptr);
  static RecordTable recordTable();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onAutoRebootDayChanged(int index);
  void onAutoDeleteChanged(int index);
  void onDaysAgoChanged(const QString& text);
  void onOK();
  void onApply();

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  QComboBox* m_day;
  QComboBox* m_hour;
  QLabel* m_at;
  QComboBox* m_delete;
  QLineEdit* m_days;
  QLabel* m_daysLabel;
  QLabel* m_upgradeLabel;
  QCheckBox* m_upgrade;
  char* m_record = nullptr;
};
