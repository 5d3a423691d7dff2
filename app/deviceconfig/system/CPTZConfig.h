// The PTZ page (function 20, record type 44, 17,172 bytes, the whole
// device): the bound channel's PTZ and RS485 lines - protocol from the
// device's lists, bus address, line parameters - and the device's power-up
// action (power-off state 21-120, preset 1-64 or tour 1-4). The lines go
// through the page's RecordTable as the bound channel's entries; the page
// keeps the address rule and the power-up flags. The device itself or a
// channel past the record's 64 entries leaves the line controls off.
// GUI thread only.
#pragma once

#include <utility>

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class CPTZConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 44;
  static constexpr int kSize = 17172;
  static constexpr int kPowerUpOffered = 4;  // flag
  static constexpr int kPowerUpEnabled = 8;  // flag
  static constexpr int kTourSelected = 12;   // flag
  static constexpr int kTourNumber = 16;
  static constexpr int kPresetSelected = 44;  // flag
  static constexpr int kPresetNumber = 48;
  static constexpr int kOffStateSelected = 52;  // flag
  static constexpr int kOffStateNumber = 56;
  static constexpr int kPtzBlocks = 3084;
  static constexpr int kPtzProtocolCount = 6924;
  static constexpr int kPtzProtocols = 6928;
  static constexpr int kRs485Blocks = 10128;
  static constexpr int kRs485ProtocolCount = 13968;
  static constexpr int kRs485Protocols = 13972;
  static constexpr int kBlockBytes = 60;
  static constexpr int kChannelBlocks = 64;
  static constexpr int kNameBytes = 32;
  static constexpr int kNameRoom = 100;
  // Offsets inside a line block.
  static constexpr int kAddress = 32;
  static constexpr int kDataBits = 44;
  static constexpr int kHighestAddress = 255;
  // Power-up states, by their index in comboBoxState: first number, count.
  enum State { OffState = 0, Preset = 1, Tour = 2 };

  static RecordTable recordTable();

  explicit CPTZConfig(QWidget* parent = nullptr);

  // The address rule: text above 255 becomes "255", below 0 "1"; other
  // text (0..255, or no number) stays as typed.
  static QString correctedAddress(const QString& text);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onPowerbootEnabled(int state);
  void ChangeStateID();
  void OnCbnSelchangeComboState(int index);

 protected:
  bool completeRecord(char* record, int size) override;
  // The power-up choice differs from the one the record was shown with.
  bool hasOwnEdits() const override;

 private:
  // The power-up state the form chooses (-1: none) and its number's index.
  std::pair<int, int> powerUpChoice() const;
  void applyAddressRule(QLineEdit* edit);
  // The id list's index of the number stored for state, 0 when the record
  // has another state selected.
  int storedIndex(int state) const;
  void showState(int state, int index);
  void storePowerUp(char* record, int size) const;
  bool channelInRecord() const;

  char* m_record = nullptr;
  QLineEdit* m_address = nullptr;
  QLineEdit* m_address485 = nullptr;
  QCheckBox* m_powerboot = nullptr;
  QComboBox* m_state = nullptr;
  QComboBox* m_stateId = nullptr;
  std::pair<int, int> m_shownPowerUp{-1, 0};  // as the last load showed it
  bool m_showingRecord = false;
};
