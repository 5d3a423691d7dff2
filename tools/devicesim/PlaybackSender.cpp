/*
 * Answers one playback or download request and streams the recording it names. run() resolves the
 * request to a begin and end time, sends the reply, then repeats the main stream's encoded loop
 * until the time range is filled; a picture record goes to sendPicture() instead. The reply has to
 * precede the media because it carries the stream id. Controls are read between frames on the same
 * thread, and handleControl() changes run()'s position, pause and speed through references, so
 * those need no lock.
 */
#include "PlaybackSender.h"

#include <atomic>
#include <thread>

#include "DeviceSimLog.h"
#include "RecordCatalogue.h"
#include "ServedDownload.h"
#include "SimDevice.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"

namespace devicesim {

using vornet::Clock;
using vornet::WireConnection;
namespace wire = vornet::wire;

namespace {
// Limit for each send, counted from its own start, and for the final wait for the client.
constexpr int kSendMs = 3000;
// A picture goes out in pieces of this size, each followed by its position.
constexpr size_t kPictureChunkBytes = 16 * 1024;
// Length of one waiting round while a picture is stalled; it bounds how late a stop or the end of
// the stall is noticed.
constexpr int kStallSliceMs = 50;
// Speed levels double or halve the rate; this bounds them.
constexpr int kMaxSpeedShift = 4;
// A playback runs this far ahead of real time, as recorders do, so the
// client's player holds a buffer (single frames and speed changes draw on it)
// and its back-pressure, not this pacing, sets the pace once it is full.
constexpr auto kPlaybackLead = std::chrono::seconds(2);
// Shared by the senders of all connections; the atomic increment keeps two of them from drawing
// the same id.
std::atomic<uint32_t> g_nextPlaybackId{0x10000};

// Converts to local time. std::tm counts years from 1900 and months from 0, so tm_year 125 and
// tm_mon 0 become 2025 and 1.
framehead::FrameTime frameTime(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  return framehead::FrameTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

// The time of a condition member: an array of date and time fields.
std::time_t fieldsTime(const kelmbase::JsonReader& a) {
  int32_t f[6] = {};
  for (size_t i = 0; i < 6; ++i) f[i] = a.intAt(i, 0);
  return RecordCatalogue::toTime(f);
}
}  // namespace

PlaybackSender::PlaybackSender(SimDevice& device, SimConnection& connection)
    : m_device(device), m_connection(connection) {}

void PlaybackSender::handleControl(const Json::Value& op, int64_t& frame, size_t& loopIndex, int fps,
                                   int64_t total, bool& paused, int& speedShift) {
  const kelmbase::JsonReader r(op);
  const std::string name = r.getString(wire::kOp);
  const int value = r.getInt("value", 0);
  // One check covers both reads above. A malformed control is neither recorded nor applied.
  if (!r.ok()) {
    qCWarning(lcDeviceSim) << "device" << m_device.number()
                           << "ignores a malformed playback control:" << r.error().c_str();
    return;
  }
  Json::Value received;
  received[wire::kOp] = name;
  received["value"] = value;
  m_device.received().append("playbackControls", received);
  // Fast and slow set the level outright and don't add to the previous one: fast 2 means four
  // times the rate, slow 2 a quarter, and 0 or less normal speed. Levels above 4 count as 4. An
  // unknown name changes nothing, though it has been recorded above.
  if (name == wire::kOpPause)
    paused = true;
  else if (name == wire::kOpResume)
    paused = false;
  else if (name == wire::kOpSeek) {
    if (value >= 0) {
      // Seconds become a frame number: 90 at 25 fps is frame 2250. Seeking past the end gives
      // total, which ends run()'s loop.
      frame = std::min<int64_t>(int64_t(value) * fps, total);
      loopIndex = 0;  // pictures restart at a key frame, so the client can decode at once
    }
    // Everything sent after this mark follows the seek: the client drops what came before.
    Json::Value mark;
    // A negative value moves nothing but still gets its mark.
    mark[wire::kEvent] = wire::kEventSeeked;
    m_connection.wire().send(vornet::WireKind::Event, 0, vornet::toJson(mark), nullptr, 0,
                             vornet::deadlineIn(kSendMs));
  } else if (name == wire::kOpFast)
    speedShift = value <= 0 ? 0 : std::min(value, kMaxSpeedShift);
  else if (name == wire::kOpSlow)
    speedShift = value <= 0 ? 0 : -std::min(value, kMaxSpeedShift);
}

// ret brings in any failure run() has found, so that a refused picture is answered here too. A
// record for which no JPEG can be had turns into "not supported".
void PlaybackSender::sendPicture(uint32_t sequence, const RecordFile& picture, int ret) {
  const std::string jpeg = ret == KESTO_OK ? m_device.pictures().jpegOf(picture) : std::string();
  if (ret == KESTO_OK && jpeg.empty()) ret = KESTO_ERR_NOT_SUPPORTED;
  Json::Value reply;
  reply[wire::kRet] = ret;
  const uint32_t streamId = g_nextPlaybackId++;
  if (ret == KESTO_OK) {
    reply["streamId"] = streamId;
    reply["seconds"] = Json::Int64(picture.end - picture.begin);
  }
  if (m_connection.wire().send(vornet::WireKind::Reply, sequence, vornet::toJson(reply), nullptr, 0,
                               vornet::deadlineIn(kSendMs)) != WireConnection::Result::Ok ||
      ret != KESTO_OK)
    return;
  // Whole kilobytes, at least 1 so that a tiny picture doesn't report a total of zero.
  const int64_t totalKb = std::max<int64_t>(1, int64_t(jpeg.size() / 1024));
  auto position = [&](int64_t current) {
    Json::Value e;
    e[wire::kEvent] = wire::kEventPosition;
    e["total"] = Json::Int64(totalKb);
    e["current"] = Json::Int64(current);
    return m_connection.wire().send(vornet::WireKind::Event, 0, vornet::toJson(e), nullptr, 0,
                                    vornet::deadlineIn(kSendMs)) == WireConnection::Result::Ok;
  };
  ServedDownload served(picture.name, picture.channel, picture.begin, picture.end);
  const auto* bytes = reinterpret_cast<const uint8_t*>(jpeg.data());
  // The offset moves only after a piece is sent, so stalled rounds skip nothing. A 40000-byte
  // picture goes out as 16384, 16384 and 7232 bytes, with positions 16, 32 and 39.
  for (size_t at = 0; at < jpeg.size();) {
    if (m_connection.stopping()) return;
    // A stalled device holds its downloads, pictures as well.
    if (m_device.behaviour().stallDownloads || m_device.behaviour().silent) {
      // The receive serves as the pause between rounds: a timeout or a message, which is dropped,
      // continues the stall, while any other result ends the transfer.
      vornet::WireMessage ignored;
      const auto r = m_connection.wire().receive(ignored, vornet::deadlineIn(kStallSliceMs));
      if (r != WireConnection::Result::Ok && r != WireConnection::Result::Timeout) return;
      continue;
    }
    const size_t n = std::min(kPictureChunkBytes, jpeg.size() - at);
    if (m_connection.wire().sendMedia(streamId, nullptr, 0, bytes + at, n, vornet::deadlineIn(kSendMs)) !=
        WireConnection::Result::Ok)
      return;
    served.add(nullptr, 0, bytes + at, n);
    at += n;
    if (!position(int64_t(at / 1024))) return;
  }
  // The download counts as finished only once the end mark has been sent.
  if (!m_connection.stopping() && position(-1)) served.finished(m_device.received());
  vornet::WireMessage ignored;
  m_connection.wire().receive(ignored, vornet::deadlineIn(kSendMs));
}

void PlaybackSender::run(uint32_t sequence, const Json::Value& request) {
  m_connection.setKind(SimConnection::Kind::Media);
  const kelmbase::JsonReader r(request);
  const bool download = r.getString(wire::kOp) == wire::kOpDownload;
  const std::string token = r.getString("token");
  int channel = r.getInt("channel", 0);
  const bool byFile = r.has("file");
  const std::string file = r.getString("file");
  const std::time_t askedBegin = fieldsTime(r.array("begin"));
  const std::time_t askedEnd = fieldsTime(r.array("end"));
  const RecordCatalogue& catalogue = m_device.catalogue();
  std::time_t begin = 0, end = 0;
  std::string fileName;
  RecordFile picture;
  int ret = m_device.sessionAlive(token) ? KESTO_OK : KESTO_ERR_INVALID_HANDLE;
  // Checked after all fields have been read, and it outranks a dead session. From here on each
  // check runs only while ret is still KESTO_OK, so the first failure is the one reported.
  if (!r.ok()) {
    qCWarning(lcDeviceSim) << "device" << m_device.number()
                           << "refuses a malformed playback request:" << r.error().c_str();
    ret = KESTO_ERR_PROTOCOL;
  }
  // Ends with its session, like a live stream (stream -1: not a live picture).
  m_connection.setIdentity(token, channel, -1);
  if (ret == KESTO_OK && byFile) {
    RecordFile f;
    if (catalogue.findByName(file, f)) {
      begin = f.begin;
      end = f.end;
      channel = f.channel;
      // A picture is fetched whole, never played.
      if (f.picture && !download) ret = KESTO_ERR_NOT_SUPPORTED;
      if (f.picture) picture = f;
    } else {
      ret = KESTO_ERR_PARAM;
    }
  } else if (ret == KESTO_OK) {
    // The range is cut to what the catalogue covers: asking for 09:00 to 12:00 when recordings
    // start at 10:00 plays from 10:00. If nothing is left, or the channel has no record in it, the
    // request is refused.
    begin = std::max(askedBegin, catalogue.first());
    end = std::min(askedEnd, catalogue.last());
    if (end <= begin || catalogue.search(channel, 0, begin, end, 1).empty()) ret = KESTO_ERR_PARAM;
    char name[32];
    std::snprintf(name, sizeof(name), "ch%02d_%lld.h264", channel, static_cast<long long>(begin));
    fileName = name;
  }
  // Tests the record and not ret, so a picture wrongly asked for as playback also gets its refusal
  // from sendPicture(). An injected failure is taken only when the request would have succeeded,
  // so a refused one doesn't use it up.
  if (picture.picture) {
    if (ret == KESTO_OK)
      if (int injected = m_device.takeInjectedFailure(wire::kOpDownload)) ret = injected;
    sendPicture(sequence, picture, ret);
    return;
  }
  // The recording's pictures are the main stream's loop, whatever the channel.
  auto encoded = m_device.media().find(m_device.profile().main);
  if (ret == KESTO_OK && (!encoded || encoded->frames.empty())) ret = KESTO_ERR_NOT_SUPPORTED;
  if (ret == KESTO_OK)
    if (int injected = m_device.takeInjectedFailure(download ? wire::kOpDownload : wire::kOpPlayback))
      ret = injected;
  const int fps = m_device.profile().main.fps;
  // Ten minutes at 25 fps are 600 * 25 = 15000 frames. Speed changes alter the pacing, not this
  // count.
  const int64_t total = int64_t(end - begin) * fps;
  Json::Value reply;
  reply[wire::kRet] = ret;
  const uint32_t playbackId = g_nextPlaybackId++;
  if (ret == KESTO_OK) {
    reply["streamId"] = playbackId;
    reply["seconds"] = Json::Int64(end - begin);
    if (!fileName.empty()) reply["fileName"] = fileName;
  }
  if (m_connection.wire().send(vornet::WireKind::Reply, sequence, vornet::toJson(reply), nullptr, 0,
                               vornet::deadlineIn(kSendMs)) != WireConnection::Result::Ok ||
      ret != KESTO_OK)
    return;

  // Reaching this line means ret is KESTO_OK, so encoded is not null and has frames; the divisions
  // by frames.size() below rely on that.
  const auto& frames = encoded->frames;
  const StreamSetup& setup = m_device.profile().main;
  const uint32_t streamId = playbackId;
  int64_t frame = 0, sentBytes = 0;
  size_t loopIndex = 0;
  bool paused = false;
  int speedShift = 0;
  // The moment the next frame is due in real time; it moves on by one interval per frame sent.
  auto next = Clock::now();
  uint8_t head[framehead::kKeyHeaderSize];
  // Size estimate of the whole recording, for download progress.
  int64_t loopBytes = 0;
  for (const auto& f : frames) loopBytes += int64_t(f.payload.size());
  // Average frame size times frame count: a loop of 100 frames and 1024000 bytes with a total of
  // 15000 gives 150000 KB. Multiplying first avoids rounding the average.
  int64_t totalKb = std::max<int64_t>(1, loopBytes * total / int64_t(frames.size()) / 1024);
  auto position = [&](int64_t current) {
    Json::Value e;
    e[wire::kEvent] = wire::kEventPosition;
    // Downloads report kilobytes, playback reports seconds.
    e["total"] = Json::Int64(download ? totalKb : total / fps);
    e["current"] = Json::Int64(current);
    return m_connection.wire().send(vornet::WireKind::Event, 0, vornet::toJson(e), nullptr, 0,
                                    vornet::deadlineIn(kSendMs)) == WireConnection::Result::Ok;
  };
  ServedDownload served(byFile ? file : std::string(), channel, begin, end);
  while (!m_connection.stopping() && frame < total) {
    // Control requests from the client arrive between frames.
    const bool held =
        paused || m_device.behaviour().silent || (download && m_device.behaviour().stallDownloads);
    // The wait for controls is also the pacing. A download only polls, and playback waits until
    // two seconds before the frame is due, so at 25 fps about the first 50 frames leave without
    // delay.
    auto wake = held ? next : (download ? vornet::deadlineIn(0) : next - kPlaybackLead);
    if (m_connection.wire().socket().waitReadable(wake) == vornet::Socket::IoResult::Ok) {
      vornet::WireMessage m;
      if (m_connection.wire().receive(m, vornet::deadlineIn(kSendMs)) != WireConnection::Result::Ok) return;
      // One read may bring several controls: every one already read is taken
      // now, since the socket will not wake the loop for them again.
      do {
        Json::Value op;
        if (kelmbase::parseJsonObject(m.json, op))
          handleControl(op, frame, loopIndex, fps, total, paused, speedShift);
      } while (m_connection.wire().receive(m, vornet::deadlineIn(0)) == WireConnection::Result::Ok);
      // Starts the round again so that a pause, seek or new speed applies before another frame
      // goes out.
      continue;
    }
    if (m_connection.stopping()) return;
    if (held) {
      // Keeps the due time level with the clock while held, so the time spent paused isn't made up
      // afterwards.
      next = Clock::now() + std::chrono::milliseconds(1000 / fps);
      continue;
    }
    const synthvideo::Frame& f = frames[loopIndex];
    loopIndex = (loopIndex + 1) % frames.size();
    // Only key frames carry a time, in whole seconds from begin: frame 2250 at 25 fps is stamped
    // begin plus 90 s. It follows the frame number and not the loop index, so it keeps rising when
    // the loop repeats.
    size_t headSize =
        f.key
            ? framehead::writeKeyFrameHeader(
                  head, setup.codec, unsigned(fps), unsigned(setup.width), unsigned(setup.height),
                  framehead::packFrameTime(frameTime(begin + frame / fps)), uint32_t(f.payload.size()))
            : framehead::writeShortHeader(head, framehead::FrameKind::DeltaFrame, uint32_t(f.payload.size()));
    if (m_connection.wire().sendMedia(streamId, head, headSize, f.payload.data(), f.payload.size(),
                                      vornet::deadlineIn(kSendMs)) != WireConnection::Result::Ok)
      return;
    if (download) served.add(head, headSize, f.payload.data(), f.payload.size());
    sentBytes += int64_t(headSize + f.payload.size());
    ++frame;
    // Once per second of recording, not of real time, so fast playback reports more often.
    if (frame % fps == 0 && !position(download ? sentBytes / 1024 : frame / fps)) return;
    auto interval = std::chrono::microseconds(1000000 / fps);
    // At 25 fps the interval is 40 ms; a shift of 2 makes it 10 ms and a shift of -1 makes it 80
    // ms.
    next += speedShift >= 0 ? interval / (1 << speedShift) : interval * (1 << -speedShift);
    // After falling more than a second behind, the schedule restarts from now instead of making up
    // all the lost time.
    if (Clock::now() - next > std::chrono::seconds(1)) next = Clock::now();
  }
  // Only a download is recorded, and only after its end mark was sent; a stop in between leaves no
  // entry.
  if (!m_connection.stopping() && position(-1) && download) served.finished(m_device.received());
  // Wait briefly for the client to close, so the end event is not lost in a reset.
  vornet::WireMessage ignored;
  m_connection.wire().receive(ignored, vornet::deadlineIn(kSendMs));
}

}  // namespace devicesim
