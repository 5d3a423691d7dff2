/*
 * Parses an HTTP/1.x response piece by piece, however the bytes are split between calls. feed
 * appends to m_pending and step consumes from its front, moving from phase to phase until data
 * runs out or the response is done or refused. parseHead chooses the phase that reads the body: by
 * chunks, by length or up to the close. Since a body of the last kind has no end mark, the caller
 * must report the close through finishAtClose. Done and Error are final.
 */
#include "HttpResponseParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace camlex {

namespace {

constexpr std::string_view kCrlf = "\r\n";
// A chunk-size line: up to 8 hex digits plus extensions; anything longer is abuse.
constexpr size_t kMaxChunkLine = 256;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool containsNoCase(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  for (size_t i = 0; i + needle.size() <= haystack.size(); ++i)
    if (equalsNoCase(haystack.substr(i, needle.size()), needle)) return true;
  return false;
}

bool parseDecimal(std::string_view text, size_t& out) {
  // Twelve digits at most; signs, blanks and an empty text are refused, and from_chars reports a
  // value that does not fit size_t.
  if (text.empty() || text.size() > 12) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

HttpResponseParser::State HttpResponseParser::fail(std::string why) {
  // Later feed calls return at once, so the first reason is the one that stays.
  m_error = std::move(why);
  m_state = State::Error;
  m_pending.clear();
  return m_state;
}

HttpResponseParser::State HttpResponseParser::feed(std::string_view data) {
  if (m_state != State::NeedMore) return m_state;
  m_pending.append(data);
  return step();
}

HttpResponseParser::State HttpResponseParser::finishAtClose() {
  if (m_state != State::NeedMore) return m_state;
  // Only a body without announced length may end this way. In every other phase the close came too
  // early.
  if (m_phase == Phase::CloseBody) {
    m_phase = Phase::Finished;
    m_state = State::Done;
    return m_state;
  }
  return fail("connection closed before the response was complete");
}

bool HttpResponseParser::parseHead(std::string_view head) {
  size_t lineEnd = head.find(kCrlf);
  std::string_view statusLine = head.substr(0, lineEnd);
  // "HTTP/1.x NNN reason"
  if (statusLine.size() < 12 || statusLine.substr(0, 7) != "HTTP/1." || statusLine[8] != ' ') {
    fail("malformed status line");
    return false;
  }
  size_t status = 0;
  if (!parseDecimal(statusLine.substr(9, 3), status) || status < 100 || status > 599 ||
      (statusLine.size() > 12 && statusLine[12] != ' ')) {
    fail("malformed status code");
    return false;
  }
  // Starts afresh for each head, so nothing of an interim response is left in the final one.
  m_response = HttpResponse{};
  m_response.status = static_cast<int>(status);

  bool haveLength = false, chunked = false;
  size_t length = 0;
  int headers = 0;
  size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
  while (pos < head.size()) {
    size_t end = head.find(kCrlf, pos);
    if (end == std::string_view::npos) end = head.size();
    std::string_view line = head.substr(pos, end - pos);
    pos = end + 2;
    if (line.empty()) continue;
    if (++headers > kMaxHeaders) {
      fail("too many headers");
      return false;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      fail("malformed header line");
      return false;
    }
    const std::string_view name = trim(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    if (equalsNoCase(name, "Content-Length")) {
      size_t v = 0;
      // A repeated header is accepted when it says the same: 10 and 10 pass, 10 and 12 leave the
      // end of the body unclear and fail.
      if (!parseDecimal(value, v) || (haveLength && v != length)) {
        fail("malformed Content-Length");
        return false;
      }
      haveLength = true;
      length = v;
    } else if (equalsNoCase(name, "Transfer-Encoding")) {
      if (containsNoCase(value, "chunked")) chunked = true;
    } else if (equalsNoCase(name, "Content-Type")) {
      m_response.contentType = std::string(value.substr(0, 256));
    }
  }

  // These statuses have no body, whatever the length headers say. Without this test, a 304 with a
  // Content-Length would wait for bytes that do not come.
  const bool noBody = status < 200 || status == 204 || status == 304;
  if (noBody) {
    // The order of the branches matters: chunked coding takes precedence over a Content-Length
    // sent with it.
    m_phase = Phase::Finished;
  } else if (chunked) {
    m_phase = Phase::ChunkSize;
  } else if (haveLength) {
    // Tested before the reserve below, so an announced size over the limit allocates nothing.
    if (length > m_maxBody) {
      fail("announced body larger than the limit");
      return false;
    }
    m_remaining = length;
    m_response.body.reserve(length);
    m_phase = length == 0 ? Phase::Finished : Phase::LengthBody;
  } else {
    m_phase = Phase::CloseBody;
  }
  return true;
}

HttpResponseParser::State HttpResponseParser::step() {
  // Loops because one piece of data may complete several phases; a return happens when input is
  // short, on failure or at the end.
  for (;;) {
    switch (m_phase) {
      case Phase::Head: {
        const size_t end = m_pending.find("\r\n\r\n");
        if (end == std::string::npos) {
          if (m_pending.size() > kMaxHeadBytes) return fail("response head too large");
          return m_state;
        }
        if (end + 4 > kMaxHeadBytes) return fail("response head too large");
        // A copy, since the erase would invalidate a view into m_pending. It keeps the line break
        // of the last header and drops the empty line.
        const std::string head = m_pending.substr(0, end + 2);
        m_pending.erase(0, end + 4);
        // parseHead has already called fail, so m_state is Error here.
        if (!parseHead(head)) return m_state;
        // An interim response (100 Continue) is followed by the real one.
        if (m_response.status < 200) m_phase = Phase::Head;
        break;
      }
      case Phase::LengthBody: {
        // Takes no more than the body still lacks; surplus bytes stay in m_pending.
        const size_t n = std::min(m_remaining, m_pending.size());
        m_response.body.append(m_pending, 0, n);
        m_pending.erase(0, n);
        m_remaining -= n;
        if (m_remaining > 0) return m_state;
        m_phase = Phase::Finished;
        break;
      }
      case Phase::ChunkSize: {
        const size_t end = m_pending.find(kCrlf);
        if (end == std::string::npos) {
          if (m_pending.size() > kMaxChunkLine) return fail("malformed chunk size");
          return m_state;
        }
        std::string_view line(m_pending.data(), end);
        // "1A;name=x" is cut to "1A", a chunk of 26 bytes. Without a semicolon the whole line is
        // kept.
        line = trim(line.substr(0, line.find(';')));
        size_t size = 0;
        // Eight hex digits reach at most FFFFFFFF, which fits a 32-bit size_t too.
        if (line.empty() || line.size() > 8) return fail("malformed chunk size");
        auto [ptr, ec] = std::from_chars(line.data(), line.data() + line.size(), size, 16);
        if (ec != std::errc() || ptr != line.data() + line.size()) return fail("malformed chunk size");
        // Only now, because line points into m_pending.
        m_pending.erase(0, end + 2);
        if (size == 0) {
          m_phase = Phase::Trailer;
        } else {
          // Written as a subtraction so that no sum can overflow; the body never exceeds
          // m_maxBody, so the difference does not wrap. With a limit of 100 and 90 bytes read, a
          // chunk of 11 is refused.
          if (size > m_maxBody - m_response.body.size()) return fail("chunked body larger than the limit");
          m_remaining = size;
          m_phase = Phase::ChunkData;
        }
        break;
      }
      case Phase::ChunkData: {
        const size_t n = std::min(m_remaining, m_pending.size());
        m_response.body.append(m_pending, 0, n);
        m_pending.erase(0, n);
        m_remaining -= n;
        if (m_remaining > 0) return m_state;
        m_phase = Phase::ChunkDataEnd;
        break;
      }
      case Phase::ChunkDataEnd:
        // The two bytes may arrive in separate pieces.
        if (m_pending.size() < 2) return m_state;
        if (m_pending.compare(0, 2, kCrlf) != 0) return fail("malformed chunk end");
        m_pending.erase(0, 2);
        m_phase = Phase::ChunkSize;
        break;
      case Phase::Trailer: {
        const size_t end = m_pending.find(kCrlf);
        if (end == std::string::npos) {
          if (m_trailerBytes + m_pending.size() > kMaxHeadBytes) return fail("trailer too large");
          return m_state;
        }
        // Counted over all trailer lines, since each is erased once read. Their contents are
        // dropped.
        m_trailerBytes += end + 2;
        if (m_trailerBytes > kMaxHeadBytes) return fail("trailer too large");
        m_pending.erase(0, end + 2);
        // An empty line ends the trailer, and with it the response.
        if (end == 0) m_phase = Phase::Finished;
        break;
      }
      case Phase::CloseBody:
        if (m_pending.size() > m_maxBody - m_response.body.size()) return fail("body larger than the limit");
        m_response.body.append(m_pending);
        m_pending.clear();
        // The state stays NeedMore until finishAtClose is called.
        return m_state;
      case Phase::Finished:
        // Bytes after the response are discarded.
        m_pending.clear();
        m_state = State::Done;
        return m_state;
    }
  }
}

}  // namespace camlex
