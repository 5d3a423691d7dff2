#include "facade/CDevCtrlHandle.h"

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "facade/BusMessage.h"
#include "kelmbase/ExplicitSingleton.h"

namespace {
kelmbase::ExplicitSingleton<CDevCtrlHandle> g_handle;

// The event of notification 28, which no module posts.
constexpr AppEvent kDevControlResult28{KELM_EVENT_DEVICE, 8};
}  // namespace

CDevCtrlHandle* CDevCtrlHandle::Instance() {
  return g_handle.instance([] { return new CDevCtrlHandle(); });
}

CDevCtrlHandle* CDevCtrlHandle::current() { return g_handle.current(); }

void CDevCtrlHandle::UnInstance() { g_handle.release(); }

void CDevCtrlHandle::startTalk(int32_t deviceId, int channel) {
  BusMessage::request(BusCode::StartTalk)
      .set(11, deviceId)
      .set(4, BusCode::TalkFormatAlaw)
      .set(5, channel)
      .post();
}

void CDevCtrlHandle::stopTalk(int32_t deviceId, int channel) {
  BusMessage::request(BusCode::StopTalk).set(11, deviceId).set(4, channel).post();
}

void CDevCtrlHandle::rebootDevice(int32_t deviceId) {
  BusMessage::request(BusCode::RebootDevice).set(11, deviceId).post();
}

void CDevCtrlHandle::clearDeviceLog(int32_t deviceId) {
  BusMessage::request(BusCode::ClearDeviceLog).set(11, deviceId).post();
}

void CDevCtrlHandle::syncDeviceTime(int32_t deviceId) {
  BusMessage::request(BusCode::SyncDeviceTime).set(11, deviceId).post();
}

void CDevCtrlHandle::sendPtzCtrl(int32_t deviceId, int channel, int command, int parameter, int spare) {
  switch (command) {
    case kPtzGotoPreset:
      // The spare word is the speed the dome moves at (0: the device's own).
      BusMessage::request(BusCode::PtzPresetGo)
          .set(11, deviceId)
          .set(4, channel)
          .set(5, command)
          .set(6, spare)
          .set(12, parameter)
          .post();
      return;
    case kPtzTourStart:
    case kPtzTourStop:
      BusMessage::request(BusCode::PtzTourRun)
          .set(11, deviceId)
          .set(4, channel)
          .set(5, command)
          .set(6, parameter)
          .post();
      return;
    default:
      // The program sends only 19 and 28; a move names no direction here.
      BusMessage::request(BusCode::PtzDirection).set(11, deviceId).set(4, channel).post();
      return;
  }
}

void CDevCtrlHandle::onReply(const ClientEvent& request, const ClientEvent& reply) {
  // Replies to talk requests belong to the live-view facade; none reach here.
  (void)request;
  (void)reply;
}

void CDevCtrlHandle::onNotify(const ClientEvent& e) {
  AppEvent event;
  switch (e.code()) {
    case BusCode::RebootResult: event = AppEvents::RebootResult; break;
    case BusCode::TimeSyncResult: event = AppEvents::TimeSyncResult; break;
    case BusCode::DevControlResult28: event = kDevControlResult28; break;
    case BusCode::ClearLogResult: event = AppEvents::DeviceLogCleared; break;
    default: return;  // 38 and anything else: no effect
  }
  // The result word as the device-control module sets it: 1 done, 0 failed.
  CClientCore::postAppEvent(event, e.deviceId(), 0, e.result(), 0, 0, 0);
}
