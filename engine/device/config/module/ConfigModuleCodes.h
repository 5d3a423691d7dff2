// Codes of the configuration module's own bus traffic that no facade names.
#pragma once

#include <cstdint>

namespace ConfigModuleCode {
// Requests without a sender; the module refuses them.
constexpr int32_t Unused252 = 252;
constexpr int32_t Unused256 = 256;
constexpr int32_t Unused277 = 277;
// Notification that starts a LAN search, and the one that reports its end
// (w3 the result).
constexpr int32_t StartLanSearch = 275;
constexpr int32_t LanSearchDone = 9;
// A decoder status block of the poll (w11 device, w9 block handle).
constexpr int32_t DecoderPoll = 33;
// Last code of the decoder requests (279-286).
constexpr int32_t DecoderLast = 286;
// The login request that the module sends for a device that must log in
// first, and the login module's answers that let the request go on: logged
// in now, or already logged in. Every other answer (0: no connection for the
// vendor, a login error) ends the request.
constexpr int32_t LoginRequest = 202;
constexpr int32_t LoginDone = 100;
constexpr int32_t LoginAlreadyDone = 1;
}  // namespace ConfigModuleCode
