// The abnormality page (function 23, record type 46, 12,868 bytes, the
// whole device): five abnormal events, each an entry of its own layout
// (the storage lack entry holds a lower limit before its linkage block, the
// storage failure entry an auto reboot after it). The event list offers the
// events the header names; the entry shown is the list item's event, a
// switch drops the unsaved edit of the event left and a save writes only
// the event shown. Network Abort's record channels are written only when
// this load built their list. GUI thread only.
#pragma once

#include "framework/CConfigPageBase.h"

class QCheckBox;
class QComboBox;

class CExceptionHandling : public CConfigPageBase {
  Q_OBJECT

 public:
  static constexpr int kType = 46;
  static constexpr int kSize = 12868;
  enum Event { StorageNotExist, StorageLack, StorageFailure, IpConflict, NetAbort, EventCount };
  // Header bytes.
  static constexpr int kSupportPhoneReport = 0;
  static constexpr int kSupportSendEmail = 1;
  static constexpr int kSupportBuzzer = 2;
  static constexpr int kSupportNetAbortRecord = 10;
  static constexpr int kNoScreenTip = 11;
  // The header byte offering each event, by event.
  static constexpr int kOfferOf[EventCount] = {9, 8, 7, 5, 6};
  // Where each event's entry and its linkage block start, by event.
  static constexpr int kEntryOf[EventCount] = {16, 5156, 2580, 10304, 7740};
  static constexpr int kLinkageOf[EventCount] = {20, 5164, 2584, 10308, 7744};
  static constexpr int kLowerLimit = 5160;  // int32 percent, storage lack only
  static constexpr int kAutoReboot = 5144;  // storage failure only
  static constexpr int kCapAutoReboot = 168;
  static constexpr int kMaxRecordChannels = 128;

  static RecordTable recordTable();

  explicit CExceptionHandling(QWidget* parent = nullptr);

  // The event the form shows (-1: none offered).
  int shownEvent() const;

 public slots:
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;
  void onApply() { onSaveConfig(); }
  void onOK();
  void onEventSelected(int index);
  void onSelectRecordChannel(int index);
  void onEnableChannelRecord(int state);

 protected:
  bool completeRecord(char* record, int size) override;

 private:
  void showEntry(int event);
  void fillRecordChannels();
  bool recordChannelsOffered() const;

  char* m_record = nullptr;
  QComboBox* m_events;
  QComboBox* m_recordChannels;
  QCheckBox* m_enableRecord;
  // Network Abort's record channel list was built from this load's record.
  bool m_recordListBuilt = false;
};
