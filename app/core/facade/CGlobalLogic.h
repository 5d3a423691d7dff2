// The program's only door to the engine.
//
// One CGlobalLogic lives per process, on the GUI thread. It starts the engine
// with its event callback, forwards every call the pages make through the
// engine table (EngineApi), and turns every engine event into a signal:
//
//   engine thread --callback--> EngineEventDispatcher: copies the event and
//     everything it points to into owned values (records, QByteArray,
//     QString), writes log entries, posts toasts, emits the facade's signals
//   facade signal --queued (automatic connection)--> receivers on the GUI thread
//
// No engine pointer crosses a queued connection: signals carry values only.
// Signals emitted by the facade's own operations (called on the GUI thread)
// reach GUI receivers directly.
//
// Threads: every operation runs on the GUI thread, except searchDevice (the
// LAN search worker), checkForUpdate (the update checker), getDeviceConfigV2 and
// setDeviceConfigV2 (the TV wall's record worker), getLoginedUser (also
// the log writer), notifyAiFaceInfo (the face panel's worker) and the device
// models' status loop's three reads: getGroupList and getLocalDeviceList
// (copies of the store's records, taken under its lock) and
// getOemDeviceStatusInfo (a request posted to the engine); these only call
// the engine or emit a signal. requestRemoveDevice hands the engine's removal,
// which waits for the device's logout, to the facade's removal worker and
// answers on the GUI thread. copyOemDeviceStatus may be called anywhere. Errors are the engine's integer
// results, passed back unchanged; their texts come from errorString.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>
#include <atomic>
#include <memory>
#include <mutex>

#include "FacadeServices.h"
#include "FacadeTypes.h"

class AlarmSounds;
class EngineEventDispatcher;
class IChannelStatus;
namespace kelmbase {
class SerialWorker;
}

class CGlobalLogic : public QObject {
  Q_OBJECT

 public:
  // The instance, created on the first call with the services installed
  // before, or else with the application core's own (settings store, log
  // database, run-time data) and Qt Multimedia's sounds. Thread-safe.
  static CGlobalLogic* Instance();
  // The instance if there is one, never a new one: for code that may run
  // after the facade went (a destructor at shut-down), where a new instance
  // would start a second engine. Thread-safe.
  static CGlobalLogic* existing();
  // Joins the page workers, which may still call the facade (PageWorkers),
  // then destroys the instance if there is one (stopping the engine), then
  // the log database it fed; a later Instance() starts anew. GUI thread.
  static void UnInstance();
  // The services the next Instance() is built with.
  static void installServices(const FacadeServices& services);

  // Starts the engine with this facade's callback (its result is ignored: a
  // failed start shows in every later call's result).
  explicit CGlobalLogic(const FacadeServices& services, QObject* parent = nullptr);
  // Stops the alarm sounds, then the engine (no callback after it), then
  // drops the services.
  ~CGlobalLogic() override;

  // The live-view page running a tour and the page running an alarm-linked
  // layout; set and cleared on the GUI thread, read by engine threads.
  std::atomic<QObject*> tourWidget{nullptr};
  std::atomic<QObject*> alarmLinkWidget{nullptr};

  // The device models that say which channels are online (null: every
  // channel counts as online); they call it with null before they go.
  // GUI thread.
  void setChannelStatus(IChannelStatus* channels) { m_services.channels = channels; }
  // The alarm sounds' maker, for pages that play a tone on request (null:
  // silent). GUI thread.
  IAlarmSoundFactory* soundFactory() const { return m_services.sounds; }

  // The engine's callbacks (user pointer: the facade).
  static int onEngineEvent(int category, int event, int a, int b, int c, intptr_t d, intptr_t e, int f,
                           void* user);
  static void onPlaybackProgress(int handle, int position, int total, int spare, void* user);

  // ---- Result texts and value checks (any thread) ----------------------
  static QString errorString(int code);
  // The words a live window shows when the talk's microphone capture failed
  // with this player error.
  static QString captureErrorText(int playerError);
  static QString upgradeErrorString(int code);
  // 1 and 32 lower-case hex digits (terminated) in buffer of bufferSize bytes
  // (at least 33), or 0 with the buffer untouched.
  static int ipv6ToHex(char* buffer, size_t bufferSize, const QByteArray& text);
  // 1 and the 16 address bytes in out, or 0 with out untouched.
  static int parseIpv6(const QByteArray& text, unsigned char out[16]);
  static int hexCommonPrefixBits(const QByteArray& a, const QByteArray& b);
  static bool checkCharClass(const QString& text, int mode);
  // Appends the local time and message to ErrorLog/cgloballog.txt.
  void writeGlobalLog(const QByteArray& message);

