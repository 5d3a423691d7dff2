// "Remote Channel Config": adds or edits one remote device of a recorder's
// digital channel (a 604-byte remote-device entry) and searches the
// recorder's network for devices, whose address, port and protocol a click
// copies into the form; "NetConfig" gives a found device a new address
// through the network settings dialog. The digital channel page owns it,
// reuses it for every Add and Edit (setChannelInfo, exec, remoteDeviceEntry)
// and relays the answers to its requests: the remote-channel capabilities
// (type 64, read for the whole device on every opening), the searches
// (type 65: the local list, asked with -1, or the device list of a
// protocol) and the address changes (type 66).
//
// The dialog works on its own copy of the entry: Cancel leaves the page's
// record as it was. OK takes an entry only with its device named - a whole
// address, or the series ID of a NAT entry or the MAC of a MAC entry, which
// the entry keeps in its address field - and else says why and stays open. A search's answer is checked
// against the list it answers before a byte of it is read; its counts are held to the lists' room, and only a
// clicked row feeds the form or an address change. GUI thread only.
#pragma once

#include <QString>
#include <array>
#include <map>
#include <vector>

#include "widgets/frames/CBoxDialog.h"

class CLoadingTableView;
class CMyIpAddrEdit;
class CRemoteNetSetDlg;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QToolButton;

class CRemoteChannelDlg : public CBoxDialog {
  Q_OBJECT

 public:
  static constexpr int kInfoBytes = 216;
  static constexpr int kLocalEntries = 500;
  static constexpr int kLocalBytes = 72000;
  static constexpr int kFoundEntries = 256;
  static constexpr int kFoundEntryBytes = 536;
  static constexpr int kDeviceListBytes = 137220;
  // Search protocols as the recorder takes them.
  static constexpr int kSearchLocal = -1;
  static constexpr int kSearchNetip = 129;
  static constexpr int kSearchOnvif = 65534;
  static constexpr int kSearchMac = 65535;
  static constexpr int kSearchAll = 65536;

  // asker: the object the recorder's answers are asked for (the page that
  // relays them here); the int is not used.
  CRemoteChannelDlg(QWidget* parent, int = 0, QObject* asker = nullptr);
  ~CRemoteChannelDlg() override;

  // Prepares a new entry (entry null; index: the rows the channel has) or
  // the edit of a copy of entry, and asks for the capabilities.
  void setChannelInfo(const char* entry, int index, int, long deviceId, int channel);
  // The edited entry, 604 bytes.
  void remoteDeviceEntry(char* out) const;
  CRemoteNetSetDlg* netSetDialog() const { return m_netDialog; }
  QStandardItemModel* resultModel() const { return m_model; }
  int currentRow() const { return m_currentRow; }

 signals:
  void searchStateChanged(bool searching);

 public slots:
  void onbtnOK();
  void onbtnCancel();
  void onbtnSearch();
  void onbtnSetNetConfig();
  void onProtocolChanged(int index);
  void onUpdateDeviceCofnig(long device, int channel, int type, char* record, int result);
  void onUpdateDigRemoteChannelConfig(long, int, int) {}
  void onClickedRow(const QModelIndex& index);
  // search: -1 for the local list, else the protocol; record null (or a
  // result of 0 or below) for a failed search.
  void onUpdateSearchDevice(long device, int channel, int type, char* record, int result, int search);
  void onUpdateModifyDeviceIP(long device, int channel, int type, int result);

 private:
  QToolButton* button(const char* formName, const QString& text);
  void fillSearchProtocols();
  // The address row of the protocol: the IP editor, or the text editor
  // for a NAT entry's series ID (port and search hidden) or a MAC entry's
  // MAC.
  void showAddressLayout(int protocol);
  static bool takesText(int protocol);
  // What the shown address editor holds.
  QString shownAddress() const;
  // Why OK cannot take address for protocol; empty when it can.
  QString addressRefusal(int protocol, const QString& address) const;
  void clearResults();
  // The network block of device-list entry row.
  std::array<char, 144> netBlockOf(int row) const;
  bool offerNat() const { return m_info[66] != 0; }
  bool offerMac() const { return m_info[65] != 0; }

  QObject* m_asker;
  long m_deviceId = 0;
  int m_channel = 0;
  int m_newEntryIndex = -1;
  std::array<char, kInfoBytes> m_info{};
  std::array<char, 604> m_entry{};
  bool m_useDeviceListSearch = false;
  bool m_searching = false;
  // The last local list's entries by address key, in key order.
  std::map<int32_t, std::array<char, 144>> m_localDevices;
  std::vector<char> m_deviceList;  // the last device list, kept for the dialog's life
  int m_deviceCount = 0;
  std::array<char, 144> m_lastNetBlock{};
  std::array<char, 220> m_ipSet{};
  int m_currentRow = -1;
  int m_previousRow = -1;
  QString m_modifiedAddress;

  QLineEdit* m_name = nullptr;
  QComboBox* m_deviceType = nullptr;
  QComboBox* m_protocol = nullptr;
  QLineEdit* m_remoteChannel = nullptr;
  QLabel* m_streamLabel = nullptr;
  QComboBox* m_stream = nullptr;
  QLabel* m_addressLabel = nullptr;
  CMyIpAddrEdit* m_address = nullptr;
  QLineEdit* m_otherAddress = nullptr;
  QToolButton* m_netConfig = nullptr;
  QLabel* m_portLabel = nullptr;
  QLineEdit* m_port = nullptr;
  QLineEdit* m_user = nullptr;
  QLineEdit* m_password = nullptr;
  QLabel* m_searchLabel = nullptr;
  QComboBox* m_searchProtocol = nullptr;
  QToolButton* m_search = nullptr;
  CLoadingTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  CRemoteNetSetDlg* m_netDialog = nullptr;
};
