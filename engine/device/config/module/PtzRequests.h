// PTZ requests of the configuration module (253-255, 257-262): one PTZ
// command on one device channel through the device connection, with the
// channel's presets and tours kept in the device directory's PTZ lists
// under the key "device:channel".
//
//   253 set preset      254 clear preset     255 go to preset
//   257 add preset to tour   258 remove it   259 clear tour
//   260 pan and tilt    261 zoom, focus, iris    262 start or stop a tour
//
// Request words: 11 device, 4 channel, 5 PTZ command; 12 preset (253-255)
// or dwell (257, 258); 6 speed (260, 261) or tour (257-259, 262); 7 preset
// (257, 258); 13 stop flag (260, 261).
//
// Results: -1 when the device is unknown, not logged in or has no
// connection, or the request's numbers do not fit (nothing is sent, no
// notification; the module's base replies -1). Otherwise the handler
// answers itself with result 0 when the command worked and returns 0, or
// returns -1 when it failed. 253, 254 and 259 post notification 29 (words 11
// device, 4 channel, 5 command, 6 1 done / 0 failed) either way; a pan or
// tilt start (260 without the stop flag) posts it with 0 done / -1 failed.
// A go-to-preset changes no list.
//
// 262 for a device whose login state is 0 first has the module log the
// device in (ConfigModuleContext::loginThenResume), which hands the request
// back once the login worked.
//
// Threads: the configuration module's thread.
#pragma once

#include <QString>
#include <cstdint>

#include "device/DeviceConnectionTypes.h"
#include "device/config/module/ConfigRequestHandler.h"
#include "vornet/KestoCommands.h"

class ConfigModuleContext;
class ISocketInterFace;

class PtzRequests final : public ConfigRequestHandler {
 public:
  // PTZ commands of the device connection.
  static constexpr int kLastDirection = KESTO_PTZ_LAST_DIRECTION;
  static constexpr int kFirstLens = KESTO_PTZ_FIRST_LENS;
  static constexpr int kLastLens = KESTO_PTZ_LAST_LENS;
  static constexpr int kPresetSetCommand = KESTO_PTZ_PRESET_SET;
  static constexpr int kPresetClearCommand = KESTO_PTZ_PRESET_CLEAR;
  static constexpr int kPresetGotoCommand = KESTO_PTZ_PRESET_GOTO;
  static constexpr int kTourAddCommand = KESTO_PTZ_TOUR_ADD;
  static constexpr int kTourRemoveCommand = KESTO_PTZ_TOUR_REMOVE;
  static constexpr int kTourStartCommand = KESTO_PTZ_TOUR_START;
  static constexpr int kTourStopCommand = KESTO_PTZ_TOUR_STOP;
  static constexpr int kTourClearCommand = KESTO_PTZ_TOUR_CLEAR;
  // A preset entry, a tour point and the tour state as the lists keep them.
  static constexpr size_t kChannelByte = 0;
  static constexpr size_t kPresetByte = 1;
  static constexpr size_t kTourByte = 0;
  static constexpr size_t kTourStateDeviceWord = 2;

  explicit PtzRequests(ConfigModuleContext& context);

  int handle(const ProcessMessage& request) override;

  // The list key of a device's channel.
  static QString key(int32_t deviceId, int channel) {
    return QStringLiteral("%1:%2").arg(deviceId).arg(channel);
  }

 private:
  struct Target {
    int32_t deviceId = 0;
    int channel = 0;
    int32_t login = 0;
    ISocketInterFace* connection = nullptr;
  };

  // The device's login and connection; false when a command cannot be sent.
  bool target(const ProcessMessage& request, bool needLoginHandle, Target& out) const;
  bool send(const Target& t, int command, const PtzParameters& p) const;
  void notify(const Target& t, int command, int outcome);
  // 0 after the module's own reply, else -1.
  int finish(const ProcessMessage& request, bool ok);

  int preset(const ProcessMessage& request);
  int tourPoint(const ProcessMessage& request);
  int clearTour(const ProcessMessage& request);
  int move(const ProcessMessage& request);
  int lens(const ProcessMessage& request);
  int tourRun(const ProcessMessage& request);

  ConfigModuleContext& m_context;
};
