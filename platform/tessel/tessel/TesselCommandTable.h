// Record sizes of the typed commands and the network services: the one table
// that the library and the device simulator size their records by.
#pragma once

#include <cstdint>
#include <span>

namespace tessel {

struct CommandInfo {
  uint32_t command;    // TesselCommand
  uint32_t size;       // record bytes
  bool perChannel;     // the channel selects one of several records
  const char* record;  // record name, for messages
};

struct NetServiceInfo {
  int32_t service;   // service number of Tessel_Get/SaveNetServiceConfigInfo
  uint32_t command;  // typed command it travels under
  uint32_t size;     // record bytes
};

// Every typed command, network services included.
std::span<const CommandInfo> typedCommands();
const CommandInfo* findCommand(uint32_t command);

std::span<const NetServiceInfo> netServices();
const NetServiceInfo* findNetService(int32_t service);

}  // namespace tessel
