// The device-control facade: two-way talk, reboot, clearing a device's log,
// time synchronisation and PTZ by device channel become requests for the
// device-control and configuration modules; the device-control module's
// result notifications become device events for the program.
//
// Threads: the operations run on the exports' threads and only post;
// onNotify runs on the delivery thread. No state: one instance, created on
// first use and deleted by the engine's stop sequence.
#pragma once

#include <cstdint>

#include "core/IFacadeSink.h"

class CDevCtrlHandle : public IFacadeSink {
 public:
  // PTZ commands that carry their parameter.
  static constexpr int kPtzGotoPreset = 19;
  static constexpr int kPtzTourStart = 28;
  static constexpr int kPtzTourStop = 29;

  static CDevCtrlHandle* Instance();
  static CDevCtrlHandle* current();
  static void UnInstance();

  void startTalk(int32_t deviceId, int channel);
  void stopTalk(int32_t deviceId, int channel);
  void rebootDevice(int32_t deviceId);
  void clearDeviceLog(int32_t deviceId);
  void syncDeviceTime(int32_t deviceId);
  // Command 19 goes to preset `parameter`, 28 and 29 start and stop tour
  // `parameter`; any other command is sent as a plain move of the channel.
  void sendPtzCtrl(int32_t deviceId, int channel, int command, int parameter, int spare);

  void onReply(const ClientEvent& request, const ClientEvent& reply) override;
  void onNotify(const ClientEvent& event) override;

 private:
  CDevCtrlHandle() = default;
};
