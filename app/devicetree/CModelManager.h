// The one owner of every item model that shows devices, groups, channels and
// the device lists: six device trees (model types 0-5) and eight lists
// (6-13), see ModelRoles.h. Pages put these models into their views (through
// proxies) and never ask the engine whether a device is online.
//
//   engine --facade's queued signals--> slots here (GUI thread) --> models
//   status thread (every 30 s) --facade reads, deviceStatusDue (queued)-->
//     request bookkeeping here --getChannelName / getDecoderStatus--> facade
//   facade answers (QByteArray copies) --> onUpdateChannelName / ...Status
//
// Rows are found through an index per model (ModelItemIndex: group id and
// device id to item; a channel item sits at the row of its channel), never
// by walking the trees per event. A device added twice updates its items.
//
// Requests: at most one channel-name and one decoder-status request per
// device is outstanding; its buffer stays here until the answer, the
// device's removal or the engine's wait for the answer has passed.
//
// Threads: everything belongs to the GUI thread except the status loop
// (judgeDeviceStatus), which only calls the facade's thread-safe list reads
// and its OEM status request, and queues deviceStatusDue to this object.
// One instance per process (Instance / UnInstance, GUI thread). It is the
// facade's IChannelStatus while both exist.
#pragma once

#include <QByteArray>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "IChannelStatus.h"
#include "KelmClient.h"
#include "ModelRoles.h"

class CGlobalLogic;
class CNorvThread;
class IntervalGate;
class HeapTrim;
class ModelItemIndex;
class QStandardItem;
class QStandardItemModel;
class QTimer;

class CModelManager : public QObject, public IChannelStatus {
  Q_OBJECT

 public:
  // How often the status loop makes a pass.
  static constexpr std::chrono::milliseconds kStatusInterval{30000};
  // How long the engine may write an answer into a requester's buffer (its
  // 30 s count from the export, a little after this side's send); an
  // unanswered request is forgotten after it.
  static constexpr std::chrono::milliseconds kEngineAnswerWait{31000};
  // The alarm list takes new rows at most this often: in a storm every
  // insertion makes the list's view lay out and paint all it shows again, so
  // the starts of one step go in together. A start after a quiet spell goes
  // in at once.
  static constexpr std::chrono::milliseconds kAlarmInsertInterval{100};
  // Dropping a row past the cap walks the list, so the rows one insertion
  // drops follow what the last drops took per row and list row, to take at
  // most this of a frame (the rest is left to the insertion and the paint);
  // before anything was measured, rows times list length (about 40 rows of
  // a 5,000-row list).
  static constexpr double kAlarmDropBudgetMs = 3;
  static constexpr size_t kAlarmDropWork = 200000;
  // The rows one insertion may drop past a cap of `cap` rows, when dropping
  // cost `nsPerRowAndListRow` (0: not measured yet): at least one.
  static size_t alarmDropsFor(size_t cap, double nsPerRowAndListRow);
  // Sizes of the request buffers.
  static constexpr int kChannelNameBytes = 4096;
  static constexpr int kDecoderStatusBytes = 13700;
  // Channel names and digital-channel states one answer holds.
  static constexpr int kAnswerChannels = 64;
  static constexpr int kNameBytes = 64;
  static constexpr int kSourceStateOffset = 168;
  static constexpr int kSourceEntryBytes = 214;

  // Creates the manager on the first call (and with it the facade, which
  // starts the engine); GUI thread only.
  static CModelManager* Instance();
  // The manager if one exists; never creates one.
  static CModelManager* current();
  // Stops the status loop, waits for it, then deletes the manager.
  static void UnInstance();

  explicit CModelManager(QObject* parent = nullptr);
  ~CModelManager() override;

  // The model of a type 0-13, else null.
  QStandardItemModel* model(int type) const;

  // ---- Lookups (read the models only) -----------------------------------
  // Types 0-5: the first group item with that id anywhere in the tree.
  QStandardItem* findGroupItem(int type, int groupId) const;
  // Types 0-5: the device item under the group (groupId < 0: under a
  // top-level group); 7 and 12: the row's column-0 item; 13: the device row.
  QStandardItem* findDeviceItem(int type, int deviceId, int groupId) const;
  // The channel's item in the tree; a camera's device item stands for its
  // one channel.
  QStandardItem* findChannelItem(int type, int deviceId, int channel, int itemKind) const;
  // The text of the channel's item, or "Channel" + (channel + 1).
  QString channelName(int deviceId, int channel, int type) const;
  // Whether the channel can be previewed: cameras always, analog channels
  // while the device is logged in, digital ones while their source is online.
  bool isChannelOnline(int device, int channel) const override;

