// The digital channel page (function 43, record type 63, 1,239,336 bytes):
// for each digital channel of a recorder its enable switch, time sync,
// decode option, link mode (one remote device, or a tour through several
// with a tour time of 10..600 s) and its list of up to 32 remote devices,
// added and edited through the remote channel dialog and deleted with the
// later ones moving up. The page shows one channel at a time, or "All",
// which starts from channel 0's settings and saves, in the one write, each
// setting the operator changed into every channel; every channel keeps its
// own remote devices, link entry and tour, and "All" lists none. Switching
// between two channels stores the one left; switching to or from "All"
// stores only the link state of the mode left. Every load rebuilds the
// list whole.
//
// The form follows rules no field table says, so the page edits its record
// through a block editor of its own (RecordBlockHook): a save writes the
// shown channel's form into the record, and the list's operations change
// the record at once. A record's channel count is held to the 64 blocks it
// has. The dialog's answers (types 64, 65, 66) reach this page, which asked
// for them, and go on to the dialog. GUI thread only.
#pragma once

#include <QByteArray>
#include <array>
#include <bitset>
#include <memory>
#include <vector>

#include "framework/CConfigPageBase.h"

class CRemoteChannelDlg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CDigitalChannelConfig : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 63;
  static constexpr int kSize = 1239336;
  static constexpr int kTimeSyncLocked = 0;
  static constexpr int kHasTimeSyncMode = 1;
  static constexpr int kShowTimeSyncMode = 2;
  static constexpr int kHasDecodeOption = 3;
  static constexpr int kChannelCount = 4;
  static constexpr int kFirstChannel = 8;
  static constexpr int kDecodeLevels = 12;
  static constexpr int kDecodeOptions = 7;
  static constexpr int kChannelDecodeLevel = 40;
  static constexpr int kBlocks = 64;
  static constexpr int kBlocksAt = 296;
  static constexpr int kBlockBytes = 19356;
  static constexpr int kTimeSyncModes = 1239080;
  // DigitalChannelSettings.
  static constexpr int kEnable = 0;
  static constexpr int kLinkMode = 4;
  static constexpr int kTourTime = 8;
  static constexpr int kSingleLinkEntry = 12;
  static constexpr int kTimeSync = 16;
  static constexpr int kEntriesAt = 20;
  static constexpr int kEntries = 32;
  static constexpr int kNoResolutionSync = 19352;
  static constexpr int kTourMinimum = 10;
  static constexpr int kTourMaximum = 600;
  static constexpr int kZoneTime = 3;  // time-sync index

  static RecordTable recordTable();
  // The round trip's change of the shown channel: its enable switch, time
  // sync, decode option and link state.
  static QVector<QWidget*> editShownChannel(QWidget* page);

  explicit CDigitalChannelConfig(QWidget* parent = nullptr);
  ~CDigitalChannelConfig() override;

  CRemoteChannelDlg* remoteChannelDialog() const { return m_dialog; }
  // The page was filled from its record: its change handlers act. A
  // container that leaves the page clears it, so they stay idle until the
  // next fill.
  bool loaded() const { return m_loaded; }
  void clearLoaded() { m_loaded = false; }
  // The remote channel dialog's answers handed to the page by whoever holds
  // them (the router's come to the page itself): each goes on to the dialog
  // once its size is checked, as the router's do.
  void relayRemoteConfig(long device, int channel, int type, const QByteArray& record, int result);
  void relaySearchList(long device, int channel, int type, const QByteArray& record, int result, int search);
  void relayModifyIp(long device, int channel, int type, int result);
  int shownChannel() const { return m_shownChannel; }
  // The record's channels the page addresses (0..64).
  int channelCount() const;
  char* block(int channel) const;

 signals:
  void updateDigRemoteChannelConfig(long device, int channel, int type, char* record, int result);
  void updateDigRemoteChannelSearchDevice(long device, int channel, int type, char* record, int result,
                                          int search);
  void updateDigitalChannelModifyDeviceIP(long device, int channel, int type, int result);

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onSaveConfig() override;
  void onChangedChannel(int index);
  void onChangedMode(int index);
  void onSetBtnEnable(int state);
  void onTourTimeChanged(const QString& text);
  void onTourTimeEditingFinished();
  void onOK();
  void onApply() { onSaveConfig(); }
  void onBtnAdd();
  void onBtnDelete();
  void onClickedRow(const QModelIndex& index);
  void onDoubleClickedRow(const QModelIndex& index);

 protected:
  void showEvent(QShowEvent* event) override;
  bool completeRecord(char* record, int size) override;

 private:
  bool allSelected() const;
  // The channel the list operations work on: the selected one, 0 for "All".
  int listChannel() const;
  void showChannel(int c);
  // No channel is shown (a record of none, or of one with the device
  // bound): the form holds no channel's settings and edits none.
  void showNoChannel();
  // The form of the shown channel into record (the page's or a copy).
  void storeChannel(char* record, int c) const;
  void storeLinkState(char* record, int mode) const;
  void fillTable(int c);
  void clearTable();
  // The row checks and the Zone Time rule of mode for channel c; true when
  // a checked device forces Zone Time.
  bool showLinkChecks(int c, int mode);
  void lockZoneTime();
  void rebuildSingleLinkFlags(int c);
  void setRowCells(int row, int entry, const char* data);
  void noteFormEdit();
  void connectRouterRelays();
  // The dialog's relayed answers, checked before they go on.
  void relaySearch(long device, int channel, int type, const QByteArray& record, int result, int search,
                   QObject* asker);

  char* m_record = nullptr;
  std::unique_ptr<char[]> m_scratch;
  CRemoteChannelDlg* m_dialog = nullptr;
  QStandardItemModel* m_model = nullptr;
  bool m_loaded = false;
  bool m_quiet = false;  // the page itself changes the table: no edit to note
  int m_shownChannel = -1;
  int m_shownMode = 0;
  bool m_zoneTimeLocked = false;
  bool m_timeSyncLocked = false;
  bool m_hasTimeSyncMode = false;
  long m_deviceId = 0;
  int m_clickedRow = -1;
  // Per table row, the entry it shows.
  std::vector<int> m_rowEntries;
  std::array<std::bitset<64>, kBlocks> m_singleLinkRowFlags{};
  QVector<QMetaObject::Connection> m_relays;

  QComboBox* m_channel = nullptr;
  QCheckBox* m_enable = nullptr;
  QLabel* m_syncLabel = nullptr;
  QCheckBox* m_sync = nullptr;
  QComboBox* m_time = nullptr;
  QLabel* m_decodeLabel = nullptr;
  QComboBox* m_decode = nullptr;
  QComboBox* m_mode = nullptr;
  QCheckBox* m_syncResolution = nullptr;
  QLabel* m_tourLabel = nullptr;
  QLineEdit* m_tour = nullptr;
  QLabel* m_secLabel = nullptr;
  QTableView* m_table = nullptr;
  QToolButton* m_add = nullptr;
  QToolButton* m_delete = nullptr;
};
