// Parses one HTTP/1.x response as its bytes arrive, within fixed bounds: the
// head (status line and headers) and the body each have a size limit, and a
// response that breaks the grammar or a bound is an error, never a guess.
// Bodies come delimited by Content-Length, chunked transfer coding or the end
// of the connection. Interim 1xx responses are skipped.
//
// One instance per response; not thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace camlex {

struct HttpResponse {
  int status = 0;
  std::string contentType;
  std::string body;
};

class HttpResponseParser {
 public:
  enum class State { NeedMore, Done, Error };

  // Head of at most 16 KiB (enough for any sane server's headers).
  static constexpr size_t kMaxHeadBytes = 16 * 1024;
  static constexpr int kMaxHeaders = 100;

  explicit HttpResponseParser(size_t maxBodyBytes) : m_maxBody(maxBodyBytes) {}

  // Feeds received bytes. Bytes after a complete response are ignored.
  State feed(std::string_view data);
  // The peer closed the connection: completes a body delimited by the end of
  // the connection, anything else unfinished is an error (truncated).
  State finishAtClose();

  State state() const { return m_state; }
  const HttpResponse& response() const { return m_response; }
  // What went wrong, for logs (never contains body text).
  const std::string& error() const { return m_error; }

 private:
  enum class Phase { Head, LengthBody, ChunkSize, ChunkData, ChunkDataEnd, Trailer, CloseBody, Finished };

  State fail(std::string why);
  bool parseHead(std::string_view head);
  State step();

  size_t m_maxBody;
  State m_state = State::NeedMore;
  Phase m_phase = Phase::Head;
  std::string m_pending;   // received bytes not consumed yet
  size_t m_remaining = 0;  // of the current length body or chunk
  size_t m_trailerBytes = 0;
  HttpResponse m_response;
  std::string m_error;
};

}  // namespace camlex