  // ---- Requests and counters ---------------------------------------------
  // Asks the device's digital-channel states (firstWord 1: made on connect,
  // the answer may open the device's video). 1 when asked, 0 when a request
  // of the device is still outstanding (a connect request then marks it).
  int requestDecoderStatus(int deviceId, int firstWord);
  // Asks the device's channel names; 1 when asked, 0 while one is outstanding.
  int requestChannelNames(int deviceId);
  // Outstanding requests (both kinds).
  int pendingRequestCount() const;
  // The engine's answer wait (tests shorten it).
  void setRequestWait(std::chrono::milliseconds wait) { m_requestWait = wait; }
  // Kinds 0 (search results), 1 (added devices), 2 (online devices): delta 0
  // resets, else adds. Emits updateAllDevicesNum in every case.
  int updateDeviceCount(int counterKind, int delta);
  static int deviceCount(int counterKind);
  int unprocessedAlarmCount() const { return m_unprocessedAlarmCount; }
  // The most rows the alarm list holds (System/MaxAlarmInfoNum until set);
  // a lower cap drops the oldest rows at once.
  int maxAlarmRows();
  void setMaxAlarmRows(int rows);
  // Inserts the alarm starts queued since the last insertion (it runs by
  // itself once the GUI thread is free and the last insertion is an
  // interval old).
  void flushPendingAlarms();
  void setAlarmInsertInterval(std::chrono::milliseconds interval);

  // Texts of the lists: a login state ("Connected", "Offline", "Logout" or
  // the engine's error text), a vendor's name and a search answer's key.
  static QString loginStateText(int status);
  static QString vendorName(int vendor);
  static QString searchKey(int vendor, const QString& serial, const QString& mac);

  // ---- Device-status thread ------------------------------------------------
  // Starts the loop: a pass at once, then one per interval.
  void startStatusThread();
  // Asks the loop to end and waits at most 10 ms; true when it has ended.
  bool stopStatusThread();
  // Asks the loop to end and waits until it has (at most the engine call
  // under way).
  void waitStatusThread();
  bool isStatusThreadRunning() const;
  // Takes effect at the next wait of the loop.
  void setStatusInterval(std::chrono::milliseconds interval) { m_statusInterval = interval.count(); }
  // The loop itself (runs on the status thread).
  void judgeDeviceStatus();

 signals:
  void updateUnprocessedAlarmNum(int rowCount, int unprocessed);
  void getChannelName(int deviceId, char* buffer);
  void getDecoderStatus(int deviceId, char* buffer);
  void removeDevice(int deviceId);
  void updateOemDeviceStatusInfo(int deviceId);
  void updateDevicePswdStatusInfo(int deviceId);
  void updateAllDevicesNum();
  // From the status loop (queued): an online device whose states are due.
  void deviceStatusDue(int deviceId, bool decoderStatus, bool channelNames);
  // The status loop finished a pass (any thread).
  void statusPassDone();

