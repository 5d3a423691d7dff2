// Named capability profiles: which capability bytes a kind of device sets.
//
// Pure function; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace devicesim::config {

// The capability bytes (offset, value) of a named profile: "recorder",
// "camera", "nostorage" (a recorder without storage), "ipcparam" (a recorder
// whose digital channels take the IPC parameter pages), "netnone" and
// "netall" (no network tab's byte, every one of them and the SIP row's) and
// "net<byte>" (that network tab's byte alone); null for any other name.
const std::vector<std::pair<size_t, uint8_t>>* capabilityProfile(const std::string& name);

}  // namespace devicesim::config
