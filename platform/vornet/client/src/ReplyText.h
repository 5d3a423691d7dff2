// Reply texts (JSON documents a device answers) handed to the caller's
// buffer, for every call that hands one out.
#pragma once

#include <cstdint>
#include <vector>

namespace vornet {

// Copies the text, zero-terminated, into buffer and its length into *sizeOut;
// 1. Zero bytes at its end (a device's C string) are not part of it; a zero
// byte inside it is a malformed reply (KESTO_ERR_PROTOCOL): the caller would
// read another text than the length says. A text that does not fit whole is
// not cut (a cut JSON document reads as something else): KESTO_ERR_PARAM, and
// *sizeOut gets the size needed, terminating zero included. Failures return
// 0, set the last error and leave buffer an empty text.
int deliverReplyText(const std::vector<uint8_t>& text, char* buffer, uint32_t size, uint32_t* sizeOut);

}  // namespace vornet
