#include "CamlexLog.h"

Q_LOGGING_CATEGORY(lcCamlex, "kelm.camlex")

namespace camlex {

std::string maskUrlCredentials(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return std::string(url);
  const size_t authorityStart = scheme + 3;
  // The authority ends at the first '/', '?' or '#'; user information is what
  // comes before its last '@' (a password may itself contain '@').
  size_t authorityEnd = url.find_first_of("/?#", authorityStart);
  if (authorityEnd == std::string_view::npos) authorityEnd = url.size();
  const std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
  const size_t at = authority.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, authorityStart));
  out += "***";
  out += url.substr(authorityStart + at);
  return out;
}

}  // namespace camlex
