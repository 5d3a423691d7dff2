/*
 * Turns engine events into the facade's signals, log entries and notices. dispatch() picks a
 * handler by category, and the handler picks the action by event number and reads the words a to f
 * in the meaning they have for that event. The same word can be a number in one event and the
 * address of a text or block in another, and addresses are read through EventPayload. Media events
 * that media() does not know go on to downloads(). Unknown categories and numbers are dropped
 * without a trace.
 */
#include "EngineEventDispatcher.h"

#include <algorithm>
#include <cstring>

#include "CGlobalLogic.h"
#include "EngineEvents.h"
#include "EventPayload.h"
#include "IFacadeSettings.h"
#include "LogEntry.h"

using namespace EngineEvents;

namespace {

// Window numbers searched for the channel of a plate picture.
constexpr int kPlateWindowSearch = 512;
// Real-play status words of updateRealPlayStatus.
constexpr int kRealPlayFailed = -1;
constexpr int kRealPlayStopped = 2;
// Upgrade kind of a batch upgrade.
constexpr int kBatchUpgrade = 2;

// Window and channel packed the way the window pages expect them.
int packDeviceChannel(int device, int channel) { return int((uint32_t(channel) << 24) | uint32_t(device)); }

}  // namespace

// Keeps a reference and works directly on the facade's engine table, settings and signals, so the
// facade must outlive the dispatcher.
EngineEventDispatcher::EngineEventDispatcher(CGlobalLogic& logic) : m_logic(logic) {}

void EngineEventDispatcher::dispatch(const EngineEvent& ev) {
  switch (ev.category) {
    case kDevices: devices(ev); break;
    case kLive: live(ev); break;
    case kMedia: media(ev); break;
    case kConfig: config(ev); break;
    case kTexts: texts(ev); break;
    case kAlarms: alarms(ev); break;
    default: break;
  }
}

// Sends the device's current record, read afresh from the engine, because the events that lead
// here carry only the device number.
void EngineEventDispatcher::emitDeviceRecord(int device) {
  Kelm_DeviceInfo record;
  std::memset(&record, 0, sizeof record);
  // Only the answer 1 means a filled record. Otherwise no signal goes out and receivers keep what
  // they last had.
  if (m_logic.m_engine.GetDeviceInfo(device, &record) != 1) return;
  // The status block belongs to the engine's store; receivers that need it
  // read the device again on the GUI thread.
  record.OemStatus = nullptr;
  emit m_logic.updateDeviceInfo(record);
}

void EngineEventDispatcher::devices(const EngineEvent& ev) {
  switch (ev.event) {
    case kDeviceChanged: emitDeviceRecord(ev.a); break;
    case kDeviceLogin:
      // Any positive result is reported as 1, while zero and negative codes pass unchanged: 7
      // becomes 1, but -3 stays -3, so receivers can still tell failures apart. kDeviceState below
      // forwards its value as it is.
      emit m_logic.updateDeviceStatus(ev.a, ev.c > 0 ? 1 : ev.c);
      emitDeviceRecord(ev.a);
      break;
    case kDeviceState: emit m_logic.updateDeviceStatus(ev.a, ev.c); break;
    case kTalkStarted:
      // A negative c means the talk could not be opened; that code goes out together with f.
      // Success runs through the facade's own method, with 1 for started and 0 for stopped.
      if (ev.c >= 0) {
        m_logic.onUpdateTalkStatus(ev.a, ev.b, 1);
      } else {
        emit m_logic.openTalkFail(ev.a, ev.b, ev.c, ev.f);
      }
      break;
    case kTalkStopped:
      // A failed stop is not reported, so the talk status stays at what was last announced.
      if (ev.c >= 0) m_logic.onUpdateTalkStatus(ev.a, ev.b, 0);
      break;
    case kRebootResult: emit m_logic.notifyRebootResult(ev.a, ev.c); break;
    case kDeviceLogEntry:
      emit m_logic.deviceLogInfoSearch(EventPayload::record<Kelm_LogInfo>(ev.d), ev.c);
      break;
    case kDeviceLogPage: emit m_logic.emitLoginfoDeviceBtnState(ev.a, ev.b, ev.c); break;
    case kRecordFound:
      emit m_logic.recordSearched(ev.a, ev.b, EventPayload::record<Kelm_RecordInfo>(ev.d), ev.c);
      break;
    // The result c is handed on untested, so failed starts and stops reach the log method as well.
    case kRecordStarted: m_logic.logRecordOperation(ev.a, ev.b, kLogStartRecord, ev.c); break;
    case kRecordStopped: m_logic.logRecordOperation(ev.a, ev.b, kLogStopRecord, ev.c); break;
    case kAutoAddress:
      emit m_logic.updateGetAutoGetAddressInfo(ev.a, ev.c, EventPayload::record<Kelm_LanDeviceInfo>(ev.d));
      break;
    case kAddressChanged:
      // The same result goes out on two signals; keep them together, since a receiver connected to
      // only one of them would otherwise miss the change.
      emit m_logic.updateModifyDeviceIPResult(ev.a, ev.c);
      emit m_logic.updateModifyDeviceIPResultOnTableView(ev.a, ev.c);
      break;
    case kDeviceLogCleared: emit m_logic.notifyClearLogResult(ev.a, ev.c); break;
    default: break;
  }
}