  // ---- Operation log entries (any thread) --------------------------------
  void logPlaybackOperation(int device, int channel, int stop, int kind);
  void logPtzOperation(int device, int channel, int command, int result);
  void logSoundOperation(int device, int channel, int state, int value);
  void logVideoColorOperation(int device, int channel, int value);
  void logLogin();
  // Days of log the log store keeps from now on (a settings page's change).
  void setLogSavingDays(int days);
  void logRemoveView(const QString& name);
  void logRecordOperation(int device, int channel, int subType, int value);
  // Builds an operation entry as every facade entry is built and queues it.
  void writeOperationLog(int subType, int device, int channel, const QByteArray& info, size_t infoLimit);

  // ---- Users, devices, groups, view projects, LAN search -----------------
  int checkUserExist(const QString& name);
  int getLoginedUser(Kelm_UserInfo* info);
  int getUserPower(int bit);
  int getLanDeviceInfo(const QString& key, Kelm_LanDeviceInfo* info);
  int getGroupList(Kelm_DeviceGroupInfo* groups, int* count);
  int getGroupInfo(int groupId, Kelm_DeviceGroupInfo* info);
  int getDeviceInfo(int deviceId, Kelm_DeviceInfo* info);
  int getFirstDevice(Kelm_DeviceInfo* info, int value = 0);
  int getNextDevice(Kelm_DeviceInfo* info, int value = 0);
  int getDeviceByID(const QString& cloudKey, Kelm_DeviceInfo* info);
  int getDeviceByIP(const QString& address, Kelm_DeviceInfo* info);
  int getDeviceByCloudID(const QString& cloudId, Kelm_DeviceInfo* info);
  int getLocalDeviceList(int groupId, Kelm_DeviceInfo* devices, int* count);
  bool deviceLogin(int deviceId);
  bool deviceLogout(int deviceId);
  int exportDevicesDB(const QString& folder);
  int importDevicesDB(const QString& folder);
  int addDeviceToUser(const QString& userName, int deviceId);
  int removeDeviceFromUser(const QString& userName, int deviceId);
  bool removeViewProject(int projectId);
  int userLogin(const QString& name, const QString& password, int loginType,
                const QString& extra = QString());
  int loadUsers();
  int addUser(const QString& name, const QString& password, int rights);
  int editUser(const QString& name, const QString& newName, const QString& newPassword, int rights);
  bool removeUser(const QString& name);
  void searchDevice(int mode, bool flag, int value);
  int availableChannelCount(int deviceId);
  int addGroup(const QString& name);
  // Runs on the removal worker, after the removals asked before it: the
  // engine's group removal, then each of its devices' (which may each wait
  // for a logout), with deviceRemoved for every device that went and then
  // groupRemoved, all on the GUI thread. Nothing is emitted when the engine
  // refuses the group. A removal not begun when the facade goes is dropped.
  // GUI thread.
  void removeGroup(int groupId);
  int editGroup(int groupId, const QString& name);
  int getGroupInfoByName(const QString& name, Kelm_DeviceGroupInfo* info);
  int addDevice(int groupId, int loginType, const QString& address, int port, const QString& cloudId,
                const QString& user, const QString& password, const QString& name, int kind, int extra1,
                int extra2, bool fromLan);
  int editDevice(int deviceId, Kelm_DeviceInfo* info);
  // Waits for the engine's answer, which waits for a logged-in device's
  // logout (at most the engine's bound).
  int removeDevice(int deviceId);
  // The same removal without waiting: the engine call runs on the facade's
  // removal worker, after the removals asked before it, and
  // deviceRemoveFinished answers on the GUI thread (after deviceRemoved when
  // the device went). A removal not begun when the facade goes is dropped.
  // GUI thread.
  void requestRemoveDevice(int deviceId);
  int loadDeviceList();
  int loadViewProjects();
  int createViewProject(const QString& name, int firstWindow, int windowCount);
  int getViewProject(int projectId, ViewProjectInfo* info);

