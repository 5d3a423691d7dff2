// The engine's shared words, each written once and used by name: the command
// codes of the message bus (requests and replies between the application side
// and the modules, notifications from the modules to the application side,
// and the router's own notifications) and the (category, event) pairs of the
// events reported to the program.
//
// A code's words (which word carries the device, the channel...) are given
// where the code is built and handled. The SDK's command numbers and the wire
// protocol's names are not here: they belong to platform/vornet.
#pragma once

#include <cstdint>

#include "KelmClient.h"

namespace BusCode {

// Ranges by which the router sends an application message to its module.
constexpr int32_t MonitorFirst = 152;
constexpr int32_t MonitorLast = 199;
constexpr int32_t LoginFirst = 202;
constexpr int32_t LoginLast = 249;
constexpr int32_t ConfigureFirst = 252;
constexpr int32_t ConfigureLast = 349;
constexpr int32_t DevControlFirst = 352;
constexpr int32_t DevControlLast = 399;
constexpr int32_t PlaybackFirst = 402;
constexpr int32_t PlaybackLast = 499;

// ---- Notifications from the modules to the application side ------------
constexpr int32_t DeviceStatus = 1;       // w11 device, w12 lost login handle (0 after a login)
constexpr int32_t DeviceAlarm = 2;        // one alarm of a device (login module)
constexpr int32_t VideoOpenResult = 3;    // w4 result, w5 stream, w6 window, w7 channel, w10 open, w14 device
constexpr int32_t AlarmLinkFinished = 4;  // w4 alarm-link context id
constexpr int32_t AlarmEvent = 5;         // w4 channel, w5 alarm type, w11 device, w12 time, w13 state
constexpr int32_t LiveViewNotice6 = 6;    // reaches the live-view facade, which ignores it
constexpr int32_t PlaybackProgress = 7;   // playback and download progress (playback module)
constexpr int32_t SaveDevice = 8;         // w11 device: write its record back to the device store
constexpr int32_t RecordFileNotice = 10;  // a local record file was closed (monitor module)
constexpr int32_t LiveViewNotice11 = 11;  // reaches the live-view facade, which ignores it
constexpr int32_t LiveViewNotice12 = 12;  // reaches the live-view facade, which ignores it
constexpr int32_t RecordDiskFull = LiveViewNotice12;  // record module: no record disk has room
constexpr int32_t VolumeReport = 13;                  // w11 device, w4 channel, w5 volume; dropped
constexpr int32_t ChannelState = 14;                  // w4 decode channel, w11 its state; dropped
constexpr int32_t ConfigRead = 16;                    // configuration module results, 16-25
constexpr int32_t ConfigSaved = 17;
constexpr int32_t QualifiedRate = 18;
constexpr int32_t ChannelNames = 19;
constexpr int32_t DecoderStatus = 20;
constexpr int32_t FisheyeEnable = 21;
constexpr int32_t OemDeviceStatus = 22;
constexpr int32_t ConfigByFunctionRead = 23;
constexpr int32_t ConfigByFunctionSaved = 24;
constexpr int32_t EncodeBitRate = 25;
constexpr int32_t RebootResult = 26;          // device-control results: w11 device, w3 1 done / 0 failed
constexpr int32_t TimeSyncResult = 27;        //
constexpr int32_t DevControlResult28 = 28;    // posted by no module
constexpr int32_t PtzResultConfigure = 29;    // w11 device, w4 channel, w5 command, w6 outcome
constexpr int32_t SoundSwitched = 30;         // w11 device, w4 channel, w5 on/off, w6 -1
constexpr int32_t ColourChanged = 31;         // w11 device, w4 channel, w5 -1
constexpr int32_t UpgradeProgress = 32;       // w11 device (-1 batch ended), w4 mode, w5..w7, w12
constexpr int32_t ReleaseConfigSession = 34;  // w11 device
constexpr int32_t UnknownDisconnect = 35;     // w12 login handle; reaches the live-view facade
constexpr int32_t ClearLogResult = 36;        // device-control result
constexpr int32_t SubConnectionLost = 37;     // w11 device, w12 the SDK's value
constexpr int32_t DevControlNotice38 = 38;    // reaches the device-control facade
// The login module's answer to 209-211: w4 the request's code, w5 its
// result, w11 its tag, w9 the handle of the facade's copy it worked on.
constexpr int32_t AddressAnswer = 39;
constexpr int32_t DeviceLogRecord = 276;     // w11 device, w4 batch size, payload one log record
constexpr int32_t DeviceLogPaging = 277;     // w11 device, w4 and w5 paging flags
constexpr int32_t RecordSearchResult = 402;  // w3 result, w11 device, w12 channel, payload one record
constexpr int32_t BatchUpgradeMode = 2;      // w4 of UpgradeProgress during a batch upgrade

// ---- Notifications of the application side to the router ----------------
constexpr int32_t DeviceGone = 101;      // w11 device
constexpr int32_t ConnectionLost = 701;  // w12 login handle
// The router's fan-out of DeviceGone.
constexpr int32_t MonitorDeviceGone = 181;     // to the monitor module: end the device's recordings
constexpr int32_t DevControlDeviceGone = 354;  // to the device-control module: end its talk
// The router to the monitor module when the engine stops: every recording
// ends with its record-file notice while the delivery thread still runs.
constexpr int32_t MonitorEndRecordings = 182;

// ---- Requests whose replies a facade owns --------------------------------
// Live-view facade.
constexpr int32_t CloseWindowVideo = 152;
constexpr int32_t CloseChannelVideo = 153;
constexpr int32_t CloseDeviceVideos = 154;
constexpr int32_t StartManualRecord = 157;
constexpr int32_t StopManualRecord = 158;
constexpr int32_t ChannelSessionCall = 166;
constexpr int32_t Snapshot = 170;
constexpr int32_t LoginDevice = 202;
constexpr int32_t ReadChannelBlock = 286;
constexpr int32_t StartTalk = 352;
constexpr int32_t StopTalk = 353;
// Live-view facade: requests and notifications whose replies it does not own.
constexpr int32_t StartPlanRecord = 159;      // to the monitor module
constexpr int32_t StopPlanRecord = 160;       //
constexpr int32_t StopAllRecords = 161;       //
constexpr int32_t StartAlarmRecord = 162;     //
constexpr int32_t StopAlarmRecord = 163;      //
constexpr int32_t StartDevAlarmRecord = 164;  //
constexpr int32_t StopDevAlarmRecord = 165;   //
constexpr int32_t OpenVideo = 168;            // notification: open a channel in a window (w10 its number)
constexpr int32_t SoundOn = 171;              // notifications to the monitor module
constexpr int32_t SoundOff = 172;             //
constexpr int32_t SetColour = 173;            //
constexpr int32_t SetVolume = 174;            // sent by nothing in the engine; handled
constexpr int32_t GetVolume = 175;            //
constexpr int32_t DrawRegion = 176;           //
constexpr int32_t DisplayRegion = 177;        //
constexpr int32_t RenderStatus = 178;         //
constexpr int32_t FluencyLevel = 179;         //
constexpr int32_t OpenGLProbe = 180;          //
constexpr int32_t LogoutDevice = 204;         // notification to the login module
constexpr int32_t PtzPresetSet = 253;         // PTZ requests to the configuration module
constexpr int32_t PtzPresetClear = 254;       //
constexpr int32_t PtzPresetGo = 255;          //
constexpr int32_t PtzTourAddPoint = 257;      //
constexpr int32_t PtzTourRemovePoint = 258;   //
constexpr int32_t PtzTourClear = 259;         //
constexpr int32_t PtzDirection = 260;         //
constexpr int32_t PtzZoomFocusIris = 261;     //
constexpr int32_t PtzTourRun = 262;           //
// Configuration facade.
constexpr int32_t ReadDeviceConfigBlock = 279;
constexpr int32_t ConfigureRequest280 = 280;
constexpr int32_t ReadDigitalTour = 281;
constexpr int32_t WriteDigitalTour = 282;
constexpr int32_t ConfigureRequest283 = 283;
constexpr int32_t ReadWallLink = 284;
constexpr int32_t ConfigureRequest285 = 285;
// Playback facade.
constexpr int32_t QueryRecords = 402;
constexpr int32_t OpenSession = 403;
constexpr int32_t StopSession = 404;
constexpr int32_t SkipFile = 405;  // w4 window; nothing in the engine sends it
constexpr int32_t PauseResume = 406;
constexpr int32_t Seek = 407;
constexpr int32_t PlaybackEcho = 415;
// Playback facade: requests and notifications whose replies it does not own.
constexpr int32_t PlayFaster = 408;        // w4 new speed, w11 key
constexpr int32_t PlaySlower = 409;        //
constexpr int32_t NextFrame = 410;         // w11 key
constexpr int32_t PrevFrame = 411;         //
constexpr int32_t PlaybackRegion = 412;    // notification: zoom region of a remote playback
constexpr int32_t PlaybackSoundOn = 413;   // notification: w4 channel, w11 device
constexpr int32_t PlaybackSoundOff = 414;  //
constexpr int32_t PlaybackSnapshot = 416;  // w11 key, picture path at 60

// ---- Requests of the configuration, device-control and record-search facades
// Configuration module (w11 device unless noted).
constexpr int32_t GetConfig = 263;          // w4 channel, w5 type, w6 size, w7 flag, w9 buffer handle
constexpr int32_t SetConfig = 264;          // w4 channel, w5 type, w6 size, w9 record handle
constexpr int32_t GetBitRate = 265;         // w4 channel, w5 52, w6 stream, w9 encode record, w10 extra
constexpr int32_t GetBitRateByFrame = 266;  // w4 channel, w5 53, w6 stream, w9 encode record, w10 format
constexpr int32_t GetChannelNames = 267;    // w9 buffer handle (4096 bytes)
constexpr int32_t GetDecoderStatus = 268;   // w9 buffer handle (13696 bytes)
constexpr int32_t GetOemStatus = 269;
constexpr int32_t GetConfigByFunction = 270;  // w4 channel, w5 code, w6, w7, w9 record, text at 60
constexpr int32_t SetConfigByFunction = 271;  // as 270
constexpr int32_t StartUpgrade = 272;         // w4 value, w5 mode, file path at 60
constexpr int32_t SetFishEyeMode = 273;       // w4 channel, w5 mode
constexpr int32_t ReleaseDeviceSession = 274;
constexpr int32_t QueryDeviceLog = 276;   // w4, w5 log type, w12 begin, w13 end, w6 page
constexpr int32_t ExportDeviceLog = 278;  // w4, w5 log type, w12 begin, w13 end, w9 callback, w10 user
// Login module (module 7).
constexpr int32_t RemoveIdleDevice =
    203;  // request: w11 device (LogoutDevice 204 above: w3 outcome, w11, w12 mode)
constexpr int32_t LogoutHandle = 205;  // notification: w3 result, w5 vendor, w12 login handle
// Notifications of the configuration facade to the login module.
constexpr int32_t AutoAddress = 209;      // w11 device, w9 record handle
constexpr int32_t ModifyAddress = 210;    // w11 device, w9 request handle
constexpr int32_t ModifyAddressV2 = 211;  // as 210, for a non-zero flag
// Device-control module.
constexpr int32_t RebootDevice = 355;
constexpr int32_t SyncDeviceTime = 356;
constexpr int32_t ClearDeviceLog = 358;
// Talk format of request 352 (w4): G.711 A-law.
constexpr int32_t TalkFormatAlaw = 2;

}  // namespace BusCode

