#include "config/MaintenanceDefaults.h"

#include <cstring>
#include <iterator>

#include "tessel/TesselCommands.h"

namespace devicesim::config {

namespace {

// The restore record's group flags.
enum RestoreByte : size_t {
  kGeneral = 3,
  kEncode = 4,
  kRecord = 5,
  kNetService = 6,
  kNetwork = 7,
  kAlarm = 8,
  kCommon = 9,
  kAccounts = 10,
  kDisplay = 11,
  kCamera = 12,
};

struct Group {
  RestoreByte flag;
  uint32_t first, last;  // the group's commands
};
constexpr Group kGroups[] = {
    {kGeneral, TESSEL_CMD_GENERAL, TESSEL_CMD_GENERAL},
    {kEncode, TESSEL_CMD_ENCODE, TESSEL_CMD_ENCODE},
    {kRecord, TESSEL_CMD_RECORD, TESSEL_CMD_SNAP_SCHEDULE},
    {kNetService, TESSEL_CMD_NET_SERVICE_BASE, TESSEL_CMD_NET_SERVICE_BASE + 999},
    {kNetwork, TESSEL_CMD_NET_COMMON, TESSEL_CMD_NET_COMMON},
    {kAlarm, TESSEL_CMD_ABNORMAL_ALARM, TESSEL_CMD_ALARM_OUT},
    {kAlarm, TESSEL_CMD_PLATE_CHECK_ALARM, TESSEL_CMD_BLUR_CHECK_ALARM},
    {kCommon, TESSEL_CMD_PTZ, TESSEL_CMD_PTZ},
    {kCommon, TESSEL_CMD_UART, TESSEL_CMD_UART},
    {kDisplay, TESSEL_CMD_DISPLAY, TESSEL_CMD_DISPLAY},
    {kCamera, TESSEL_CMD_CAMERA_PARAM, TESSEL_CMD_CAMERA_PARAM},
};

bool flagged(const std::vector<uint8_t>& restore, size_t at) {
  return at < restore.size() && restore[at] != 0;
}

}  // namespace

void autoMaintainDefaults(const DeviceModel&, int, RecordBuilder& record) {
  record.u8(0, 1);
  record.i32(4, 1);
  record.i32(8, 3);
  record.i32(12, 30);
  record.u8(16, 1);
}

// The upgrade information's fields (from its own start).
constexpr size_t kBuildDate = 64;
constexpr size_t kOnlineCheck = 96;
constexpr size_t kOnlineOffered = 100;
constexpr size_t kOnlineFound = 104;
constexpr size_t kOnlineName = 108;
constexpr size_t kOnlineNameBytes = 128;
constexpr size_t kOnlineDate = kOnlineName + kOnlineNameBytes;

void upgradeInfoDefaults(const DeviceModel& model, int, RecordBuilder& record) {
  record.text(0, 64, model.deviceText + "-board");
  record.i32(kBuildDate, 2024);
  record.i32(kBuildDate + 4, 1);
  record.i32(kBuildDate + 8, 2);
  record.i32(kOnlineCheck, 1);
  record.u8(kOnlineOffered, 1);
  record.i32(kOnlineFound, 1);
  record.text(kOnlineName, kOnlineNameBytes, "DEVICESIM_V2.1.0.R");
  record.text(kOnlineDate, 16, "2026-06-01");
}

OnlineFirmware onlineFirmware(const std::vector<uint8_t>& info) {
  OnlineFirmware out;
  if (info.size() < kOnlineDate) return out;
  const auto word = [&](size_t at) {
    int32_t v = 0;
    std::memcpy(&v, info.data() + at, sizeof v);
    return v;
  };
  const auto* name = reinterpret_cast<const char*>(info.data() + kOnlineName);
  out.name.assign(name, strnlen(name, kOnlineNameBytes));
  out.offered =
      word(kOnlineCheck) > 0 && info[kOnlineOffered] != 0 && word(kOnlineFound) > 0 && !out.name.empty();
  return out;
}

void safeQuestionDefaults(const DeviceModel&, int, RecordBuilder& record) {
  constexpr const char* kQuestions[] = {"Please choose a question", "Name of your first pet?",
                                        "Town you were born in?", "Your favourite teacher?"};
  record.i32(0, int32_t(std::size(kQuestions)));
  for (size_t i = 0; i < std::size(kQuestions); ++i) record.text(4 + 256 * i, 256, kQuestions[i]);
  record.i32(1800, 1);
  record.i32(1804, 1);
  record.text(1808, 256, "Qm3xK9aZ");
  record.i32(2320, 2);
  record.text(2324, 256, "Rt7bW2pL");
  record.text(3868, 64, "admin@devicesim.example");
  record.text(3932, 64, "13800000000");
}

void restoreOfferDefaults(const DeviceModel&, int, RecordBuilder& record) {
  for (size_t offer = 0; offer < 3; ++offer) record.u8(offer, 1);
}

bool restoredBy(const std::vector<uint8_t>& restore, uint32_t command) {
  for (const Group& g : kGroups)
    if (command >= g.first && command <= g.last && flagged(restore, g.flag)) return true;
  return false;
}

bool restoresAccounts(const std::vector<uint8_t>& restore) { return flagged(restore, kAccounts); }

}  // namespace devicesim::config
