// The parking page (function 29, record type 345: 64 entries of 144 bytes,
// read and saved whole for the device): for the bound channel's entry,
// detection on or off, the plate prefix (province; the city letter is shown
// only), the largest and smallest plate value, the save-log switch and the
// parking spaces drawn over a fresh snapshot in the parking space dialog.
// A channel without an entry (outside 0..63) is shown read-only and never
// saved. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class CDistrictSetDisplay;
class QCheckBox;
class QComboBox;

class CCarParkingConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 345;
  static constexpr int kSize = 9216;
  static constexpr int kEntries = 64;
  static constexpr int kEntryBytes = 144;
  // Offsets in an entry.
  static constexpr int kEnable = 0;
  static constexpr int kSaveLog = 1;
  static constexpr int kParams = 4;  // the 136-byte detection parameters
  static constexpr int kCity = kParams + 0;
  static constexpr int kProvince = kParams + 4;
  static constexpr int kMaxPlate = kParams + 124;
  static constexpr int kMinPlate = kParams + 128;
  static constexpr int kProvinces = 36;
  static constexpr int kCities = 26;

  static RecordTable recordTable();
  // The province list's texts, in the record's order.
  static QStringList provinces();

  explicit CCarParkingConfig(QWidget* parent = nullptr);

  CDistrictSetDisplay* spacesDialog() const { return m_spaces; }

 signals:
  void catchPicture();

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onAreaSet() { emit catchPicture(); }
  void onUpdateCapturePic(const QString& path);
  void onCheckEnabledChanged(int state);
  void onOK();
  void onApply() { onSaveConfig(); }

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  // The bound channel's entry, or null for a channel the record has none for.
  char* entry() const;
  // The dialog's spaces into entry e.
  void takeSpaces(char* e) const;

  char* m_record = nullptr;
  CDistrictSetDisplay* m_spaces;
  QCheckBox* m_enable;
  QComboBox* m_city;
};