  // ---- Live view, talk, capture, recording, PTZ ---------------------------
  // GUI thread. Gives a play window its video surface (or none).
  int createPlayWindow(int window, void* surface, int kind);
  // GUI thread. Before a surface is destroyed: takes it back from the window
  // while that window still has it (a later owner of the number keeps its
  // own). The engine then waits for a use in progress, and a request still
  // queued for the window finds the surface gone.
  void releasePlayWindow(int window, void* surface, int kind);
  int getWndChannelInfo(int window, int* device, int* channel);
  bool isWindowPlaying(int window);
  bool displayRegion(int window, int left, int top, int right, int bottom, int width, int height,
                     bool enable);
  bool getVideoSize(int window, int* width, int* height);
  int startTalk(int device, int channel);
  int stopTalk(int device, int channel);
  bool openTalk(intptr_t value, bool open);
  bool openAudioRecord(PcmDataCallback callback, int bitsPerSample, int sampleRate, int blockLength,
                       const AudioCaptureFormat* format, void* user, int vendor);
  bool closeAudioRecord(int vendor);
  int inputAudioData(int port, const char* data, int length);
  bool captureByWnd(int window, int value, const QString& path);
  bool isRecording(int window);
  int stopDevAlarmRecord(int device, int channel, int alarmType, int value);
  int openSound(int window);
  int closeSound(int window);
  int setColorInfo(int window, int colors[4]);
  int getColorInfo(int window, int colors[4]);
  int sendPTZCommand(int window, int command, int value, int param);
  int sendPTZCtrl(int device, int channel, int command, int parameter, int spare);
  int setFluencylevel(int level);
  int isSupportOpenGL();
  int stopAllRecord();
  int getRecordSettings(LocalRecordSettings* settings);
  int setRecordSettings(const LocalRecordSettings* settings);
  int getRecordPlan(int window, WindowRecordPlan* plan);
  int setRecordPlan(const WindowRecordPlan* plan);
  int addRecordPlanDevice(const Kelm_RecordPlanDevice& device);
  int removeRecordPlanDevice(const Kelm_RecordPlanDevice& device);
  int addRecordPlanTime(const Kelm_RecordPlanTime* plan);
  int removeRecordPlanTime(int device, int channel);
  int getRecordPlanTimeByIDandChannel(Kelm_RecordPlanTime* plan, int device, int channel);
  int startPreview(int device, int channel, int window, int stream);
  int stopPreviewByWnd(int window, int source);
  int stopPreview(int device, int channel);
  // Opens the device's online channels into windows firstWindow onwards,
  // below rangeStart + rangeLength. With spareOtherDevices the windows that
  // play another device are passed over; endWindow receives the window after
  // the last one opened.
  int startDevicePreview(int device, int firstWindow, int rangeStart, int maxCount, int stream,
                         int rangeLength, bool spareOtherDevices = false, int* endWindow = nullptr);
  int stopDevicePreview(int device);
  // The tree's automatic open of a device whose decoder status answered on
  // connect; none when the device's return reopened its windows.
  void notifyAutoRealPlay(int device);
  void notifyCloseAllVideo(int page);
  // Copies count face records (1 to kMaxFaces) and the width x height x 3
  // picture before the signal leaves.
  int notifyAiFaceInfo(int count, const Kelm_AIFaceInfo_CV_Face* faces, const unsigned char* picture,
                       int width, int height);
  // A channel snapshot into path (empty: the engine's snapshot folder).
  bool captureByChannel(int device, int channel, int value, int option, const QString& path = QString());
  int setCapturePath(const QString& folder);
  QString getCapturePath();
  int setFishEyeMode(int window, int mode);
  int registerAllCallback(int kind, KelmDrawCallback function, void* user, int index);
  bool setPlayRenderStatus(int window, int value, bool flag);
  int startManualRecord(int window);
  int stopManualRecord(int window);
  int switchManualRecord(int window);
  int switchSound(int window);
  int startDevAlarmRecord(int device, int channel, int alarmType, int duration, int value);
  int startAlarmRecord(int a, int b, int c);
  int stopAlarmRecord(int a, int b, int c);
  int getAllRecordPlanDevices(Kelm_RecordPlanDevice* devices, int count, bool emitRecords);

