#include "config/RecordDefaults.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "config/GeneralDefaults.h"
#include "tessel/TesselCommands.h"

namespace devicesim::config {
namespace {

// Capability bytes of the client's capability record.
constexpr size_t kCapSnapshot = 2;
constexpr size_t kCapSmartAlert = 13;
constexpr size_t kCapMasking = 14;
constexpr size_t kCapVideoLoss = 15;
constexpr size_t kCapAlarmIo = 16;
constexpr size_t kCapAlarmIn = 17;
constexpr size_t kCapHuman = 35;
constexpr size_t kCapPtz = 102;
constexpr size_t kCapUart = 103;
constexpr size_t kCapNoStorage = 133;
constexpr size_t kCapDigitalEncode = 147;
constexpr size_t kCapDigitalCamera = 158;
constexpr size_t kCapIpcImportExport = 218;
constexpr size_t kCapIpcParam = 219;

using Bytes = std::vector<std::pair<size_t, uint8_t>>;

Bytes recorder() {
  return {{kCapSnapshot, 1}, {kCapSmartAlert, 1},     {kCapMasking, 1},       {kCapVideoLoss, 1},
          {kCapAlarmIo, 1},  {kCapAlarmIn, 1},        {kCapHuman, 1},         {kCapPtz, 1},
          {kCapUart, 1},     {kCapNoStorage, 0},      {kCapDigitalEncode, 1}, {kCapDigitalCamera, 1},
          {kCapIpcParam, 0}, {kCapIpcImportExport, 0}};
}

const std::map<std::string, Bytes>& profiles() {
  static const std::map<std::string, Bytes> table = [] {
    std::map<std::string, Bytes> t;
    t["recorder"] = recorder();
    t["camera"] = {{kCapSnapshot, 1}, {kCapSmartAlert, 1}, {kCapMasking, 1},   {kCapVideoLoss, 1},
                   {kCapHuman, 1},    {kCapPtz, 1},        {kCapNoStorage, 0}, {kCapIpcParam, 0}};
    Bytes noStorage = recorder();
    noStorage.push_back({kCapNoStorage, 1});
    t["nostorage"] = noStorage;
    Bytes ipc = recorder();
    ipc.push_back({kCapIpcParam, 1});
    ipc.push_back({kCapIpcImportExport, 1});
    t["ipcparam"] = ipc;
    return t;
  }();
  return table;
}

void putI32(std::vector<uint8_t>& r, size_t at, int32_t value) {
  if (at + 4 > r.size()) return;
  for (int i = 0; i < 4; ++i) r[at + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

// The alarm linkage block at block: every action set for the first channels.
void linkageDefaults(std::vector<uint8_t>& r, size_t block, int channels, int outputs) {
  constexpr size_t kFlags = 128;
  const size_t shown = size_t(std::clamp(channels, 0, int(kFlags)));
  for (size_t k = 0; k < shown; ++k) {
    r[block + k] = k % 2 == 0;        // record channels
    r[block + 132 + k] = k == 0;      // tour
    r[block + 260 + k] = k % 3 == 0;  // snapshot
  }
  for (size_t k = 0; k < size_t(std::clamp(outputs, 0, int(kFlags))); ++k) r[block + 388 + k] = 1;
  putI32(r, block + 128, 30);  // record delay
  putI32(r, block + 644, 5);   // interval
  putI32(r, block + 648, 60);  // alarm output delay
  for (size_t k = 0; k < std::min<size_t>(shown, 64); ++k) {
    putI32(r, block + 652 + 8 * k, int32_t(k % 4));      // operation
    putI32(r, block + 652 + 8 * k + 4, int32_t(k + 1));  // number
  }
  // Armed on weekdays 08:00-18:00; the other sections disabled, whole day.
  for (size_t day = 0; day < 7; ++day) {
    for (size_t s = 0; s < 6; ++s) {
      const size_t at = block + 1164 + day * 168 + s * 28;
      const bool armed = s == 0 && day >= 1 && day <= 5;
      putI32(r, at, armed ? 1 : 0);
      putI32(r, at + 4, armed ? 8 : 0);
      putI32(r, at + 16, armed ? 18 : 24);
    }
  }
  for (size_t at : {2340, 2341, 2342, 2343, 2344, 2346, 2352}) r[block + at] = 1;
  putI32(r, block + 2552, 1);
}

}  // namespace

const std::vector<std::pair<size_t, uint8_t>>* capabilityProfile(const std::string& name) {
  const auto found = profiles().find(name);
  return found == profiles().end() ? nullptr : &found->second;
}

bool fillRecordDefaults(uint32_t command, int channel, const DeviceProfile& profile,
                        std::vector<uint8_t>& r) {
  (void)channel;
  switch (command) {
    case TESSEL_CMD_VIDEO_LOSS_ALARM: {
      constexpr size_t kBytes = 2584;
      if (r.size() != kBytes) return false;
      for (size_t i = 0; i < 6; ++i) r[i] = 1;  // every row supported
      putI32(r, 8, profile.analog);
      putI32(r, 12, profile.digital);
      putI32(r, 16, profile.alarmOut);
      r[20] = 1;  // enabled
      linkageDefaults(r, 24, profile.analog + profile.digital, profile.alarmOut);
      return true;
    }
    case TESSEL_CMD_GENERAL: return fillGeneralDefaults(r);
    default: return false;
  }
}

}  // namespace devicesim::config
