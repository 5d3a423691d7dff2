// The alarm web service's answer, which says what each alarm window shows:
//
//   {"alarms": [{"state": 1, "kind": 0, "stream": 0, "channel": 1,
//                "address": "192.168.1.20", "port": 34567, "cloudId": "",
//                "user": "admin", "password": "..."}, ...]}
//
// Element i is alarm window i. Every member but "alarms" may be left out
// (0, the default port, empty texts). The text comes from the network:
// counts, ranges and text sizes are checked, and anything malformed is no
// answer at all.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "modules/alarmlink/AlarmRecord.h"

namespace AlarmReply {

// Alarm windows one answer can fill.
constexpr size_t kMaxRecords = 64;
// Longest text of a record (a device record's text fields hold 63 bytes).
constexpr size_t kMaxTextBytes = 63;
// Highest channel number (counted from 1).
constexpr int kMaxChannel = 1024;

std::optional<std::vector<AlarmRecord>> parse(std::string_view text);

}  // namespace AlarmReply
