/*
 * Decides whether a SOAP envelope carries a valid UsernameToken. check() goes from user and
 * password type to creation time, nonce and digest, and consults the replay memory last. Only that
 * memory changes after construction, and m_mutex guards it; m_seen and m_order hold the same
 * nonces, one for lookup and one for age.
 */
#include "SimTokenCheck.h"

#include <mbedtls/base64.h>
#include <mbedtls/sha1.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "SimXml.h"

namespace onvifsim {

using simxml::child;
using simxml::localName;
using simxml::text;

std::time_t SimTokenCheck::parseUtc(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail[16] = {};
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%15s", &y, &mo, &d, &h, &mi, &s, tail) < 6) return -1;
  const std::string rest(tail);
  // The zone must be Z: a tail of .250Z passes and its fraction is dropped, while +02:00 or no
  // tail at all is refused.
  if (rest != "Z" && !(rest.size() > 2 && rest[0] == '.' && rest.back() == 'Z')) return -1;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return timegm(&tm);
}

bool SimTokenCheck::check(const tinyxml2::XMLElement* envelope, std::time_t deviceNow) {
  // child() accepts null, so a missing Header or Security simply ends in a null token.
  const tinyxml2::XMLElement* token = child(child(child(envelope, "Header"), "Security"), "UsernameToken");
  if (!token) return false;
  const std::string user = text(child(token, "Username"));
  const tinyxml2::XMLElement* password = child(token, "Password");
  const std::string digest = text(password);
  const std::string nonceText = text(child(token, "Nonce"));
  const std::string created = text(child(token, "Created"));
  const char* type = password ? password->Attribute("Type") : nullptr;
  if (user != m_user || !type || std::string_view(type).find("#PasswordDigest") == std::string_view::npos)
    return false;

  const std::time_t when = parseUtc(created);
  // The limit itself still passes: with a window of 300, a token created at 10:00:00 is accepted
  // from 09:55:00 to 10:05:00 device time.
  if (when == -1 || std::llabs(static_cast<long long>(when - deviceNow)) > m_window) return false;

  unsigned char nonce[128];
  size_t nonceSize = 0;
  // 172 characters are what 128 bytes take in Base64 (43 groups of 4), so a longer text cannot fit
  // the buffer.
  if (nonceText.empty() || nonceText.size() > 172 ||
      mbedtls_base64_decode(nonce, sizeof(nonce), &nonceSize,
                            reinterpret_cast<const unsigned char*>(nonceText.data()),
                            nonceText.size()) != 0 ||
      nonceSize == 0)
    return false;

  // The digest covers the decoded nonce bytes but the creation time exactly as received, so it
  // must not be reformatted.
  std::vector<unsigned char> input(nonce, nonce + nonceSize);
  input.insert(input.end(), created.begin(), created.end());
  input.insert(input.end(), m_password.begin(), m_password.end());
  unsigned char sha[20];
  mbedtls_sha1_ret(input.data(), input.size(), sha);
  unsigned char expected[64];
  size_t expectedSize = 0;
  mbedtls_base64_encode(expected, sizeof(expected), &expectedSize, sha, sizeof(sha));
  if (digest != std::string(reinterpret_cast<const char*>(expected), expectedSize)) return false;

  std::lock_guard lock(m_mutex);
  // Coming after the digest check, this stores only nonces of tokens made with the right password.
  if (!m_seen.insert(nonceText).second) return false;  // replayed
  m_order.push_back(nonceText);
  if (m_order.size() > kRememberedNonces) {
    m_seen.erase(m_order.front());
    m_order.pop_front();
  }
  return true;
}

}  // namespace onvifsim
