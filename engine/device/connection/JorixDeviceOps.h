// Typed and JSON configuration, PTZ, talk, alarm subscription, device log,
// reboot and log clearing over the device SDK: thin adaptations of the
// KESTO_ calls with their time-outs. Stateless; any thread.
#pragma once

#include <cstdint>

#include "device/DeviceConnectionTypes.h"
#include "vornet/KestoCommands.h"

class JorixDeviceOps {
 public:
  // Typed configuration time-outs.
  static constexpr int kGetTimeoutMs = 3000;
  static constexpr int kGetSlowTimeoutMs = 10000;    // commands 51, 67, 129, query mode 1
  static constexpr int kGetSlowerTimeoutMs = 15000;  // commands 134, 192
  static constexpr int kQuerySlowTimeoutMs = 30000;  // query modes 7 and 2
  static constexpr int kSetTimeoutMs = 5000;
  static constexpr int kSetAllChannelsTimeoutMs = 10000;  // channel 255
  static constexpr int kSetSlowTimeoutMs = 15000;         // commands 52, 134, 157, 161, 195
  static constexpr int kSetQuickTimeoutMs = 2000;         // command 33
  static constexpr int kJsonGetTimeoutMs = 3000;
  static constexpr int kJsonSetTimeoutMs = 5000;
  static constexpr int kControlTimeoutMs = 4000;
  static constexpr int kLogQueryTimeoutMs = 4000;
  static constexpr uint32_t kLogResultSize = 20484;
  static constexpr int kJsonWriteCommand = 1040;

  // Pseudo-commands answered by the SDK's device query, and the upgrade-version read.
  static constexpr uint32_t kUpgradeVersionCommand = KESTO_CMD_UPGRADE_VERSION;
  static constexpr uint32_t kQueryMode1Command = 65534;
  static constexpr uint32_t kQueryMode7Command = 65535;
  static constexpr uint32_t kQueryMode2Command = 65536;

  // The time-out a typed write of this command and channel uses.
  static int setTimeoutMs(uint32_t command, int channel);
  // The time-out a typed read of this command uses.
  static int getTimeoutMs(uint32_t command);

  // The engine code of an SDK result: success for > 0, else the SDK's last
  // error mapped (0 when the SDK left no error code).
  static int engineCode(int sdkResult);

  static int getConfig(int32_t login, uint32_t command, int channel, void* buffer, uint32_t size,
                       uint32_t* sizeOut, bool raw);
  static int setConfig(int32_t login, uint32_t command, int channel, const void* buffer, uint32_t size,
                       bool raw);
  static bool getConfigJson(int32_t login, int command, const char* name, int channel, char* buffer,
                            uint32_t size);
  static int setConfigJson(int32_t login, const char* name, int channel, const char* data, uint32_t length);
  static bool ptzControl(int32_t login, int command, int channel, const PtzParameters* parameters);
  static int queryDeviceLog(int32_t login, const void* condition, void* result);
};
