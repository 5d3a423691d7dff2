/*
 * Builds the values of a password-digest token and holds the Base64 helpers. makeUsernameToken()
 * draws a nonce, formats the time, and passes both to passwordDigest(). The device repeats the
 * calculation from what it receives, so the digest must cover the raw nonce bytes and exactly the
 * text sent as created.
 */
#include "UsernameToken.h"

#include <mbedtls/base64.h>
#include <mbedtls/sha1.h>

#include <QRandomGenerator>
#include <ctime>

namespace camlex {

namespace {
constexpr size_t kNonceBytes = 16;
constexpr size_t kSha1Bytes = 20;
}  // namespace

std::string base64Encode(const uint8_t* data, size_t size) {
  size_t needed = 0;
  // This call only asks for the size, which includes a terminating zero: 16 bytes need 25, of
  // which 24 are characters. The resize below drops the extra one.
  mbedtls_base64_encode(nullptr, 0, &needed, data, size);
  std::string out(needed, '\0');
  size_t written = 0;
  if (mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written, data, size) !=
      0)
    return {};
  out.resize(written);
  return out;
}

std::optional<std::vector<uint8_t>> base64Decode(std::string_view text, size_t maxBytes) {
  // Base64 carries 3 bytes in 4 characters; anything longer cannot fit.
  if (text.size() > (maxBytes + 2) / 3 * 4) return std::nullopt;
  // The spare room lets a slight excess decode and then be refused by its real length. With
  // maxBytes 20, 28 characters pass the length check but may hold 21 bytes.
  std::vector<uint8_t> out(maxBytes + 3);
  size_t written = 0;
  if (mbedtls_base64_decode(out.data(), out.size(), &written,
                            reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 0 ||
      written > maxBytes)
    return std::nullopt;
  out.resize(written);
  return out;
}

std::string passwordDigest(const std::vector<uint8_t>& nonce, std::string_view created,
                           std::string_view password) {
  // The order nonce, created, password is fixed by the token profile; another order gives a digest
  // the device rejects.
  std::vector<uint8_t> input(nonce);
  input.insert(input.end(), created.begin(), created.end());
  input.insert(input.end(), password.begin(), password.end());
  unsigned char sha[kSha1Bytes];
  mbedtls_sha1_ret(input.data(), input.size(), sha);
  std::fill(input.begin(), input.end(), 0);  // the password does not linger in freed memory
  return base64Encode(sha, sizeof(sha));
}

std::string formatUtc(std::chrono::system_clock::time_point t) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm utc{};
  // gmtime_r gives UTC whatever the local time zone, which the literal 'Z' in the format promises.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

UsernameToken makeUsernameToken(std::string_view password, std::chrono::system_clock::time_point deviceNow) {
  std::vector<uint8_t> nonce(kNonceBytes);
  // system() draws from the operating system's random source, not from a seeded generator.
  QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
  UsernameToken token;
  token.created = formatUtc(deviceNow);
  token.nonceBase64 = base64Encode(nonce.data(), nonce.size());
  // The digest takes the stored created string, so the time cannot differ between the digest and
  // the token.
  token.digestBase64 = passwordDigest(nonce, token.created, password);
  return token;
}

}  // namespace camlex
