// The configuration module's device-level requests: channel names (267),
// decoder channel status (268), the OEM status block (269), configuration
// by function code (270 read, 271 write) and the fisheye mode (273).
//
// Caller records arrive as handle-table handles in word 9 (the facade's
// engine-owned copies, or the caller's own record for the by-function
// requests). Answers are notifications 19, 20, 22, 23 and 24.
//
// Threads: the module's thread.
#pragma once

#include <cstdint>

#include "device/config/module/ConfigRequestHandler.h"
#include "device/config/module/HandedOutBlocks.h"

class ConfigModuleContext;
struct Kelm_DeviceInfo;

class DeviceRequests final : public ConfigRequestHandler {
 public:
  // Size of the channel-name record and of the decoder status record.
  static constexpr uint32_t kChannelNamesSize = 4096;
  static constexpr uint32_t kDecoderStatusSize = 13696;
  // Fisheye mode block: SDK command, its size and the word the mode sets.
  static constexpr uint32_t kFisheyeCommand = 224;
  static constexpr uint32_t kFisheyeBlockSize = 64;
  // Results of a fisheye mode request that could not reach a device.
  static constexpr int kUnknownDevice = -2;
  static constexpr int kNotLoggedIn = -3;

  explicit DeviceRequests(ConfigModuleContext& context);
  int handle(const ProcessMessage& request) override;

  // The mode 0-4 that a fisheye block's first two words give (the inverse of
  // the mapping the write uses).
  static int fishEyeModeOf(int32_t first, int32_t second);
  // The block's second word for a mode, or second unchanged for a mode out of range.
  static int32_t fishEyeWordFor(int mode, int32_t first, int32_t second);

 private:
  int getChannelNames(const ProcessMessage& request);
  int getDecoderStatus(const ProcessMessage& request);
  int getOemStatus(const ProcessMessage& request);
  int getConfigByFunction(const ProcessMessage& request);
  int setConfigByFunction(const ProcessMessage& request);
  int setFishEyeMode(const ProcessMessage& request);

  void notify(int32_t code, int32_t device, int32_t handle, int32_t result);
  void notifyFunction(int32_t code, int32_t device, int32_t channel, int32_t function, int32_t result);

  ConfigModuleContext& m_context;
  HandedOutBlocks m_names;
};
