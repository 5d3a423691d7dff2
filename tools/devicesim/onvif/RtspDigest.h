// HTTP digest authentication (RFC 2617, MD5, without qop) as RTSP servers use
// it: the challenge of a 401 answer and the check of an Authorization header.
#pragma once

#include <string>

namespace onvifsim {

class RtspDigest {
 public:
  RtspDigest(std::string realm, std::string user, std::string password);

  // The WWW-Authenticate header value of a 401 answer.
  std::string challenge() const;
  // True when the Authorization header answers the challenge for the method
  // with the right user and password.
  bool check(const std::string& method, const std::string& authorization) const;

  static std::string md5Hex(const std::string& text);

 private:
  std::string m_realm, m_nonce, m_user, m_password;
};

}  // namespace onvifsim
