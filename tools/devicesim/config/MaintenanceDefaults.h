// A fresh device's maintenance records and what its restore of default
// settings puts back:
// - the automatic maintenance (typed command 20037, 96 bytes): the
//   automatic-upgrade switch offered (bytes 0 and 16) and off (84), a reboot
//   every day (4) at 03:00 (8), files deleted after 30 days (12);
// - the upgrade information (20038, 2,988 bytes): the board's name first,
//   its build date, and a newer firmware found online (checked, offered,
//   found; the 144-byte block of its name and date), which an online
//   upgrade installs;
// - the restore offer (typed command 20023, 14 bytes): bytes 0 to 2 offer
//   the "Common Config", "Camera Parameter" and "Encode Config" groups;
// - the security questions (typed command 20026, 4,016 bytes): a list of
//   four entries (entry 0 stands for none), questions 1 and 2 chosen with
//   answers kept as their hashes, delivery to the reserved contact, an
//   e-mail address and a phone number;
// - a restore (20024, the same layout) names the groups to restore in bytes
//   3 to 12: each flagged group's records read as their defaults again.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"

namespace devicesim::config {

void autoMaintainDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void upgradeInfoDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void safeQuestionDefaults(const DeviceModel& model, int channel, RecordBuilder& record);
void restoreOfferDefaults(const DeviceModel& model, int channel, RecordBuilder& record);

// The online firmware an upgrade information record offers.
struct OnlineFirmware {
  bool offered = false;  // checked, offered and found
  std::string name;
};
OnlineFirmware onlineFirmware(const std::vector<uint8_t>& upgradeInfo);

// Whether a restore record flags the group that holds command's record.
bool restoredBy(const std::vector<uint8_t>& restore, uint32_t command);
// Whether it flags the device's accounts ("User Manager", byte 10).
bool restoresAccounts(const std::vector<uint8_t>& restore);

}  // namespace devicesim::config
