// The device's list of talking IP channels, from arbitrary text: every
// channel, in range or not, must answer without a crash, and a channel
// outside 0..63 is never supported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modules/devctrl/IpcTalkAbility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int channel : {-1, 0, 1, 7, 63}) (void)IpcTalkAbility::channelSupported(text, channel);
  if (IpcTalkAbility::channelSupported(text, 64)) abort();
  return 0;
}
