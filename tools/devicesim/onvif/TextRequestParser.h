// Parses one text request of HTTP/1.x or RTSP/1.0 ("METHOD target VERSION",
// headers, an optional Content-Length body) as its bytes arrive, within fixed
// bounds. Used by the simulator's SOAP and RTSP servers.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace onvifsim {

struct TextRequest {
  std::string method;
  std::string target;
  std::string version;
  std::map<std::string, std::string> headers;  // names lower-case
  std::string body;

  std::string header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
  }
};

class TextRequestParser {
 public:
  enum class State { NeedMore, Done, Error };
  static constexpr size_t kMaxHeadBytes = 16 * 1024;

  explicit TextRequestParser(size_t maxBodyBytes) : m_maxBody(maxBodyBytes) {}

  // Appends bytes; Done once a whole request is there (take() hands it out
  // and keeps the bytes after it for the next request).
  State feed(std::string_view data);
  TextRequest take();
  // Bytes received that no request has consumed yet.
  std::string& pending() { return m_pending; }

 private:
  State parse();

  size_t m_maxBody;
  std::string m_pending;
  TextRequest m_request;
  bool m_haveHead = false;
  size_t m_bodyLength = 0;
  State m_state = State::NeedMore;
};

}  // namespace onvifsim
