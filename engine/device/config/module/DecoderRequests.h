// The configuration module's decoder requests (279-286), the LAN search
// that notification 275 starts, one device's step of the decoder status
// poll and the immediate time synchronisation. No part of the engine sends
// 279-286 or 275 yet; they serve decoder and TV-wall use.
//
//   279  reads the device's 2304-byte block (SDK command 0) into the data
//        centre; reply 0, or -1
//   281  reads the digital-channel tour block (command 97) into the caller's
//        214660-byte record (word 9); reply 1, or -1
//   282  writes it from the caller's record; reply 1, or -1
//   284  reads the wall link block (command 98); reply 1 with the block's
//        second word in word 5, or -1
//   286  reads the 52-byte channel block (command 0x8000019B) of channel
//        word 4, logging the device in first when it is not; reply 0, or -1
//   280, 283, 285  -1
//
// Threads: the module's thread.
#pragma once

#include <cstdint>

#include "device/config/module/ConfigRequestHandler.h"
#include "device/config/module/HandedOutBlocks.h"

class ConfigModuleContext;
class ISocketInterFace;
struct Kelm_DeviceInfo;

class DecoderRequests final : public ConfigRequestHandler {
 public:
  static constexpr uint32_t kDeviceBlockCommand = 0;
  static constexpr uint32_t kDigitalTourCommand = 97;
  static constexpr uint32_t kDigitalTourSize = 214660;
  static constexpr uint32_t kWallLinkCommand = 98;
  static constexpr uint32_t kWallLinkSize = 2624;
  static constexpr uint32_t kDecoderStatusCommand = 102;
  static constexpr uint32_t kDecoderStatusSize = 13696;
  static constexpr uint32_t kChannelBlockCommand = 0x8000019B;
  static constexpr uint32_t kChannelBlockSize = 52;
  // LAN search: most records one search keeps, and its time-out.
  static constexpr int kLanCapacity = 100;
  static constexpr int kLanSearchTimeoutMs = 3000;

  explicit DecoderRequests(ConfigModuleContext& context);
  int handle(const ProcessMessage& request) override;

  // Searches the LAN through the device SDK's connection, appends what it
  // found to the engine's results and reports the end (notification 9, the
  // result in word 3); 0, or -1 when the search failed.
  int searchLanDevices();
  // One device's step of the decoder status poll: a logged-in device of the
  // device SDK with digital channels has its decoder status read and
  // reported (notification 33); true when reported.
  bool pollDecoderStatus(const Kelm_DeviceInfo& device);
  // Synchronises the device's clock now: 0, or -1.
  int syncDeviceTimeNow(int32_t deviceId);

 private:
  // The device and its connection; false when either is missing.
  bool reach(int32_t deviceId, Kelm_DeviceInfo* device, ISocketInterFace** connection);
  int readDeviceBlock(const ProcessMessage& request);
  int digitalTour(const ProcessMessage& request, bool write);
  int readWallLink(const ProcessMessage& request);
  int readChannelBlock(const ProcessMessage& request);

  ConfigModuleContext& m_context;
  HandedOutBlocks m_pollBlocks;
};
