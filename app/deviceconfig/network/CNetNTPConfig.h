// The NTP tab of the network page (record type 16, 216 bytes, the whole
// device): whether the device sets its clock from a time server, whether the
// operator names the server or the device picks one, the server's address
// and port, and the update interval in minutes. The choice of server is kept
// in the record's time-zone word as 13 ("Custom") or 14 ("Auto Select
// Server"); the time-zone list itself stays hidden. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class QButtonGroup;
class QComboBox;

class CNetNTPConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 16;
  static constexpr int kSize = 216;
  static constexpr int kEnable = 0;
  static constexpr int kServerAddress = 4;
  // Fifteen characters of a dotted address and the terminator.
  static constexpr int kServerAddressWidth = 16;
  static constexpr int kServerPort = 72;
  static constexpr int kUpdatePeriod = 208;
  static constexpr int kTimeZone = 212;
  // The time-zone values that mark the server choice; the buttons carry them
  // as their group ids.
  static constexpr int kCustomServer = 13;
  static constexpr int kAutoServer = 14;
  static constexpr int kMaxUpdatePeriod = 99999;

  static RecordTable recordTable();
  // The round trip's change of the server rows, which the server choice
  // may hide: another address and port for a named server.
  static QVector<QWidget*> roundTripEdit(QWidget* page);

  explicit CNetNTPConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void on_radioButton_clicked(int id);

 private:
  // The address and port rows shown for a server the operator names.
  void showServerRows(bool shown);

  char* m_record = nullptr;
  QButtonGroup* m_servers;
  QComboBox* m_timeZones;
};