// One kind of event for the program: its category and its event code.
struct AppEvent {
  int category;
  int event;
};

namespace AppEvents {
// Category 1: devices and management.
constexpr AppEvent DeviceEdited{KELM_EVENT_DEVICE, 1};
constexpr AppEvent LoginStateChanged{KELM_EVENT_DEVICE, 3};
constexpr AppEvent DeviceOffline{KELM_EVENT_DEVICE, 4};
constexpr AppEvent TalkOpened{KELM_EVENT_DEVICE, 5};
constexpr AppEvent TalkStopped{KELM_EVENT_DEVICE, 6};
constexpr AppEvent RebootResult{KELM_EVENT_DEVICE, 7};
constexpr AppEvent TimeSyncResult{KELM_EVENT_DEVICE, 9};
constexpr AppEvent DeviceLogRecord{KELM_EVENT_DEVICE, 10};
constexpr AppEvent DeviceLogPaging{KELM_EVENT_DEVICE, 11};
constexpr AppEvent RecordSearchResult{KELM_EVENT_DEVICE, 12};
constexpr AppEvent WindowRecordStarted{KELM_EVENT_DEVICE, 13};
constexpr AppEvent WindowRecordStopped{KELM_EVENT_DEVICE, 14};
constexpr AppEvent AutoAddressAsked{KELM_EVENT_DEVICE, 15};
constexpr AppEvent AddressModified{KELM_EVENT_DEVICE, 16};
constexpr AppEvent DeviceLogCleared{KELM_EVENT_DEVICE, 17};
// Category 2: real-play status.
constexpr AppEvent LiveOpenResult{KELM_EVENT_REAL_PLAY, 0};
constexpr AppEvent LiveClosed{KELM_EVENT_REAL_PLAY, 1};
constexpr AppEvent LiveLostWithDevice{KELM_EVENT_REAL_PLAY, 3};
constexpr AppEvent SubConnectionLost{KELM_EVENT_REAL_PLAY, 4};
// Category 3: windows and media.
constexpr AppEvent VideoShown{KELM_EVENT_MEDIA, 0};
constexpr AppEvent VideoRemoved{KELM_EVENT_MEDIA, 1};
constexpr AppEvent SnapshotResult{KELM_EVENT_MEDIA, 2};
constexpr AppEvent LocalRecordStarted{KELM_EVENT_MEDIA, 3};
constexpr AppEvent LocalRecordStopped{KELM_EVENT_MEDIA, 4};
constexpr AppEvent PictureSizeChanged{KELM_EVENT_MEDIA, 7};
constexpr AppEvent PlaybackOpened{KELM_EVENT_MEDIA, 8};
constexpr AppEvent PlaybackClosed{KELM_EVENT_MEDIA, 9};
constexpr AppEvent FileDownloadProgress{KELM_EVENT_MEDIA, 10};
constexpr AppEvent TimeDownloadProgress{KELM_EVENT_MEDIA, 11};
constexpr AppEvent FileDownloadState{KELM_EVENT_MEDIA, 12};
constexpr AppEvent TimeDownloadState{KELM_EVENT_MEDIA, 13};
constexpr AppEvent PlaybackPaused{KELM_EVENT_MEDIA, 14};
constexpr AppEvent PlaybackStartedOrStopped{KELM_EVENT_MEDIA, 15};
constexpr AppEvent PlaybackSpeedChanged{KELM_EVENT_MEDIA, 16};
constexpr AppEvent TourLayoutChanged{KELM_EVENT_MEDIA, 17};
constexpr AppEvent PtzResultConfigure{KELM_EVENT_MEDIA, 18};
constexpr AppEvent PtzResultSound{KELM_EVENT_MEDIA, 19};
constexpr AppEvent PtzResultColour{KELM_EVENT_MEDIA, 20};
constexpr AppEvent StartupLoadDone{KELM_EVENT_MEDIA, 21};
constexpr AppEvent ViewProjectRemoved{KELM_EVENT_MEDIA, 22};
constexpr AppEvent AviConverted{KELM_EVENT_MEDIA, 26};
constexpr AppEvent VideoProportion{KELM_EVENT_MEDIA, 27};
constexpr AppEvent LocalRecordFileDone{KELM_EVENT_MEDIA, 28};
constexpr AppEvent DecodeLimitReached{KELM_EVENT_MEDIA, 29};
// Category 4: configuration results.
constexpr AppEvent ConfigRead{KELM_EVENT_CONFIG, 0};
constexpr AppEvent ConfigSaved{KELM_EVENT_CONFIG, 1};
constexpr AppEvent QualifiedRate{KELM_EVENT_CONFIG, 2};
constexpr AppEvent EncodeBitRate{KELM_EVENT_CONFIG, 3};
constexpr AppEvent ChannelNames{KELM_EVENT_CONFIG, 4};
constexpr AppEvent DecoderStatus{KELM_EVENT_CONFIG, 5};
constexpr AppEvent FisheyeEnable{KELM_EVENT_CONFIG, 6};
constexpr AppEvent OemDeviceStatus{KELM_EVENT_CONFIG, 7};
constexpr AppEvent ConfigByFunctionRead{KELM_EVENT_CONFIG, 8};
constexpr AppEvent ConfigByFunctionSaved{KELM_EVENT_CONFIG, 9};
constexpr AppEvent UpgradeProgress{KELM_EVENT_CONFIG, 10};
// Category 7: texts of the engine.
constexpr AppEvent EngineText{KELM_EVENT_TEXT, 0};
// Category 8: alarms; the event is the alarm type, so there is no fixed pair.
}  // namespace AppEvents