void EngineEventDispatcher::live(const EngineEvent& ev) {
  switch (ev.event) {
    case kPreviewOpened:
      // Success is judged by f and not by c. With f = -11 the status goes out as -1, whatever c
      // holds, and previewFailed then carries the -11; with f = 0 only the status goes out, with
      // the value of c.
      emit m_logic.updateRealPlayStatus(ev.a, ev.b, ev.f < 0 ? kRealPlayFailed : ev.c);
      if (ev.f < 0) emit m_logic.previewFailed(ev.a, ev.b, int(ev.f));
      break;
    case kPreviewClosed: emit m_logic.updateRealPlayStatus(ev.a, ev.b, kRealPlayStopped); break;
    case kPreviewDropped: emit m_logic.closeVideoByDeviceDisConnect(ev.a, ev.b, ev.c, ev.f); break;
    case kSubConnectionLost: emit m_logic.deviceSubDisconnect(ev.a, ev.b); break;
    default: break;
  }
}

// Finds the lowest window number that shows the channel by asking the engine about each window in
// turn. When none matches the answer is 0, the same as for a match in window 0.
int EngineEventDispatcher::windowShowing(int device, int channel) {
  for (int window = 0; window < kPlateWindowSearch; ++window) {
    // Set anew for every window, so the comparison never sees values left from the window before.
    int32_t shownDevice = 0;
    int shownChannel = 0;
    // A negative answer means there is nothing to compare for this window; the search goes on,
    // since later numbers may still be in use.
    if (m_logic.m_engine.GetWndChannelInfo(window, &shownDevice, &shownChannel) < 0) continue;
    if (shownDevice == device && shownChannel == channel) return window;
  }
  return 0;
}

