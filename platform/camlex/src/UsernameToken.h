// WS-UsernameToken with a password digest: the password itself never leaves
// the process. Digest = Base64(SHA-1(nonce + created + password)), with a
// fresh random nonce and the creation time in the device's clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace camlex {

struct UsernameToken {
  std::string nonceBase64;
  std::string created;  // "YYYY-MM-DDThh:mm:ssZ"
  std::string digestBase64;
};

// Base64(SHA-1(nonce + created + password)).
std::string passwordDigest(const std::vector<uint8_t>& nonce, std::string_view created,
                           std::string_view password);

// A token with a fresh 16-byte nonce, created at deviceNow.
UsernameToken makeUsernameToken(std::string_view password, std::chrono::system_clock::time_point deviceNow);

// "YYYY-MM-DDThh:mm:ssZ" of a UTC time point.
std::string formatUtc(std::chrono::system_clock::time_point t);

std::string base64Encode(const uint8_t* data, size_t size);
// Empty optional for text that is not Base64 or decodes to more than maxBytes.
std::optional<std::vector<uint8_t>> base64Decode(std::string_view text, size_t maxBytes);

}  // namespace camlex
