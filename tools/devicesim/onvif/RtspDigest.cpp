/*
 * Issues a digest challenge and verifies the answers to it. The constructor draws one nonce that
 * lasts as long as the object; challenge quotes it, and check parses the header, compares the
 * echoed fields and recomputes the MD5 response.
 */
#include "RtspDigest.h"

#include <mbedtls/md5.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <random>

namespace onvifsim {

namespace {

// key="value" or key=value pairs after "Digest ".
std::map<std::string, std::string> parameters(const std::string& header) {
  std::map<std::string, std::string> out;
  size_t pos = header.find(' ');
  if (pos == std::string::npos) return out;
  while (pos < header.size()) {
    while (pos < header.size() && (header[pos] == ' ' || header[pos] == ',')) ++pos;
    const size_t eq = header.find('=', pos);
    if (eq == std::string::npos) break;
    std::string key = header.substr(pos, eq - pos);
    // Lower case, so that check finds a parameter however the client capitalised its name.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    pos = eq + 1;
    std::string value;
    if (pos < header.size() && header[pos] == '"') {
      // A quoted value runs to the next quote, so commas inside it survive. If that quote is
      // missing, parsing ends with the pairs found so far.
      const size_t end = header.find('"', pos + 1);
      if (end == std::string::npos) break;
      value = header.substr(pos + 1, end - pos - 1);
      pos = end + 1;
    } else {
      const size_t end = header.find(',', pos);
      value = header.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      pos = end == std::string::npos ? header.size() : end;
    }
    out[key] = value;
  }
  return out;
}

}  // namespace

RtspDigest::RtspDigest(std::string realm, std::string user, std::string password)
    : m_realm(std::move(realm)), m_user(std::move(user)), m_password(std::move(password)) {
  std::random_device random;
  char nonce[33];
  std::snprintf(nonce, sizeof(nonce), "%08x%08x%08x%08x", random(), random(), random(), random());
  m_nonce = nonce;
}

std::string RtspDigest::md5Hex(const std::string& text) {
  unsigned char digest[16];
  mbedtls_md5_ret(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  char hex[33];
  // Each round writes two digits and a null that the next round overwrites; the last null lands in
  // hex[32].
  for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
  return hex;
}

std::string RtspDigest::challenge() const {
  return "Digest realm=\"" + m_realm + "\", nonce=\"" + m_nonce + "\"";
}

bool RtspDigest::check(const std::string& method, const std::string& authorization) const {
  if (authorization.rfind("Digest ", 0) != 0) return false;
  const auto p = parameters(authorization);
  // A missing parameter reads as an empty string.
  auto get = [&](const char* key) {
    auto it = p.find(key);
    return it == p.end() ? std::string() : it->second;
  };
  if (get("username") != m_user || get("realm") != m_realm || get("nonce") != m_nonce) return false;
  const std::string ha1 = md5Hex(m_user + ":" + m_realm + ":" + m_password);
  // The method is part of the hash, so a response computed for DESCRIBE does not pass for SETUP.
  const std::string ha2 = md5Hex(method + ":" + get("uri"));
  return get("response") == md5Hex(ha1 + ":" + m_nonce + ":" + ha2);
}

}  // namespace onvifsim
