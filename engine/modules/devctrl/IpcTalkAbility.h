// The device's answer to "which IP channels can talk": a JSON envelope
// {"Name": N, "Ret": ..., "SessionID": ..., N: [flag of channel 0, ...]},
// where a flag of 1 (or true) marks a channel that supports talk. The text
// comes from the device: anything malformed reads as "not supported".
#pragma once

#include <string_view>

namespace IpcTalkAbility {

// The ability the device is asked for.
constexpr char kName[] = "ChannelSystemFunction@SupportIPCTalk";
// Channels beyond this many are never read from the list.
constexpr int kMaxChannels = 64;
// Longest "Name" and "SessionID" texts accepted.
constexpr size_t kMaxNameBytes = 123;
constexpr size_t kMaxSessionBytes = 19;

// Whether the reply marks the channel as supporting talk.
bool channelSupported(std::string_view reply, int channel);

}  // namespace IpcTalkAbility