  // ---- Record search, playback, download ----------------------------------
  int stopPlayback(int window);
  bool fastPlayback(int window);
  bool slowPlayback(int window);
  bool seekPlayback(int window, int position);
  int getPlaybackStatus(int window, int* status);
  bool playbackNextFrame(int window);
  bool playbackPreFrame(int window);
  int stopAllPlayback();
  int getPlayStatus(int window, int* status);
  int getPlaySpeed(int window);
  int stopDownloadRecordFile(int handle);
  int stopDownloadRecordByTime(int handle);
  int changedRecordFormatFromH264ToAVI(const QString& source, const QString& target, int value);
  int qureyLocalRecordByChannel(int device, int channel, const QDateTime& begin, const QDateTime& end,
                                int type);
  int qureyLocalRecordByWnd(int window, const QDateTime& begin, const QDateTime& end, int type);
  int queryDeviceRecord(int device, int channel, const QDateTime& begin, const QDateTime& end, int type,
                        int value);
  int playbackByFile(int window, const QList<Kelm_RecordInfo>& files, const QDateTime& start);
  int pasuePlayback(int window);
  int startDownloadRecordFile(const Kelm_RecordInfo* file);
  int downloadByTime(const TimeDownloadRequest* request);
  int setDownloadPath(const QString& folder);
  int setAlarmRecordPath(const QString& folder);
  QString getDownloadPath();
  QString alarmRecordPath();

