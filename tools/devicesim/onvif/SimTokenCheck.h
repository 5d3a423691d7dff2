// The simulator's check of a WS-UsernameToken: the user, a password digest
// Base64(SHA-1(nonce + created + password)) that matches, a creation time
// within the window around the device's clock and a nonce not seen before
// (a replayed request is refused). Any thread.
#pragma once

#include <tinyxml2.h>

#include <ctime>
#include <deque>
#include <mutex>
#include <set>
#include <string>

namespace onvifsim {

class SimTokenCheck {
 public:
  // Nonces remembered for the replay check.
  static constexpr size_t kRememberedNonces = 4096;

  SimTokenCheck(std::string user, std::string password, int windowSeconds)
      : m_user(std::move(user)), m_password(std::move(password)), m_window(windowSeconds) {}

  // True when the envelope's Security header carries a valid token.
  bool check(const tinyxml2::XMLElement* envelope, std::time_t deviceNow);

  // "YYYY-MM-DDThh:mm:ss[.fff]Z" as seconds since 1970; -1 when malformed.
  static std::time_t parseUtc(const std::string& text);

 private:
  std::string m_user, m_password;
  int m_window;
  std::mutex m_mutex;
  std::set<std::string> m_seen;
  std::deque<std::string> m_order;
};

}  // namespace onvifsim
