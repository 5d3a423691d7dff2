/*
 * Reads requests from one client socket, answers them, and after PLAY streams stored frames over
 * the same socket. run() strips interleaved packets, feeds the rest to the parser and passes each
 * finished request to handle(), which replies through answer(). SETUP picks the loop that PLAY
 * then needs, and PLAY starts send() on a second thread. Both threads share m_stop: whichever ends
 * first sets it and the other follows. Replies and media meet in write(), whose mutex keeps their
 * bytes from mixing.
 */
#include "RtspSession.h"

#include <mbedtls/base64.h>

#include <chrono>
#include <random>

#include "RtpPacketizer.h"
#include "synthvideo/SyntheticVideo.h"
#include "vornet/Socket.h"

namespace onvifsim {

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMaxRequestBody = 64 * 1024;
// Reads wake up this often to notice a stop.
constexpr int kPollMs = 50;
// A client that does not take media for this long is dropped.
constexpr int kWriteTimeoutMs = 3000;
constexpr int kVideoClock = 90000;
// RTP uses the even channel and the odd one after it is announced for RTCP, so SETUP replies 0-1
// for video and 2-3 for audio.
constexpr uint8_t kVideoChannel = 0, kAudioChannel = 2;

// The first call has no output buffer and yields the size needed, which counts a closing null; the
// second encodes. Three bytes need 5 and write 4, and the resize drops the null.
std::string base64(const std::vector<uint8_t>& data) {
  size_t needed = 0;
  mbedtls_base64_encode(nullptr, 0, &needed, data.data(), data.size());
  std::string out(needed, '\0');
  size_t written = 0;
  mbedtls_base64_encode(reinterpret_cast<unsigned char*>(out.data()), out.size(), &written, data.data(),
                        data.size());
  out.resize(written);
  return out;
}

// Returns the path segment after the marker: /media/profile_main/trackID=0 gives profile_main.
// Without the marker the result is empty.
std::string tokenOf(const std::string& target) {
  const std::string marker = "/media/";
  const size_t pos = target.find(marker);
  if (pos == std::string::npos) return {};
  const size_t start = pos + marker.size();
  const size_t end = target.find_first_of("/?", start);
  return target.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

RtspSession::RtspSession(vornet::Socket socket, RtspMedia& media, const RtspDigest& digest)
    : m_socket(std::move(socket)), m_media(media), m_digest(digest) {
  std::random_device random;
  // The result lies between 10000000 and 99999999. With eight digits in each id, none is the
  // beginning of a longer one, which matters because PLAY compares by prefix.
  m_sessionId = std::to_string(random() % 90000000 + 10000000);
}

RtspSession::~RtspSession() { stop(); }

void RtspSession::start() {
  m_thread = std::thread([this] { run(); });
}

void RtspSession::stop() {
  {
    // Setting the flag under the wait mutex keeps the sender from missing the wake-up between
    // testing m_stop and going to sleep.
    std::lock_guard lock(m_waitMutex);
    m_stop = true;
  }
  m_wake.notify_all();
  // run() joins the sender before it returns, so this one join covers both threads. It must not
  // happen on the session's own thread, and it can last as long as a blocked write.
  if (m_thread.joinable()) m_thread.join();
}

bool RtspSession::write(const std::string& bytes) {
  std::lock_guard lock(m_writeMutex);
  return m_socket.sendAll(bytes.data(), bytes.size(), vornet::deadlineIn(kWriteTimeoutMs)) ==
         vornet::Socket::IoResult::Ok;
}

void RtspSession::answer(const TextRequest& request, int status, const std::string& reason,
                         const std::string& headers, const std::string& body) {
  std::string out = "RTSP/1.0 " + std::to_string(status) + " " + reason + "\r\n";
  out += "CSeq: " + request.header("cseq") + "\r\n";
  out += "Server: Norvsim\r\n";
  // The caller passes complete lines, each ending in CRLF, because the blank line that closes the
  // header block follows directly.
  out += headers;
  if (!body.empty()) out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  out += "\r\n" + body;
  write(out);
}

std::string RtspSession::describe(const std::string& token) const {
  const EncodedLoop& loop = *m_media.loops.at(token);
  const bool hevc = loop.profile.codec == framehead::VideoCodec::H265;
  std::string sdp = "v=0\r\no=- " + m_sessionId + " 1 IN IP4 " + m_media.address +
                    "\r\ns=Norvsim stream\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\na=control:*\r\na=range:npt=0-\r\n";
  sdp += "m=video 0 RTP/AVP 96\r\n";
  if (hevc) {
    sdp += "a=rtpmap:96 H265/90000\r\na=fmtp:96 ";
    const char* names[] = {"sprop-vps", "sprop-sps", "sprop-pps"};
    // Names are given by position, so the loop must hold its sets in the order VPS, SPS, PPS.
    for (size_t i = 0; i < loop.parameterSets.size() && i < 3; ++i)
      sdp += std::string(i ? ";" : "") + names[i] + "=" + base64(loop.parameterSets[i]);
    sdp += "\r\n";
  } else {
    sdp += "a=rtpmap:96 H264/90000\r\na=fmtp:96 packetization-mode=1";
    if (!loop.parameterSets.empty() && loop.parameterSets[0].size() >= 4) {
      // Bytes 1 to 3 of the SPS follow its NAL header and hold profile, constraint flags and
      // level: 67 42 c0 1e gives 42c01e.
      char level[8];
      std::snprintf(level, sizeof(level), "%02x%02x%02x", loop.parameterSets[0][1], loop.parameterSets[0][2],
                    loop.parameterSets[0][3]);
      sdp += std::string(";profile-level-id=") + level + ";sprop-parameter-sets=";
      // Appended, not joined with operator+: GCC 12 warns (-Wrestrict, wrongly)
      // about the inlined copy of a literal put before a string.
      for (size_t i = 0; i < loop.parameterSets.size(); ++i) {
        if (i) sdp += ',';
        sdp += base64(loop.parameterSets[i]);
      }
    }
    sdp += "\r\n";
  }
  sdp += "a=framerate:" + std::to_string(loop.profile.fps) + "\r\na=control:trackID=0\r\n";
  if (m_media.audio) sdp += "m=audio 0 RTP/AVP 8\r\na=rtpmap:8 PCMA/8000\r\na=control:trackID=1\r\n";
  return sdp;
}

void RtspSession::handle(const TextRequest& request) {
  const std::string& method = request.method;
  if (method == "OPTIONS") {
    answer(request, 200, "OK", "Public: OPTIONS, DESCRIBE, SETUP, PLAY, GET_PARAMETER, TEARDOWN\r\n");
    return;
  }
  if (method == "GET_PARAMETER" || method == "SET_PARAMETER") {
    answer(request, 200, "OK", "Session: " + m_sessionId + "\r\n");
    return;
  }
  if (method == "TEARDOWN") {
    answer(request, 200, "OK", "Session: " + m_sessionId + "\r\n");
    m_stop = true;
    return;
  }
  if (method != "DESCRIBE" && method != "SETUP" && method != "PLAY") {
    answer(request, 405, "Method Not Allowed", "");
    return;
  }
  if (!m_digest.check(method, request.header("authorization"))) {
    // A first request without credentials is the normal start of a digest exchange, so it gets the
    // challenge but is not counted as refused.
    if (!request.header("authorization").empty()) ++m_media.refusedLogins;
    answer(request, 401, "Unauthorized", "WWW-Authenticate: " + m_digest.challenge() + "\r\n");
    return;
  }
  const std::string token = tokenOf(request.target);
  if (method == "DESCRIBE") {
    if (!m_media.loops.count(token)) {
      answer(request, 404, "Not Found", "");
      return;
    }
    const std::string base =
        "rtsp://" + m_media.address + ":" + std::to_string(m_media.port) + "/media/" + token + "/";
    answer(request, 200, "OK", "Content-Base: " + base + "\r\nContent-Type: application/sdp\r\n",
           describe(token));
    return;
  }
  if (method == "SETUP") {
    if (!m_media.loops.count(token)) {
      answer(request, 404, "Not Found", "");
      return;
    }
    const std::string transport = request.header("transport");
    if (transport.find("RTP/AVP/TCP") == std::string::npos) {
      answer(request, 461, "Unsupported Transport", "");
      return;
    }
    const bool audio = request.target.find("trackID=1") != std::string::npos;
    if (audio && !m_media.audio) {
      answer(request, 404, "Not Found", "");
      return;
    }
    // The shared pointer keeps the loop alive for the sender. Until it is set, PLAY is answered
    // 454.
    m_loop = m_media.loops.at(token);
    if (audio) m_audioSetUp = true;
    const int channel = audio ? kAudioChannel : kVideoChannel;
    answer(request, 200, "OK",
           "Transport: RTP/AVP/TCP;unicast;interleaved=" + std::to_string(channel) + "-" +
               std::to_string(channel + 1) + "\r\nSession: " + m_sessionId + ";timeout=60\r\n");
    return;
  }
  // PLAY
  if (!m_loop || request.header("session").rfind(m_sessionId, 0) != 0) {
    answer(request, 454, "Session Not Found", "");
    return;
  }
  // The reply is written before the sender starts, so the client sees it ahead of the first media
  // packet.
  answer(request, 200, "OK", "Session: " + m_sessionId + "\r\nRange: npt=0.000-\r\n");
  // A repeated PLAY is answered too, but finds the sender joinable and starts no second one.
  if (!m_sender.joinable()) m_sender = std::thread([this] { send(); });
}

void RtspSession::send() {
  ++m_media.playing;
  const EncodedLoop& loop = *m_loop;
  const int fps = loop.profile.fps > 0 ? loop.profile.fps : 25;
  RtpPacketizer video(RtpPacketizer::kVideoPayloadType, kVideoChannel, 0x4E56534D);
  RtpPacketizer audio(RtpPacketizer::kAlawPayloadType, kAudioChannel, 0x4E564155);
  const std::vector<uint8_t>& tone = audioLoop();
  const size_t samplesPerFrame = static_cast<size_t>(synthvideo::kAudioSampleRate / fps);
  size_t audioPos = 0;
  uint32_t audioClock = 0;
  std::string out;
  const auto start = Clock::now();
  for (uint64_t i = 0; !m_stop.load(); ++i) {
    {
      std::unique_lock lock(m_waitMutex);
      // Due times count from the start, not from the previous frame, so delays do not add up and a
      // late sender catches up without waiting. At 25 fps frame 50 is due after 2 s.
      const auto due = start + std::chrono::microseconds(i * 1000000 / static_cast<uint64_t>(fps));
      if (m_wake.wait_until(lock, due, [this] { return m_stop.load(); })) break;
    }
    // The frame number still advances while frozen, so pictures resume at their real-time position
    // and timestamp.
    if (m_media.frozen.load()) continue;
    out.clear();
    const synthvideo::Frame& frame = loop.frames[i % loop.frames.size()];
    // Each frame moves the timestamp on by 90000 / fps, which is 3600 at 25 fps; the cast wraps it
    // at 32 bits, as RTP timestamps do.
    video.packVideo(loop.profile.codec, frame.payload.data(), frame.payload.size(),
                    static_cast<uint32_t>(i * kVideoClock / static_cast<uint64_t>(fps)), out);
    if (m_audioSetUp && !tone.empty()) {
      std::vector<uint8_t> chunk(samplesPerFrame);
      for (size_t k = 0; k < samplesPerFrame; ++k) chunk[k] = tone[(audioPos + k) % tone.size()];
      audio.packAudio(chunk.data(), chunk.size(), audioClock, out);
      audioPos = (audioPos + samplesPerFrame) % tone.size();
      audioClock += static_cast<uint32_t>(samplesPerFrame);
    }
    if (!write(out)) break;
    ++m_media.sentVideoFrames;
  }
  --m_media.playing;
  m_stop = true;
}

void RtspSession::run() {
  TextRequestParser parser(kMaxRequestBody);
  char buffer[16 * 1024];
  while (!m_stop.load()) {
    size_t received = 0;
    const auto rc = m_socket.receiveSome(buffer, sizeof(buffer), received, vornet::deadlineIn(kPollMs));
    if (rc == vornet::Socket::IoResult::Timeout) continue;
    if (rc != vornet::Socket::IoResult::Ok) break;
    std::string& pending = parser.pending();
    pending.append(buffer, received);
    // One read can bring several requests and packets or just a part of one, so this loop works
    // through pending until more bytes are needed.
    for (;;) {
      if (!pending.empty() && pending[0] == '$') {
        // An interleaved packet from the client (RTCP receiver reports).
        if (pending.size() < 4) break;
        // The header is '$', a channel byte and a big-endian length. 24 01 00 1c means 28 bytes of
        // content, so 32 are erased.
        const size_t length = static_cast<uint8_t>(pending[2]) << 8 | static_cast<uint8_t>(pending[3]);
        if (pending.size() < 4 + length) break;
        pending.erase(0, 4 + length);
        continue;
      }
      const auto state = parser.feed({});
      if (state == TextRequestParser::State::Error) {
        m_stop = true;
        break;
      }
      if (state != TextRequestParser::State::Done) break;
      handle(parser.take());
      if (m_stop.load()) break;
    }
  }
  {
    // A closed connection leaves the loop with m_stop still unset, so it is set here, locked as in
    // stop(), to end the sender.
    std::lock_guard lock(m_waitMutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_sender.joinable()) m_sender.join();
  m_socket.shutdown();
  // Set last, after the sender has ended and the socket is shut down, so finished() is not true
  // while the session is still working.
  m_finished = true;
}

}  // namespace onvifsim
