/*
 * Collects bytes in one buffer and cuts requests from its front in two stages, first the head up
 * to the blank line, then as many body bytes as Content-Length names. Progress is kept between
 * calls, so a request may arrive split at any byte. After Done the parser holds still until take()
 * resets it; an error is final.
 */
#include "TextRequestParser.h"

#include <algorithm>
#include <cctype>

namespace onvifsim {

namespace {

std::string trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

TextRequestParser::State TextRequestParser::feed(std::string_view data) {
  if (m_state == State::Error) return m_state;
  m_pending.append(data);
  return parse();
}

TextRequestParser::State TextRequestParser::parse() {
  if (m_state == State::Done) return m_state;
  if (!m_haveHead) {
    const size_t end = m_pending.find("\r\n\r\n");
    if (end == std::string::npos) {
      // Bounds the buffer when the blank line never comes.
      if (m_pending.size() > kMaxHeadBytes) m_state = State::Error;
      return m_state;
    }
    if (end > kMaxHeadBytes) return m_state = State::Error;
    const std::string head = m_pending.substr(0, end);
    m_pending.erase(0, end + 4);
    m_request = TextRequest{};
    size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const size_t a = first.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the target is the 2 characters from 4.
    const size_t b = a == std::string::npos ? std::string::npos : first.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) return m_state = State::Error;
    m_request.method = first.substr(0, a);
    m_request.target = first.substr(a + 1, b - a - 1);
    m_request.version = first.substr(b + 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
      size_t end2 = head.find("\r\n", pos);
      if (end2 == std::string::npos) end2 = head.size();
      const std::string line = head.substr(pos, end2 - pos);
      pos = end2 + 2;
      const size_t colon = line.find(':');
      if (colon == std::string::npos) return m_state = State::Error;
      std::string name = trim(std::string_view(line).substr(0, colon));
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      // A repeated header keeps only its last value.
      m_request.headers[name] = trim(std::string_view(line).substr(colon + 1));
    }
    const std::string length = m_request.header("content-length");
    m_bodyLength = 0;
    if (!length.empty()) {
      // Nine digits at most keep std::stoul from overflowing, and the digit test rules out signs
      // and blanks.
      if (length.size() > 9 ||
          !std::all_of(length.begin(), length.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return m_state = State::Error;
      m_bodyLength = std::stoul(length);
      if (m_bodyLength > m_maxBody) return m_state = State::Error;
    }
    // Later calls skip the head, whose bytes have already left the buffer.
    m_haveHead = true;
  }
  if (m_pending.size() < m_bodyLength) return m_state;
  m_request.body = m_pending.substr(0, m_bodyLength);
  m_pending.erase(0, m_bodyLength);
  return m_state = State::Done;
}

// Call only after Done: earlier, a head already parsed would be lost while its body is still
// arriving.
TextRequest TextRequestParser::take() {
  TextRequest out = std::move(m_request);
  m_request = TextRequest{};
  m_haveHead = false;
  m_bodyLength = 0;
  m_state = State::NeedMore;
  // Bytes already buffered may hold the whole next request; feed() then returns Done even when
  // given no new bytes.
  parse();
  return out;
}

}  // namespace onvifsim
