// Configuration by type: reads (263) and writes (264) of the records that a
// configuration type id names, run through ConfigTypeTable, and the
// bit-rate values of an encode record (265 for type 52, 266 for type 53).
//
// The record buffer of a request is the handle-table handle in word 9 of an
// engine copy of exactly word 6 bytes (the facade stages it). A read answers
// notification 16 (device, channel, type, buffer handle, size, result); a
// read of type 41 then notification 18 for stream 0 and for stream 1 with the
// module's bit-rate blocks; a write answers notification 17 (device, channel,
// type, result); the bit-rate requests answer notification 25 with a block of
// 32 words the module hands out. File transfers report from their callbacks
// (FileTransferReports). A read without a route answers result 0 and leaves
// the buffer alone; a write without one answers -25.
//
// Threads: handle() on the module's thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "device/config/module/ConfigRequestHandler.h"
#include "device/config/module/FileTransferReports.h"
#include "device/config/module/HandedOutBlocks.h"

class ConfigModuleContext;
class CDeviceConfigSession;
struct TypeRoute;

class ConfigTypeRequests final : public ConfigRequestHandler {
 public:
  // A bit-rate block: 32 words.
  static constexpr size_t kBitRateWords = 32;
  static constexpr uint32_t kBitRateBlockBytes = kBitRateWords * 4;
  static constexpr uint32_t kVideoFormatBytes = 28;
  static constexpr uint32_t kEncodeRecordBytes = 3917164;

  explicit ConfigTypeRequests(ConfigModuleContext& context);
  ~ConfigTypeRequests() override;
  int handle(const ProcessMessage& request) override;

  FileTransferReports& transfers() { return m_transfers; }

 private:
  int getDeviceConfig(const ProcessMessage& request);
  int setDeviceConfig(const ProcessMessage& request);
  int getBitRate(const ProcessMessage& request);
  // Runs a route on the caller's buffer under its copy rule; the route's result.
  int32_t runRoute(CDeviceConfigSession& session, const ProcessMessage& request, const TypeRoute& row,
                   bool read, uint8_t* buffer, std::vector<uint8_t>* engineRecord);
  // The two bit-rate blocks of an encode record just read (type 41).
  void reportBitRateBlocks(CDeviceConfigSession& session, const ProcessMessage& request,
                           const uint8_t* encode);

  ConfigModuleContext& m_context;
  FileTransferReports m_transfers;
  HandedOutBlocks m_bitRateValues;
  // Type 41's blocks of stream 0 and 1: kept for the module's life and
  // overwritten by the next type-41 read; their handles stay registered.
  std::array<std::array<int32_t, kBitRateWords>, 2> m_streamBlocks{};
  std::array<int32_t, 2> m_streamHandles{};
};