void EngineEventDispatcher::media(const EngineEvent& ev) {
  switch (ev.event) {
    case kVideoShown:
      // The second argument carries the channel in the top 8 bits and the device in the lower 24:
      // device 5, channel 2 gives 0x02000005, or 33554437. Taking it apart again works only for
      // devices below 2^24 and channels below 256.
      emit m_logic.showVideoRsp(ev.c, packDeviceChannel(ev.a, ev.b));
      emit m_logic.showFishEyeEnable(ev.c, ev.a, ev.b);
      break;
    case kVideoRemoved:
      emit m_logic.closeVideoRsp(ev.c);
      emit m_logic.showFishEyeEnable(ev.c, ev.a, ev.b);
      break;
    case kCaptured: {
      // A zero address marks a failed capture. It is tested before the text is read, and no
      // picture signal follows.
      if (ev.d == 0) {
        m_logic.notice(CGlobalLogic::tr("Capture Failed!"));
        break;
      }
      const QString path = EventPayload::text(ev.d);
      // The sign of c, and for negative values f, tells who asked for the picture. c = 3 is a
      // capture in window 3; c = -1 with f = 0 goes to the device configuration, and c = -1 with
      // any other f to the plate function.
      if (ev.c >= 0) {
        emit m_logic.capturePicture(ev.a, ev.b, ev.c, path);
      } else if (ev.f == 0) {
        emit m_logic.capturePictureByDeviceConfig(ev.a, ev.b, ev.c, path);
      } else {
        emit m_logic.capturePictureByPlateFunction(ev.a, ev.b, ev.c, path);
      }
      break;
    }
    case kRecordOn: emit m_logic.updateRecordStatus(ev.a, ev.b, ev.c, ev.d != 0); break;
    // The last argument means that recording is on, so the test is the reverse of the one for
    // kRecordOn. A stop with a nonzero d sends false; a stop with d = 0 sends true, as recording
    // goes on.
    case kRecordOff: emit m_logic.updateRecordStatus(ev.a, ev.b, ev.c, ev.d == 0); break;
    case kResolution: emit m_logic.resolutionChanged(ev.a, ev.b, ev.c); break;
    case kPlaybackOpened: emit m_logic.openPlaybackRsp(ev.c, packDeviceChannel(ev.a, ev.b)); break;
    case kPlaybackClosed: emit m_logic.closePlayBackRsp(ev.c); break;
    case kPlaybackStarted: m_logic.notePlaybackEvent(ev.f); break;
    case kPlaybackStopped:
      // The two signals get opposite flags from the same word: c = 1 sends true to playbackStoped
      // and false to emitChangedPausedStyle. Here e is a number, not an address.
      emit m_logic.playbackStoped(ev.c != 0, ev.a, ev.b, int(ev.e));
      emit m_logic.emitChangedPausedStyle(ev.c == 0);
      m_logic.logPlaybackOperation(ev.a, ev.b, ev.c, ev.f);
      m_logic.notePlaybackEvent(ev.f);
      break;
    case kPlaybackSpeed:
      // The event does not say whether playback became faster or slower, so the new speed goes to
      // both signals.
      emit m_logic.playbackFastedSpeed(ev.c);
      emit m_logic.playbackSlowedSpeed(ev.c);
      break;
    case kWindowMode:
      // The two widgets are tested separately, so one event can reach both, one or neither.
      // Without an open widget there is nobody to change the layout for.
      if (m_logic.tourWidget.load()) emit m_logic.tourChangeWindowMode(ev.c);
      if (m_logic.alarmLinkWidget.load()) emit m_logic.alarmLinkChangeWindowMode(ev.c);
      break;
    case kPtzResult:
      // For this event d is a plain result code and is narrowed to int; it must not be passed to
      // EventPayload.
      emit m_logic.updatePtzCtrResult(ev.c, int(ev.d));
      m_logic.logPtzOperation(ev.a, ev.b, ev.c, int(ev.d));
      break;
    case kSoundSwitched: m_logic.logSoundOperation(ev.a, ev.b, ev.c, int(ev.d)); break;
    case kColorChanged: m_logic.logVideoColorOperation(ev.a, ev.b, ev.c); break;
    case kUserLoggedIn: m_logic.logLogin(); break;
    case kViewRemoved: m_logic.logRemoveView(EventPayload::text(ev.d)); break;
    case kVideoPicture:
      // f is the length in bytes, read as unsigned: -1 would become 4294967295, not a negative
      // size. The limit kMaxPictureBytes is passed along with it to bound what is read.
      emit m_logic.showVideoPicture(ev.a, EventPayload::bytes(ev.d, uint32_t(ev.f), kMaxPictureBytes),
                                    uint32_t(ev.f), ev.b, int(ev.e), ev.c);
      break;
    // The event names a device and a channel but no window, so windowShowing() has to look the
    // window up.
    case kPlatePicture:
      // F is a 32-bit word here, too narrow for the address of a text, and
      // the picture's size is not given: neither is read.
      emit m_logic.showPlatePicture(ev.a, ev.b, windowShowing(ev.a, ev.b), EventPayload::text(ev.d),
                                    QByteArray(), QString());
      break;
    case kConverted: {
      // A failed conversion removes nothing: its source is all there is.
      if (ev.a < 0) {
        m_logic.notice(CGlobalLogic::tr("Convert failed"));
        break;
      }
      const QString path = EventPayload::text(ev.d);
      // The file to remove is announced before the success. Without a path only the success goes
      // out, since there is nothing to name for removal.
      if (!path.isEmpty()) emit m_logic.emitRemoveConverFile(path);
      emit m_logic.emitConverSuccess();
      break;
    }
    case kVideoProportion: emit m_logic.changeVideoProportion(ev.c, ev.b != 0); break;
    case kRecordFilePath:
      emit m_logic.updateRecordFilePath(ev.a, ev.b, ev.c, EventPayload::text(ev.d));
      break;
    case kTooManyPreviews: emit m_logic.exceedMaxChanelNum(ev.c); break;
    // The download events share this category. A new media event needs a case here or in
    // downloads(), or it is dropped there.
    default: downloads(ev); break;
  }
}