  // ---- Configuration, maintenance, tours, decoders ------------------------
  int getVendorCap();
  int getPlatformCap();
  int getDeviceConfig(int device, int channel, int type, void* buffer, int size, int value);
  int getDeviceConfigV2(int device, int channel, int type, DIGIT_CHANNEL_CONFIG_INFO* record, int size,
                        int value);
  int setDeviceConfigV2(int device, int channel, int type, const DIGIT_CHANNEL_CONFIG_INFO* record, int size);
  int getDeviceEncodeConfigBitRateValue(int device, int channel, char* record, int recordChannel, int stream,
                                        int* buffer);
  int getDeviceEncodeConfigBitRateValueByFrameChanged(int device, int channel, char* record,
                                                      int recordChannel, char* format, int stream,
                                                      int* buffer);
  int getDeviceConfigByFunction(int device, int channel, int code, void* record, int subId, int count,
                                const QByteArray& text);
  int setDeviceConfigByFunction(int device, int channel, int code, void* record, int subId, int count,
                                const QByteArray& text);
  int getOemDeviceStatusInfo(int device);
  // A copy of the device's status block (the engine's answer to
  // getOemDeviceStatusInfo); 1 copied, else the engine's error. Any thread.
  int copyOemDeviceStatus(int device, OemDeviceStatusInfo* block);
  int getDeviceAlarmSettingConfig(int device, int channel, ChannelAlarmSettings* settings);
  int setDeviceAlarmSettingConfig(int device, int channel, const ChannelAlarmSettings* settings);
  int getAlarmArmConfig(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  int setAlarmArmConfig(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  int setAlarmSettings(int window, ChannelAlarmSettings* settings);
  int enableAutoModDeviceIP(bool enable);
  int setAutoModifyIP(bool enable);
  // Both copy the record at the call; the caller may free it at once.
  int getAutoGetAddress(int device, Kelm_LanDeviceInfo* record);
  int modifyDeviceIP(int device, LanAddressConfig* config, int value);
  int modifyIPWithoutLogin(const QString& lanKey, const QString& address, int port, const QString& mask,
                           const QString& gateway, const QString& user, const QString& password);
  int searchWifiDevices(int device, int channel, void* buffer);
  int testIP(const QString& address);
  int sycDeviceTime(int device);
  int startDeviceUpgrade(int device, const QString& file, int value, int mode);
  // The engine gets the path's local 8-bit bytes and their count.
  int startDeviceBatchUpgrade(const QString& file, const int32_t* devices, int count);
  int clearDevLog(const QString& deviceName);
  int getTourGroupCount();
  int getTourProjectsCount();
  int getTourProjectsCountByGroupID(int groupId);
  int getTourGroup(int groupId, Kelm_TourGroupInfo* info);
  int editTourGroup(int groupId, const Kelm_TourGroupInfo* info);
  int getTourProject(int projectId, Kelm_ProjectInfo* info);
  int editTourProject(int projectId, const Kelm_ProjectInfo* info);
  bool startTour(int mode, int groupId);
  bool stopTour();
  int isTouring();
  int setDeviceConfig(int device, int channel, int type, const void* record, int size);
  // The decoder split record (record: kDecoderSplitBytes bytes, which the
  // engine reads after the call): word 0 the window (0 for all), word 1 the split.
  static constexpr int kDecoderSplitBytes = 16;
  int setDecoderDisplaySplit(int device, int channelCount, void* record, int windowIndex);
  int setManualAlarmOut(int device, int state);
  int rebootDevice(int device);
  int queryDeviceLogInfo(const QString& deviceName, int reserved, int logType, const QDateTime& begin,
                         const QDateTime& end, int page);
  int exportDeviceLogInfo(const QString& deviceName, int reserved, int logType, const QDateTime& begin,
                          const QDateTime& end, DeviceLogExportCallback callback, void* user);
  int writeLocalLogInfo(int device);
  bool checkForUpdate(Kelm_UpdateInfo* reply);
  int loadTourGroups();
  bool getFirstTourGroup(Kelm_TourGroupInfo* info);
  bool getNextTourGroup(Kelm_TourGroupInfo* info);
  int tourGroupExists(const QString& name);
  int appendTourGroup(Kelm_TourGroupInfo* info);
  int removeTourGroup(int groupId);
  int loadTourProjects(int groupId);
  int tourProjectExists(const QString& name, int groupId);
  int appendTourProject(Kelm_ProjectInfo* info);
  int removeTourProject(int projectId);

  // Reopens the previews of a device that came back (after status 1).
  void reconnectRealPlay(int device);
  // Opens the saved windows of every device already logged in. The saved
  // layout is read after the main window is built, and a device's login
  // reported before that found nothing to reopen: its channels would stay
  // closed, or only the automatic open's share of them would play.
  void resumeConnectedDevices();

  // Most face records one result set carries.
  static constexpr int kMaxFaces = 29;

 signals:
  void autoRealPlay(int device);
  void changeWndMode(int mode);
  void searchDeviceStarted();
  void searchedOneDevice(Kelm_LanDeviceInfo info, int value);
  void searchDeviceEnded();
  void clearAddedDevice();
  void groupAdded(Kelm_DeviceGroupInfo group);
  void deviceAdded(Kelm_DeviceInfo device);
  void deviceRemoved(Kelm_DeviceInfo device);
  // The answer to requestRemoveDevice: what removeDevice would have returned.
  void deviceRemoveFinished(int device, int result);
  void updateDeviceInfo(Kelm_DeviceInfo device);
  void updateDeviceStatus(int device, int status);
  void playbackTimePos(int handle, int position, int total);
  void playbackStateChanged();
  void playSound(QString file);
  void maximazeWindow(int window);
  void showFullScreenSig(bool full);
  void resolutionChanged(int device, int channel, int value);
  void updateRealPlayStatus(int device, int channel, int status);
  void closeVideoByDeviceDisConnect(int device, int channel, int window, int stream);
  // A live window's open failed (result < 0) on the engine.
  void previewFailed(int device, int channel, int result);
  // The words a live window shows while it plays nothing for a reason: the
  // text of its open's failure, or "Offline" after its device dropped;
  // empty once it plays again.
  void windowMessage(int window, QString text);
  void deviceSubDisconnect(int device, int channel);
  void deviceConfigSaved(int device);
  void deviceConnected(int device);
  void deviceDisconected(int device, int status);
  void realPlayStarted(int device, int channel, int status);
  void realPlayStoped(int device, int channel);
  void showVideoRsp(int window, int deviceAndChannel);
  void closeVideoRsp(int window);
  void closeAllVideoByClose(int page);
  void recordSearched(int device, int channel, Kelm_RecordInfo record, int value);
  void playbackStoped(bool stopped, int device = 0, int channel = 0, int value = 0);
  void clearRecordList();
  void updatePtzCtrResult(int command, int result);
  void emitConverSuccess();
  void emitRemoveConverFile(QString path);
  void emitChangedNextFramedStyle(bool on);
  void emitChangedPreFramedStyle(bool on);
  void emitChangedFastedStyle(bool on);
  void emitChangedSlowedStyle(bool on);
  void emitChangedPausedStyle(bool on);
  void emitChangedStopedStyle(bool on);
  // The engine's suggestion comes with its answer: this PC's MAC, mask and
  // gateway and the free address (the asker's record is not written).
  void updateGetAutoGetAddressInfo(int device, int result, Kelm_LanDeviceInfo suggestion);
  void updateModifyDeviceIPResult(int device, int result);
  void updateModifyDeviceIPResultOnTableView(int device, int result);
  void playbackSlowedSpeed(int speed);
  void playbackFastedSpeed(int speed);
  void capturePicture(int device, int channel, int window, QString path);
  void capturePictureByDeviceConfig(int device, int channel, int window, QString path);
  void capturePictureByPlateFunction(int device, int channel, int window, QString path);
  void alarmMessage(int device, int channel, int type, bool on, QDateTime time);
  void deviceLogInfoSearch(Kelm_LogInfo entry, int result);
  void userAdded(Kelm_UserInfo user);
  void tourGroupAdd(Kelm_TourGroupInfo group);
  void tourGroupRemoved(int groupId);
  void projectAdded(Kelm_ProjectInfo project);
  void projectRemoved(int projectId);
  void openPlaybackRsp(int window, int deviceAndChannel);
  void closePlayBackRsp(int window);
  // The record the engine filled (a copy of size bytes).
  void deviceConfigUpdated(int device, int channel, int type, QByteArray record, int size, int result);
  void deviceConfigSaved(int device, int channel, int type, int result);
  void devAlarmOutResult(int result);
  void outputModeConfigChanged(int device, int channel);
  void alarmInfo(Kelm_LogInfo alarm);
  // A copy of the stream's bit-rate block.
  void getQualifiedRate(int device, int channel, int stream, QByteArray block);
  void deviceConfigGetEncodeBitRateValue(int device, int channel, int stream, QByteArray block, int result);
  void viewProjectAdded(int projectId, QString name);
  void clearViewProjects();
  void emitLoginfoDeviceBtnState(int device, int page, int state);
  void notifyRebootResult(int device, int result);
  void notifyClearLogResult(int device, int result);
  void tourChangeWindowMode(int mode);
  void alarmLinkChangeWindowMode(int mode);
  void groupRemoved(int groupId);
  void changeVideoProportion(int window, bool on);
  void exceedMaxChanelNum(int window);
  void updateRecordStatus(int device, int channel, int window, bool recording);
  void updateRecordFilePath(int device, int channel, int window, QString path);
  void updateDownloadFilesPos(int device, int channel, int value, QString file, QString folder, int position);
  void downloadByTimePosChanged(int device, int channel, int value, QString second, QString first,
                                int position);
  void updateDownloadFileState(int device, int channel, QString file, int state);
  void downloadByTimeState(int device, int channel, QString file, int state);
  // A copy of the channel-name record the engine filled.
  void updateChannelNames(int device, QByteArray names, int result);
  void updateDecoderStatus(int device, QByteArray status, int result);
  void updateFishEyeEnable(int device, bool enable, int channel, int value);
  void updateOemDeviceStatusInfo(int device);
  // The decoder's answer to setDecoderDisplaySplit: negative when it refused the split.
  void decoderSplitSet(int device, int result);
  void updateGetDeviceConfigByFunction_LPRLightControl(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPRLightControl(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRLedSetConfig(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPRLedSetConfig(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRRecognizeMode(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPRRecognizeMode(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRBlackWhiteListMode(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPRBlackWhiteListMode(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRAutoControlGateConfig(int device, int channel, int code,
                                                                int result);
  void updateSetDeviceConfigByFunction_LPRAutoControlGateConfig(int device, int channel, int code,
                                                                int result);
  void updateGetDeviceConfigByFunction_LPREntryExitSetConfig(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPREntryExitSetConfig(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRLedShowConfig(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPRLedShowConfig(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPROpenGateConfig(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRAreaSetConfig(int device, int channel, int code, int result);
  void updateSetDeviceConfigByFunction_LPRAreaSetConfig(int device, int channel, int code, int result);
  void updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig(int device, int channel, int code,
                                                                       int result);
  void config(int device);
  void updateDeviceUpgradeProgress(int device, int value, int kind, int c, int d, int e);
  void updateDeviceBatchUpgradeProgress(int device, int value, int kind, int c, int d, int e);
  void updateDeviceDisconnectStatus(int device, int status);
  void showFishEyeEnable(int window, int device, int channel);
  // A copy of the picture (size bytes).
  void showVideoPicture(int device, QByteArray picture, uint size, int channel, int e, int c);
  // The picture bytes are not carried: the event does not say how many there are.
  void showPlatePicture(int device, int channel, int window, QString first, QByteArray picture,
                        QString second);
  // captureError: the microphone capture's player error when that is why
  // the talk failed (8: the PC has no microphone), else 0.
  void openTalkFail(int device, int channel, int result, int captureError);
  void emitSetAiFaceInfo(int count, QVector<Kelm_AIFaceInfo_CV_Face> faces, QByteArray picture, int width,
                         int height);
  void addRecordPlan(int device, int channel);
  void removeRecordPlan(int device, int channel);
  void ClearReocrdPlanListModel();
  void RecordPlanDevAdded(Kelm_RecordPlanDevice device);
  void RecordPlanDevRemoved(Kelm_RecordPlanDevice device);

 public slots:
  void onDevSubDisconnect(int device, int channel);
  void onUpdateDeviceStatus(int device, int status);
  void onUpdateRealPlayStatus(int device, int channel, int status);
  void onCloseVideoByDeviceDisConnect(int device, int channel, int window, int stream);
  void onPreviewFailed(int device, int channel, int result);
  void onAlarmInfo(Kelm_LogInfo alarm);
  void onAlarmCapture(Kelm_LogInfo alarm);
  void onNotifyRebootResult(int device, int result);
  void onNotifyClearLogResult(int device, int result);
  // buffer: the requester's channel-name record; it stays the requester's
  // until the answering updateChannelNames.
  void onGetChannelName(int device, char* buffer);
  void onGetDecoderStatus(int device, char* buffer);
  int onUpdateTalkStatus(int device, int channel, int status);
  void onOpenTalkFail(int device, int channel, int result, int captureError);
  // windowMessage for each live window that plays the device's channel
  // (every channel for -1).
  void showTalkMessage(int device, int channel, const QString& text);
  void onDevAlarmOutResult(int result);
  void onRemoveConverFile(QString path);
  void onClearRecordList();
  void onExceedMaxChanelNum(int window);
  void onUpdatePtzCtrResult(int command, int result);

 private:
  // The engine's StartPreview; a result below 0 becomes the window's words.
  int openPreview(int device, int window, int channel, int stream, bool deviceOpen);
  friend class EngineEventDispatcher;

  // Who last started a playback and what its stop entry needs. Written and
  // read by engine threads and the GUI thread, so kept under a lock.
  struct PlaybackLogState {
    int state = 0;  // 0 none, 1 device playback runs, 2 local playback runs
    int device = 0;
    int channel = 0;
  };

  void notice(const QString& text);
  void queueLog(const Kelm_LogInfo& entry);
  QString currentUserName() const;
  bool isChannelOnline(int device, int channel) const;
  int channelCount(int device, Kelm_DeviceInfo* record);
  // Whether the channel had a saved window waiting (it is taken); *started
  // when the preview opened there. A window that plays is left alone unless
  // it plays another channel of the same device, as the automatic open of a
  // device does before its saved layout is known.
  bool resumeSavedWindow(int device, int channel, bool* started);
  // The engine's removal of a device (record: its record before, status
  // block dropped); *removed says whether deviceRemoved is due. Any thread.
  int removeFromEngine(int deviceId, Kelm_DeviceInfo* record, bool* removed);
  void notePlaybackEvent(int f);
  void onPlaybackEnd();
  void logDownload(int device, int channel, int64_t begin, int64_t end);
  static int64_t seconds(const QDateTime& time);

  FacadeServices m_services;
  EngineApi& m_engine;
  std::unique_ptr<IFacadeSettings> m_defaultSettings;
  IFacadeSettings* m_settings;
  std::unique_ptr<AlarmSounds> m_sounds;
  std::unique_ptr<EngineEventDispatcher> m_dispatcher;
  // Declared after everything its jobs use; the destructor stops it first.
  std::unique_ptr<kelmbase::SerialWorker> m_removals;
  mutable std::mutex m_playbackMutex;
  PlaybackLogState m_playback;
  // The manual alarm-output record, reused by every command.
  QByteArray m_alarmOutRecord;
  bool m_engineStarted = false;
  // The surface each play window was last given, by kind and window.
  QHash<QPair<int, int>, void*> m_givenSurfaces;
  // Devices whose last return reopened at least one of their windows: the
  // tree's automatic open after that return would take those windows away.
  QSet<int> m_reopenedOnReturn;
};
