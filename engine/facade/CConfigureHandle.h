// The configuration facade: the service behind the exports that search the
// LAN, read and write device configuration, ask for bit rates, channel
// names, decoder and OEM status, query and export device logs, upgrade
// firmware (one device or a batch), change addresses and set the fisheye
// mode.
//
// Most operations post one message to the configuration module (or, for
// the address operations, the login module) and return at once; the
// module's notifications 16-25 come back on the delivery thread (onNotify)
// and become configuration events (category 4) for the program; 32 moves a
// batch upgrade on and 34 asks the module to release a device's session;
// the login module's 39 answers an address request and becomes its device
// event (1, 15 or 16).
// Three operations work on the caller's thread: the LAN search (through the
// device connections, ILanDeviceAccess), the address change without login,
// and the digital-channel record pair (through the configuration library).
//
// Caller buffers of the asynchronous reads and writes, the address
// requests included, are staged (CallerBuffers): the module works on
// engine-owned copies.
//
// Threads: the operations run on the exports' threads, onNotify and onReply
// on the delivery thread. One instance, created on first use (Instance) and
// deleted by the engine's stop sequence (UnInstance) after the modules have
// stopped.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "KelmClient.h"
#include "core/IFacadeSink.h"
#include "facade/BatchUpgradeQueue.h"
#include "facade/CallerBuffers.h"

class ILanDeviceAccess;

class CConfigureHandle : public IFacadeSink {
 public:
  // The digital-channel configuration type of the synchronous pair.
  static constexpr int kDigitalChannelType = 63;
  // Configuration type and size of the Wi-Fi device search.
  static constexpr int kWifiSearchType = 22;
  static constexpr int kWifiSearchBytes = 4484;
  // Configuration types of the two bit-rate requests.
  static constexpr int kBitRateType = 52;
  static constexpr int kBitRateByFrameType = 53;
  // Sizes of the buffers the module fills or reads for those requests.
  static constexpr int kChannelNamesBytes = 4096;
  static constexpr int kDecoderStatusBytes = 13696;
  static constexpr int kEncodeRecordBytes = 3917164;
  static constexpr int kBitRateBlockBytes = 32 * 4;
  static constexpr int kVideoFormatBytes = 28;
  // Upgrade mode of every device of a batch.
  static constexpr int kBatchMode = 2;
  // Most records one LAN search returns (bounds the caller's capacity).
  static constexpr int kMaxLanRecords = 1024;

  static CConfigureHandle* Instance();
  static CConfigureHandle* current();
  static void UnInstance();
  // The device connections of the synchronous operations (null: none).
  static void setDeviceAccess(std::shared_ptr<ILanDeviceAccess> access);

  // ---- On the caller's thread -------------------------------------------
  // LAN search: *count in the caller's capacity, out the records copied.
  void searchDevice(Kelm_LanDeviceInfo* buffer, int* count, bool includeKnown, bool merge, int timeMs,
                    int kind);
  // -1 for a null record or a type other than 63, else the library's result.
  int getDigitalChannelConfig(int32_t deviceId, int type, DIGIT_CHANNEL_CONFIG_INFO* record);
  int setDigitalChannelConfig(int32_t deviceId, int type, const DIGIT_CHANNEL_CONFIG_INFO* record);
  // The connection's result; 0 without a connection.
  int modifyIpWithoutLogin(const LanAddressConfig& request);

  // ---- Posted to the modules -------------------------------------------------
  void getDeviceConfig(int32_t deviceId, int channel, int type, void* buffer, int size, int flag);
  void setDeviceConfig(int32_t deviceId, int channel, int type, const void* record, int size);
  void getBitRate(int32_t deviceId, char* record, int recordChannel, int stream, int* extra);
  void getBitRateByFrame(int32_t deviceId, char* record, int recordChannel, char* format, int stream);
  void searchWifiDevices(int32_t deviceId, int channel, void* buffer);
  void getChannelName(int32_t deviceId, void* buffer);
  void getDecoderStatus(int32_t deviceId, void* buffer);
  int getOemDeviceStatus(int32_t deviceId);
  int getConfigByFunction(int32_t deviceId, int channel, int code, void* record, int subId, int count,
                          const char* text);
  int setConfigByFunction(int32_t deviceId, int channel, int code, void* record, int subId, int count,
                          const char* text);
  void queryDeviceLog(int32_t deviceId, int reserved, int logType, int64_t begin, int64_t end, int page);
  void exportDeviceLog(int32_t deviceId, int reserved, int logType, int64_t begin, int64_t end,
                       DeviceLogExportCallback callback, void* user);
  // 1; -1 (nothing sent) for a null path or one longer than the message holds.
  int startUpgrade(int32_t deviceId, const char* filePath, int value, int mode);
  // The result of the first device's start; -1 for an empty batch.
  int startBatchUpgrade(const char* filePath, int value, const int32_t* deviceIds, int count);
  int setFishEyeMode(int32_t deviceId, int channel, int mode);
  int getAutoAddress(int32_t deviceId, Kelm_LanDeviceInfo* record);
  int modifyDeviceIp(int32_t deviceId, LanAddressConfig* config, int flag);
  // Through the live-view facade in use: its login request, or its logout
  // (videos closed, talk stopped, then the login module's logout).
  void deviceLogin(int32_t deviceId);
  void deviceLogout(int32_t deviceId);

  // ---- Delivery thread ------------------------------------------------------
  void onReply(const ClientEvent& request, const ClientEvent& reply) override;
  void onNotify(const ClientEvent& event) override;

  CallerBuffers& callerBuffers() { return m_buffers; }
  size_t batchRemaining() const { return m_batch.remaining(); }

 private:
  // One request by function id; a text that does not fit the message is
  // refused (KELM_ERR_BAD_ARGUMENT) and nothing is sent.
  int byFunction(int32_t request, int32_t deviceId, int channel, int code, void* record, int subId, int count,
                 const char* text);
  CConfigureHandle() = default;

  void nextBatchUpgrade();

  CallerBuffers m_buffers;
  BatchUpgradeQueue m_batch;
};
