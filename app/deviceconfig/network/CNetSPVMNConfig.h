// The SPVMN platform tab of the network page (record type 32, 9064 bytes):
// registration with the platform on or off, the platform server's ID,
// domain, address text and port, the device's ID, password and local port,
// the validity and heartbeat, and a platform ID and alarm level for each
// video channel and each alarm input, picked in a list of 1..N or 1..M and
// "All" (N and M the bound device's counts, held to the tables' 64
// entries). An entry's edits are kept in the record when another is
// picked; "All" writes the edits shown into every entry on save. Texts may
// fill their fields without a terminator; the password is refused when
// longer. GUI thread only.
#pragma once

#include "network/CNetSwitchedPage.h"

class QComboBox;
class QLineEdit;

class CNetSPVMNConfig : public CNetSwitchedPage {
  Q_OBJECT

 public:
  static constexpr int kType = 32;
  static constexpr int kSize = 9064;
  static constexpr int kEnable = 0;
  static constexpr int kServerAddress = 1;
  static constexpr int kServerPort = 66;
  static constexpr int kLocalPort = 68;
  static constexpr int kServerId = 70;
  static constexpr int kDomain = 134;
  static constexpr int kDeviceId = 198;
  static constexpr int kPassword = 262;
  static constexpr int kHeartbeat = 328;
  static constexpr int kValidity = 332;
  static constexpr int kChannelIds = 336;
  static constexpr int kChannelLevels = 4432;
  static constexpr int kAlarmIds = 4688;
  static constexpr int kAlarmLevels = 8784;
  static constexpr int kTextWidth = 64;
  static constexpr int kEntries = 64;

  static RecordTable recordTable();

  explicit CNetSPVMNConfig(QWidget* parent = nullptr);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onChangeCurrentIndexChannel(int index);
  void onChangeCurrentIndexAlarm(int index);

 protected:
  bool completeRecord(char* record, int size) override;
  // An ID or level of the tables edited since its entry was shown.
  bool hasOwnEdits() const override;

 private:
  // One of the two tables: IDs and levels in parallel arrays.
  struct Table {
    QComboBox* box = nullptr;
    QLineEdit* id = nullptr;
    QLineEdit* level = nullptr;
    int idsAt = 0;
    int levelsAt = 0;
    int count = 0;     // entries listed, 0..64
    int current = -1;  // the entry the edits show
    QString shownId;   // what the edits showed for it
    QString shownLevel;
  };
  void loadTable(Table& table, int count);
  void switchEntry(Table& table, int index);
  void storeEntry(const Table& table, int entry, char* record) const;
  void showEntry(Table& table, int entry);
  // The edits show id and level without counting as the operator's.
  static void showTexts(Table& table, const QString& id, const QString& level);
  void storeTable(const Table& table, char* record) const;

  Table m_channels;
  Table m_alarms;
  QVector<QWidget*> m_alarmRows;
  QVector<QWidget*> m_sipRows;
};