void EngineEventDispatcher::downloads(const EngineEvent& ev) {
  switch (ev.event) {
    case kDownloadFilePos: {
      // Both names come from fixed-size fields, so reading is bounded by kDownloadTextBytes. They
      // are decoded in the system's local 8-bit encoding, unlike the texts read by
      // EventPayload::text(); swapping the two ways would garble names outside ASCII.
      const QByteArray file = EventPayload::boundedBytes(ev.d, kDownloadTextBytes);
      const QByteArray folder = EventPayload::boundedBytes(ev.e, kDownloadTextBytes);
      emit m_logic.updateDownloadFilesPos(ev.a, ev.b, ev.c, QString::fromLocal8Bit(file),
                                          QString::fromLocal8Bit(folder), ev.f);
      break;
    }
    case kDownloadTimePos:
      // The texts go out with e first and d second, the reverse of kDownloadFilePos. Both are
      // strings, so a mix-up would compile.
      emit m_logic.downloadByTimePosChanged(ev.a, ev.b, ev.c, EventPayload::text(ev.e),
                                            EventPayload::text(ev.d), ev.f);
      break;
    case kDownloadFileState:
      emit m_logic.updateDownloadFileState(ev.a, ev.b, EventPayload::text(ev.d), ev.c);
      break;
    case kDownloadTimeState:
      emit m_logic.downloadByTimeState(ev.a, ev.b, EventPayload::text(ev.d), ev.c);
      break;
    default: break;
  }
}

void EngineEventDispatcher::config(const EngineEvent& ev) {
  switch (ev.event) {
    case kConfigRead:
      // d is the address of the record and e its length. Reading is bounded by
      // kMaxConfigRecordBytes, and the length from the event is sent along beside the bytes.
      emit m_logic.deviceConfigUpdated(
          ev.a, ev.b, ev.c, EventPayload::bytes(ev.d, int64_t(ev.e), kMaxConfigRecordBytes), int(ev.e), ev.f);
      break;
    case kConfigSaved: {
      // A save carries no data back: d is the result itself, where a read has an address.
      const int result = int(ev.d);
      const bool outputMode = std::find(std::begin(kConfigOutputModes), std::end(kConfigOutputModes), ev.c) !=
                              std::end(kConfigOutputModes);
      // Goes out ahead of the save result, and only for a positive result on one of the listed
      // output mode settings. It is an extra signal; the usual one below still follows.
      if (result > 0 && outputMode) emit m_logic.outputModeConfigChanged(ev.a, ev.b);
      // The manual alarm output has its own signal, which replaces deviceConfigSaved, so listeners
      // of the general signal do not hear about it.
      if (ev.c == kConfigManualAlarmOut) {
        emit m_logic.devAlarmOutResult(result);
      } else {
        emit m_logic.deviceConfigSaved(ev.a, ev.b, ev.c, result);
      }
      break;
    }
    case kBitRateBlock:
      // This event gives no length, so the fixed block size serves both as the length and as the
      // limit. The constant must match the block the engine sends; the same holds for the other
      // fixed blocks below.
      emit m_logic.getQualifiedRate(ev.a, ev.b, ev.f,
                                    EventPayload::bytes(ev.d, kBitRateBlockBytes, kBitRateBlockBytes));
      break;
    case kBitRateValue:
      emit m_logic.deviceConfigGetEncodeBitRateValue(
          ev.a, ev.b, ev.c, EventPayload::bytes(ev.d, kBitRateBlockBytes, kBitRateBlockBytes), ev.f);
      break;
    case kChannelNames:
      emit m_logic.updateChannelNames(ev.a, EventPayload::bytes(ev.d, kChannelNamesBytes, kChannelNamesBytes),
                                      ev.c);
      break;
    case kDecoderStatus:
      emit m_logic.updateDecoderStatus(
          ev.a, EventPayload::bytes(ev.d, kDecoderStatusBytes, kDecoderStatusBytes), ev.c);
      break;
    // f comes first here, turned into a bool, followed by b and c; the signal's order is not that
    // of the event's words.
    case kFishEye: emit m_logic.updateFishEyeEnable(ev.a, ev.f != 0, ev.b, ev.c); break;
    case kOemStatus: emit m_logic.updateOemDeviceStatusInfo(ev.a); break;
    case kFunctionRead: functionResult(ev, false); break;
    case kFunctionSaved: functionResult(ev, true); break;
    case kUpgradeProgress:
      // b is the kind of upgrade: 2 goes to the batch signal, anything else to the signal for a
      // single device. The arguments are the same for both.
      if (ev.b == kBatchUpgrade) {
        emit m_logic.updateDeviceBatchUpgradeProgress(ev.a, ev.f, ev.b, ev.c, int(ev.d), int(ev.e));
      } else {
        emit m_logic.updateDeviceUpgradeProgress(ev.a, ev.f, ev.b, ev.c, int(ev.d), int(ev.e));
      }
      break;
    default: break;
  }
}

