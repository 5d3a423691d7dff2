#include "config/RecordTable.h"

#include "tessel/TesselCommandTable.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devicesim::config {

namespace {

struct RecordEntry {
  uint32_t command;
  uint32_t size;
};

// SDK configuration commands the client reads or writes, with their record sizes.
// The camera's debug console commands (96: the typed text, 115: its save
// notice) are not listed: they take a record of any size.
constexpr RecordEntry kSdkRecords[] = {{KESTO_CMD_DECODER_BLOCK, 2304},
                                       {KESTO_CMD_SYSTEM_FUNCTION, sizeof(SdkSystemFunction)},
                                       {KESTO_CMD_DEVICE_TIME, sizeof(SdkTimeRecord)},
                                       {KESTO_CMD_NETWORK, 144},
                                       {29, 4},
                                       {KESTO_CMD_CHANNEL_NAMES, 4096},
                                       {33, 4},
                                       {84, 120},
                                       {93, 4},
                                       {94, 84},
                                       {KESTO_CMD_DIGITAL_TOUR, 214660},
                                       {KESTO_CMD_WALL_LINK, 2624},
                                       {KESTO_CMD_DIGITAL_CHANNEL_STATE, 13696},
                                       {KESTO_CMD_FISHEYE, 264},
                                       {KESTO_CMD_LANGUAGE, 4},
                                       {KESTO_CMD_TIME_ZONE, sizeof(SdkTimeZone)},
                                       {KESTO_CMD_SERIAL_OVER_NETWORK, 84},
                                       {224, 64},
                                       {KESTO_CMD_DDNS, 1680},
                                       {235, 16},
                                       {KESTO_CMD_SET_TIME, sizeof(SdkDateTime)},
                                       {KESTO_CMD_DDNS_STATUS, 1024},
                                       {KESTO_CMD_DEVICE_STATUS, 232},
                                       {309, 168},
                                       {KESTO_CMD_UPGRADE_VERSION, 1024},
                                       {KESTO_CMD_PARKING, 9216},
                                       {KESTO_CMD_LOG_STORAGE, 2},
                                       {0x8000019B, 52}};

const RecordEntry* sdkRecord(uint32_t command) {
  for (const auto& e : kSdkRecords)
    if (e.command == command) return &e;
  return nullptr;
}

}  // namespace

uint32_t recordSize(uint32_t command) {
  if (const RecordEntry* e = sdkRecord(command)) return e->size;
  const tessel::CommandInfo* info = tessel::findCommand(command);
  return info ? info->size : 0;
}

RecordScope recordScope(uint32_t command) {
  if (sdkRecord(command)) return RecordScope::Exact;
  // Every input's entry, the local ones and the cameras', is in one record.
  if (storedCommand(command) == TESSEL_CMD_ALARM_IN_LOCAL) return RecordScope::WholeDevice;
  const tessel::CommandInfo* info = tessel::findCommand(command);
  if (!info) return RecordScope::Exact;
  return info->perChannel ? RecordScope::PerChannel : RecordScope::WholeDevice;
}

uint32_t storedCommand(uint32_t command) {
  return command == TESSEL_CMD_ALARM_IN_IPC ? uint32_t(TESSEL_CMD_ALARM_IN_LOCAL) : command;
}

}  // namespace devicesim::config
