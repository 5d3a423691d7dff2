// The recorder's camera drop log and diagnostics in JSON: the replies that
// fill IpcLostLogRecord and the texts the session sends.
//
// Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tessel/TesselRecords.h"

namespace tessel {

// JSON names and request codes of the drop log and the ping address.
constexpr const char* kDropLogSwitchName = "LostConetLogEnable";
constexpr const char* kDropLogName = "GetIpcLog";
constexpr int32_t kDropLogCode = 4020;
constexpr const char* kDropLogResetName = "ResetIpcLostLog";
constexpr int32_t kDropLogResetCode = 4022;
constexpr const char* kPingAddressName = "AppointPingIp";
// Bytes of the reply buffer the drop log is read into.
constexpr size_t kDropLogReplyBufferSize = 655360;

// The switch reply: sets record.enabled from "LostConetLogEnable" /
// "IpcLogEnable". 1, or -1 for a reply that is not JSON, has a "Ret" other
// than 100 or a member of the wrong type.
int32_t readDropLogSwitch(std::string_view reply, IpcLostLogRecord& record);

// The log reply: the channel count (at most 64), then one entry per element
// of "LostConetLogInfo" and its drop times in order. Elements for a channel
// outside 0-63 are skipped; drop times beyond the record's 2,048, past the
// channel's "LostTime" or without a "time" text are not stored. A channel's
// dropCount and firstTimeIndex, and the record's dropTotal, count the times
// stored, so a channel's entries are always its own. 1, or -1 as above
// (members read before a wrong one keep their values).
int32_t readDropLog(std::string_view reply, int32_t channelCount, IpcLostLogRecord& record);

// {"IpcLogEnable": 1 } (exactly, with the blank before the brace).
std::string dropLogSwitchText(uint8_t enabled);
// {"MacAddr": "<the entry's MAC text, escaped>" }
std::string dropLogResetText(const IpcLostLogChannel& entry);
// {"pingIpAddr": "<address, escaped>"} in the styled form.
std::string pingAddressText(const PingAddressRecord& address);
// "a.b.c.d" from the four address bytes of the device's network configuration.
std::string dottedAddress(const uint8_t bytes[4]);

}  // namespace tessel