// Sends the outcome of a read or a save to the signal of the function named by c, with saved
// choosing between the Set and the Get signal. Codes without a case, such as 1, 2 and 9, are
// dropped.
void EngineEventDispatcher::functionResult(const EngineEvent& ev, bool saved) {
  // Function codes of the plate camera's settings.
  enum : int {
    kLightControl = 0,
    kLedSetConfig = 3,
    kRecognizeMode = 4,
    kBlackWhiteListMode = 5,
    kAutoControlGate = 6,
    kBlackWhiteImportExport = 7,
    kLedShowConfig = 8,
    kEntryExitSet = 10,
    kOpenGate = 11,
    kAreaSet = 12,
    kDecoderSplit = 13,
  };
  CGlobalLogic& l = m_logic;
  const int a = ev.a, b = ev.b, c = ev.c, f = ev.f;
  switch (c) {
    case kLightControl:
      // emit expands to nothing in Qt, so both branches are plain void calls, which the
      // conditional operator allows.
      saved ? emit l.updateSetDeviceConfigByFunction_LPRLightControl(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRLightControl(a, b, c, f);
      break;
    case kLedSetConfig:
      saved ? emit l.updateSetDeviceConfigByFunction_LPRLedSetConfig(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRLedSetConfig(a, b, c, f);
      break;
    case kRecognizeMode:
      saved ? emit l.updateSetDeviceConfigByFunction_LPRRecognizeMode(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRRecognizeMode(a, b, c, f);
      break;
    case kBlackWhiteListMode:
      saved ? emit l.updateSetDeviceConfigByFunction_LPRBlackWhiteListMode(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRBlackWhiteListMode(a, b, c, f);
      break;
    case kAutoControlGate:
      saved ? emit l.updateSetDeviceConfigByFunction_LPRAutoControlGateConfig(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRAutoControlGateConfig(a, b, c, f);
      break;
    case kBlackWhiteImportExport:
      // Only a read is announced for this function; a save ends here without a signal.
      if (!saved) emit l.updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig(a, b, c, f);
      break;
    case kLedShowConfig:
      saved ? emit l.updateSetDeviceConfigByFunction_LPRLedShowConfig(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRLedShowConfig(a, b, c, f);
      break;
    case kEntryExitSet:
      saved ? emit l.updateSetDeviceConfigByFunction_LPREntryExitSetConfig(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPREntryExitSetConfig(a, b, c, f);
      break;
    case kOpenGate:
      // The reverse of the import and export case: opening the gate is an action, so only the save
      // is announced.
      if (saved) emit l.updateSetDeviceConfigByFunction_LPROpenGateConfig(a, b, c, f);
      break;
    case kAreaSet:
      saved ? emit l.updateSetDeviceConfigByFunction_LPRAreaSetConfig(a, b, c, f)
            : emit l.updateGetDeviceConfigByFunction_LPRAreaSetConfig(a, b, c, f);
      break;
    case kDecoderSplit:
      // Also announced for saves only, and with just the device and the result f; channel and code
      // are left out.
      if (saved) emit l.decoderSplitSet(a, f);
      break;
    default: break;
  }
}

void EngineEventDispatcher::texts(const EngineEvent& ev) {
  // The engine's texts are UTF-8 like every other text it sends.
  if (ev.event == kNotice) m_logic.notice(EventPayload::text(ev.d));
}

void EngineEventDispatcher::alarms(const EngineEvent& ev) {
  // In this category the event number is the alarm type itself, so the same number serves for the
  // setting and for the log entry.
  const int type = ev.event;
  // Blur (7) and every type above face detection have no switch and are
  // never shown, logged or sounded.
  const bool known =
      (type >= kAlarmVideoLoss && type <= kAlarmDiskError) || type == kAlarmHuman || type == kAlarmFace;
  // The type is checked first, so the settings are never asked about a type they have no switch
  // for. A type that is switched off ends here and no signal goes out.
  if (!known || !m_logic.m_settings->alarmEnabled(type)) return;
  // c is widened by way of unsigned, so a value with its top bit set stays positive: -1 becomes
  // 4294967295 in the 64-bit argument. d is again a number and not an address.
  emit m_logic.alarmInfo(LogEntry::alarm(type, ev.a, ev.b, int64_t(uint32_t(ev.c)), int(ev.d)));
}
