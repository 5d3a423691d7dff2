// The Wi-Fi tab of the network page (record type 21, 452 bytes): Wi-Fi on
// or off, the access point it joins, its key and key type, DHCP and the
// wireless address, mask and gateway; and a search of the access points the
// device sees (type 22: a count and at most 32 entries of 140 bytes), from
// whose list the operator picks the one to join. The SSID changes only by a
// pick; a pick holds until the next search or load, which drop it, so a
// save never applies another access point than the one picked. The key type
// row shows only for "WEP"; a change of key type empties the key. A save
// goes only when the gateway lies in the address's subnet ("SetGatewayFailed!").
// GUI thread only.
#pragma once

#include <QByteArray>

#include "framework/CConfigPageBase.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTableView;

class CNetWifiConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 21;
  static constexpr int kSize = 452;
  static constexpr int kHasDhcp = 0;
  static constexpr int kDhcp = 67;
  static constexpr int kEnable = 168;
  static constexpr int kSsid = 169;
  static constexpr int kSsidWidth = 36;
  static constexpr int kChannelWord = 208;  // zeroed when a picked entry is applied
  static constexpr int kEntryText = 212;    // bytes 44-75 of the picked entry
  static constexpr int kEncryption = 244;
  static constexpr int kAuthentication = 276;
  static constexpr int kTextWidth = 32;
  static constexpr int kKeyType = 308;
  static constexpr int kKey = 312;
  static constexpr int kKeyWidth = 128;
  static constexpr int kAddress = 440;
  static constexpr int kMask = 444;
  static constexpr int kGateway = 448;
  // The search answer.
  static constexpr int kSearchType = 22;
  static constexpr int kSearchSize = 4484;
  static constexpr int kMaxEntries = 32;
  static constexpr int kEntrySize = 140;
  static constexpr int kEntrySignal = 36;
  static constexpr int kEntryTextAt = 44;
  static constexpr int kEntryEncryption = 76;
  static constexpr int kEntryAuthentication = 108;
  // Key types by combo index.
  static constexpr int kHex = 0;
  static constexpr int kAscii = 1;

  static RecordTable recordTable();
  // The round trip's change of the address, mask and gateway, which must agree.
  static QVector<QWidget*> roundTripEdit(QWidget* page);
  // The text of a signal level 0..5; "NoSignal" for any other.
  static QString signalText(int level);

  explicit CNetWifiConfig(QWidget* parent = nullptr);

  // The entry picked from the list (-1: none).
  int chosenEntry() const { return m_chosen; }
  // Entries of the last search answer, held to 0..32.
  int entryCount() const;

 signals:
  // Asks for a search; the answer comes to ongetSeviceWifiDevices.
  void emitSearchWifiDevices(char* buffer);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onIndexChangedKeyType(int index);
  void onbtnSearch();
  void ongetSeviceWifiDevices(const QByteArray& record);
  void onClickedRow(const QModelIndex& index);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  bool encryptionIsWep(const char* at) const;
  void showKeyType(bool shown);
  // Selects a key type without emptying the key (a load's, not the operator's).
  void setKeyType(int index);
  void clearList();

  char* m_record = nullptr;
  // The last answer's copy, which the page reads; and the buffer a search
  // hands to the engine, which writes it on its own thread and which the
  // page never reads.
  QByteArray m_search;
  QByteArray m_searchTarget;
  int m_chosen = -1;
  int m_keyType = kAscii;  // the key type last accepted
  QCheckBox* m_enable;
  QComboBox* m_keyTypes;
  QLabel* m_keyTypeLabel;
  QLineEdit* m_key;
  QLineEdit* m_ssid;
  QTableView* m_list;
  QStandardItemModel* m_model;
};
