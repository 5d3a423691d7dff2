// LAN search and the address change without login over the device SDK, and
// the conversion of the SDK's LAN entries into the engine's records.
//
// The first search form fills the caller's array after the SDK returns. The
// callback form converts each device on the SDK's thread while the search
// runs; one lock keeps two callback searches from sharing the result state.
#pragma once

#include <QByteArray>
#include <mutex>

#include "KelmRecords.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

class JorixLanSearch {
 public:
  // Room for 500 answers in one search.
  static constexpr int kMaxEntries = 500;
  static constexpr int kModifyTimeoutMs = 7000;
  static constexpr int kNetConfigCommand = KESTO_NET_COMMAND_CONFIG;
  static constexpr int kNetConfigSubCommand = KESTO_NET_SUBCOMMAND_ADDRESS;

  // The serial of a device that reports none: the MAC as a hexadecimal
  // number plus 5, printed with 12 digits, hashed (MD5, 16 middle digits).
  static QByteArray deriveCloudSerial(const char* mac, size_t size);

  // Conversion of one answer. `withTexts` adds the description and model
  // texts and, in mode 0, the factory account (callback search), `secondMode`
  // the three texts of mode 1.
  static void convertEntry(const SdkLanEntry& entry, Kelm_LanDeviceInfo& out, bool withTexts,
                           bool secondMode);
  // Device type of a callback search answer by the SDK's device kind.
  static int deviceTypeOfKind(int32_t kind);
  // The SDK's address-change record from the engine's request.
  static void buildNetConfig(const LanAddressConfig& request, SdkNetConfig& out);

  bool search(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs);
  bool searchWithCallback(Kelm_LanDeviceInfo* devices, int capacity, int* count, int timeoutMs, int mode);
  // An engine code: 1 on success.
  int modifyAddress(const LanAddressConfig* request);

 private:
  static void onDeviceFound(const SdkLanEntry* entry, void* user);

  std::mutex m_searchLock;
  Kelm_LanDeviceInfo* m_devices = nullptr;
  int m_capacity = 0;
  int m_count = 0;
  int m_mode = 0;
};
