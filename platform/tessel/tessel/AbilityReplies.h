// The abilities of a device: for each index of the ability callback, how the
// session asks the device (TesselCommands.h lists the indexes) and how its
// JSON reply fills the ability record (TesselRecords.h).
//
// Pure functions; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tessel {

enum class AbilityCall {
  None,            // nothing is asked; the callback returns 1
  ChannelAbility,  // the device's channel-ability read, with the callback's channel
  JsonRead,        // a JSON configuration read
  JsonWrite        // a JSON configuration write of the record (whiteLightJson)
};

enum class AbilityRecord { None, Camera, FlagList, VoiceTips, HumanRuleLimit, Questions, Volume, WhiteLight };

struct AbilityRequest {
  uint32_t index;
  const char* name;  // JSON or ability name the device is asked for
  AbilityCall call;
  int32_t code;      // request code of a JSON read or write
  bool wholeDevice;  // the device is asked with channel -1, whatever the callback's channel
  int32_t timeoutMs;
  AbilityRecord record;  // what the reply fills
};

// Bytes of the reply buffer the session reads an ability into. A reply that
// fills it (all but the terminating zero) may have been cut and is refused.
constexpr size_t kAbilityReplyBufferSize = 307200;

// nullptr for an index outside 0-21.
const AbilityRequest* abilityRequest(uint32_t index);

// Size of the record the callback fills for index and channel (the camera
// ability of every channel for channel -1); 0 when there is none.
uint32_t abilityRecordSize(uint32_t index, int32_t channel);

// Fills the ability record of index from the device's reply (after a device
// call that succeeded). Results: 1 read (also for an index that reads
// nothing); -1 when the reply is not a JSON object of the expected form, has
// a member of the wrong type, is not UTF-8 where it carries texts, or the
// record is smaller than abilityRecordSize; minus "Ret" when the device
// refused (the header, where the record has one, is filled first). Lists
// longer than the record holds are cut; the question list keeps the full
// count of questions sent.
int32_t readAbilityReply(uint32_t index, int32_t channel, std::string_view reply, void* record,
                         size_t recordSize);

}  // namespace tessel