 public slots:
  // A check box of a check tree or of the record-plan list changed: passed
  // down to the channels or up to the device. Other changes of a row (its
  // picture, its roles) leave every check as the operator made it.
  void onTreeDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);
  void onTreeItemChanged(QStandardItem* item);
  void onTreeCheckChildChanged(QStandardItem* item);
  void onDeviceAdded(Kelm_DeviceInfo device);
  void onDeviceRemoved(Kelm_DeviceInfo device);
  void onAddDevToRecordPlan(Kelm_RecordPlanDevice plan);
  void onRemoveRecordPlanDevice(Kelm_RecordPlanDevice plan);
  void onClearReocrdPlanListModel();
  void onGroupRemoved(int groupId);
  void onUpdateDeviceInfo(Kelm_DeviceInfo device);
  void onGroupAdded(Kelm_DeviceGroupInfo group);
  void onDeviceConnected(int deviceId);
  void onDeviceDisconnected(int deviceId, int status);
  void onRealPlayStarted(int deviceId, int channel, int stream);
  void onRealPlayStoped(int deviceId, int channel);
  void onVideoChannelRecordStatusChannged(int deviceId, int channel, int status);
  void onDeviceSearched(Kelm_LanDeviceInfo info, int searchMode);
  void onDeviceStatusChanged(int deviceId, int status);
  void onStartSearchDevice();
  void onViewProjectAdded(int id, QString name);
  void onAlarmInfo(Kelm_LogInfo alarm);
  void onProcessSatusChanged(int row, bool processed);
  void onClearList();
  void onUpdateChannelName(int deviceId, QByteArray names, int result);
  void onOutputModeConfigChanged(int deviceId, int channel);
  void onUpdateFishEyeEnable(int deviceId, bool enable, int mode, int result);
  void onUpdateDecoderStatus(int deviceId, QByteArray status, int result);
  void onUpdateOemDeviceStatusInfo(int deviceId);

 private:
  // One request's buffer. The engine may write an answer into it until the
  // engine's wait has passed, so it is freed only then (an answered one goes
  // to the scratch buffers for the rest of that wait); a retired request (its
  // device disconnected or was removed) no longer holds back a new one.
  struct PendingRequest {
    std::vector<char> buffer;
    std::chrono::steady_clock::time_point sent;
    bool autoRealPlay = false;
    bool retired = false;
  };
  enum RequestKind { kNamesRequest = 0, kDecoderRequest = 1 };

  void createModels();
  void connectFacade();
  bool readDevice(int deviceId, Kelm_DeviceInfo* record) const;
  ModelItemIndex* index(int type) const;
  QStandardItem* deviceItemIn(int type, int deviceId, int groupId) const;
  // Requests.
  PendingRequest* startRequest(RequestKind kind, int deviceId, int bytes);
  PendingRequest* outstanding(RequestKind kind, int deviceId);
  // Ends the device's oldest request of that kind (answers mostly come in
  // order); its buffer is kept for the engine's wait all the same.
  std::unique_ptr<PendingRequest> takeRequest(RequestKind kind, int deviceId);
  void retireRequests(int deviceId);
  void dropExpiredRequests();
  void onDeviceStatusDue(int deviceId, bool decoderStatus, bool channelNames);
  // Trees (CModelManagerTrees.cpp).
  QStandardItem* newGroupItem(int type, const Kelm_DeviceGroupInfo& group) const;
  QStandardItem* newDeviceItem(int type, const Kelm_DeviceInfo& device) const;
  void writeDeviceItem(QStandardItem* item, int type, const Kelm_DeviceInfo& device) const;
  QList<QStandardItem*> newChannelItems(int type, const Kelm_DeviceInfo& device, int count,
                                        bool connected) const;
  void connectTreeDevice(int type, QStandardItem* item, const Kelm_DeviceInfo& device);
  void disconnectTreeDevice(int type, QStandardItem* item, const Kelm_DeviceInfo& device, int status);
  void addDecoderTreeDevice(int type, const Kelm_DeviceInfo& device);
  // What a connect shows in the trees: the decoder trees' device items and
  // every tree's connected device and channels.
  void connectTrees(const Kelm_DeviceInfo& device);
  void moveDeviceItem(int type, QStandardItem* item, int groupId);
  // Lists (CModelManagerLists.cpp).
  void addDeviceRows(const Kelm_DeviceInfo& device);
  QList<QStandardItem*> newRow(QStandardItemModel* list, const Kelm_DeviceInfo& device,
                               void (CModelManager::*write)(QStandardItemModel*, int, const Kelm_DeviceInfo&,
                                                            bool));
  void updateDeviceRows(const Kelm_DeviceInfo& device);
  void removeDeviceRows(const Kelm_DeviceInfo& device);
  // Write a device's row of the added list or the upgrade list into model
  // (the list itself, or a staging model for a row not yet inserted).
  void writeAddedRow(QStandardItemModel* model, int row, const Kelm_DeviceInfo& device, bool update);
  void writeUpgradeRow(QStandardItemModel* model, int row, const Kelm_DeviceInfo& device, bool update);
  void setRecordPlanRowState(const Kelm_DeviceInfo& device, bool connected, int status);
  QString groupName(int groupId, bool fallbackToDefault) const;
  void clearOemCells(int deviceId);
  // Alarm list (CModelManagerAlarms.cpp).
  // The row's one item: its state, with the other cells' texts.
  QStandardItem* newAlarmRow(const Kelm_LogInfo& alarm);
  IntervalGate& alarmInserts();
  void trimAlarmRows();
  // Rows dropped from a full list leave freed memory behind.
  void rowsDropped();
  // Status loop.
  void statusPass();
  bool waitForNextPass();

  QPointer<CGlobalLogic> m_logic;
  // The facade the status loop calls; it outlives the loop (the shell stops
  // the loop before the facade).
  CGlobalLogic* m_facade = nullptr;
  std::array<QStandardItemModel*, kModelCount> m_models{};
  std::array<ModelItemIndex*, kModelCount> m_indexes{};
  int m_unprocessedAlarmCount = 0;
  // Alarm starts not in the list yet, oldest first.
  std::vector<Kelm_LogInfo> m_pendingAlarms;
  // The last alarm's "No.".
  int m_alarmSerial = 0;
  // Runs the insertions (made on the first alarm).
  std::unique_ptr<IntervalGate> m_alarmInserts;
  std::unique_ptr<HeapTrim> m_heapTrim;
  int m_maxAlarmRows = 0;
  double m_alarmDropNs = 0;  // what dropping cost per row and list row (ns); 0: not yet measured
  std::array<std::unordered_map<int, std::deque<std::unique_ptr<PendingRequest>>>, 2> m_pending;
  QTimer* m_sweepTimer = nullptr;
  std::chrono::milliseconds m_requestWait = kEngineAnswerWait;

  CNorvThread* m_statusThread = nullptr;
  std::atomic<bool> m_statusThreadStop{false};
  std::atomic<int64_t> m_statusInterval{kStatusInterval.count()};
  std::mutex m_stopMutex;
  std::condition_variable m_stopWake;
};
