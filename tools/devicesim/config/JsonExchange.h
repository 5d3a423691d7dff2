// The JSON configuration names whose replies are not simply the stored
// document under the configuration's name, and the writes that do more than
// store their document:
//   "GetIpcLog"        the camera drop log, sent as the top-level
//                      "LostConetLogInfo" array
//   "OPTimeQuery"      the device clock as "YYYY-MM-DD hh:mm:ss" (or the text
//                      last written under that name)
//   "General.General"  keeps the screen shut-down under the device's own
//                      spelling, whichever spelling was written
//   "ResetIpcLostLog"  forgets the drop-log entries of one camera (by MAC)
//   "OPFile"           a file receive answers the size of the file to export;
//                      a transfer for a channel the device does not have is
//                      refused before anything is stored
//
// Called by the device's request threads with the store's own locking.
#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace devicesim {
class ConfigStore;
}

namespace devicesim::config {

// Bytes of the file a device exports when a receive is announced.
constexpr unsigned kExportFileSize = 4096;

// Documents of these names that a fresh device holds (channel -1).
std::vector<std::pair<std::string, Json::Value>> exchangeDefaults();

// Puts the stored document of name into the reply envelope.
void fillContent(const std::string& name, const Json::Value& stored, Json::Value& envelope);

// The device clock as "YYYY-MM-DD hh:mm:ss": this machine's local time,
// moved by shiftSeconds once the client set the device's clock.
std::string nowText(int64_t shiftSeconds = 0);
// The shift from this machine's local time to the date and time at the
// start of a device-time record (int32 year, month, day, spare, hour,
// minute, second); false for a record too short or a date or time that
// does not exist.
bool clockShift(const std::vector<uint8_t>& record, int64_t* shiftSeconds);

// Adds one drop at the time text to the channel's entry of the drop log
// (a "GetIpcLog" array), making the entry when the channel has none.
void logCameraDrop(Json::Value& log, int channel, const std::string& at);

// The SDK code a device of `channels` channels refuses a JSON write with,
// before it stores anything; KESTO_OK for a write it takes. A file transfer
// announced for a channel it does not have (below 0 or at its channel count
// and above, as a number or any entry of a list, or a list naming none) is
// outside its range, as a device refuses a channel it lacks.
int jsonSetRefusal(const std::string& name, const Json::Value& value, int channels);

// Applies a JSON write's side effects; the content of the reply (null for none).
Json::Value onJsonSet(ConfigStore& store, const std::string& name, int channel, const Json::Value& value);

}  // namespace devicesim::config
