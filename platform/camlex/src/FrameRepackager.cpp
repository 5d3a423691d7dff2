#include "FrameRepackager.h"

#include <algorithm>
#include <ctime>

#include "framehead/PrivateFrameHeader.h"

namespace camlex {

namespace {

// NAL unit types (H.264: 5 bits; H.265: 6 bits after the forbidden bit).
constexpr int kH264Idr = 5;
constexpr int kH264Sps = 7;
constexpr int kHevcIrapFirst = 16;
constexpr int kHevcIrapLast = 23;
constexpr int kHevcSps = 33;
// Units that carry a picture: H.264 slices 1-5, H.265 types 0-31.
constexpr int kH264LastSlice = 5;
constexpr int kHevcLastPicture = 31;
// What picture-less packets may hold back for the next picture at most.
constexpr size_t kMaxHeldBytes = 64 * 1024;
// Without any other hint a stream is taken to run at the common camera rate.
constexpr int kDefaultFrameRate = 25;
// The longest interval taken for the distance between two frames (a camera
// at one frame in ten seconds); a longer gap tells nothing of the rate.
constexpr int64_t kMaxFrameIntervalSeconds = 10;

// Calls fn(type) for each NAL unit of an Annex-B buffer.
template <typename F>
void forEachNal(const uint8_t* data, size_t size, bool hevc, F&& fn) {
  for (size_t i = 0; i + 3 < size; ++i) {
    if (data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 1) continue;
    const uint8_t header = data[i + 3];
    fn(hevc ? (header >> 1) & 0x3F : header & 0x1F);
    i += 2;
  }
}

bool isAnnexB(const std::vector<uint8_t>& d) {
  return (d.size() > 3 && d[0] == 0 && d[1] == 0 && d[2] == 1) ||
         (d.size() > 4 && d[0] == 0 && d[1] == 0 && d[2] == 0 && d[3] == 1);
}

uint32_t packedNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  framehead::FrameTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return framehead::packFrameTime(t);
}

}  // namespace

void FrameRepackager::reset(const AVFormatContext* context, int videoIndex, int audioIndex,
                            const StreamHints& hints) {
  m_videoIndex = videoIndex;
  m_audioIndex = audioIndex;
  m_hints = hints;
  m_seenKey = false;
  m_held.clear();
  m_sequence = 0;
  m_lastPts = AV_NOPTS_VALUE;
  m_ptsStep = 0;
  m_width = hints.width;
  m_height = hints.height;
  const AVStream* video = context->streams[videoIndex];
  m_codec = video->codecpar->codec_id;
  m_videoTimeBase =
      video->time_base.num > 0 && video->time_base.den > 0 ? video->time_base : AVRational{1, 90000};
  m_maxPtsStep =
      std::max<int64_t>(1, av_rescale_q(kMaxFrameIntervalSeconds, AVRational{1, 1}, m_videoTimeBase));
  m_parameterSets.assign(video->codecpar->extradata,
                         video->codecpar->extradata + video->codecpar->extradata_size);
  if (!isAnnexB(m_parameterSets)) m_parameterSets.clear();
  m_audioAlaw = audioIndex >= 0 && context->streams[audioIndex]->codecpar->codec_id == AV_CODEC_ID_PCM_ALAW;

  m_parser.reset(av_parser_init(m_codec));
  const AVCodec* decoder = avcodec_find_decoder(m_codec);
  m_parserCodec.reset(decoder ? avcodec_alloc_context3(decoder) : nullptr);
  if (m_parser) m_parser->flags |= PARSER_FLAG_COMPLETE_FRAMES;
}

bool FrameRepackager::repackage(const AVPacket& packet, std::vector<uint8_t>& out, CamlexFrameInfo& info) {
  if (packet.size <= 0 || !packet.data) return false;
  if (packet.stream_index == m_videoIndex) return repackageVideo(packet, out, info);
  // Audio waits for the first key frame too, so a stream always starts with one.
  if (packet.stream_index == m_audioIndex && m_audioAlaw && m_seenKey)
    return repackageAudio(packet, out, info);
  return false;
}

bool FrameRepackager::hasParameterSets(const uint8_t* data, size_t size) const {
  bool found = false;
  const bool hevc = m_codec == AV_CODEC_ID_HEVC;
  forEachNal(data, size, hevc, [&](int type) { found = found || type == (hevc ? kHevcSps : kH264Sps); });
  return found;
}

bool FrameRepackager::isKeyFrame(const AVPacket& packet) const {
  if (packet.flags & AV_PKT_FLAG_KEY) return true;
  bool key = false;
  const bool hevc = m_codec == AV_CODEC_ID_HEVC;
  forEachNal(packet.data, size_t(packet.size), hevc, [&](int type) {
    key = key || (hevc ? (type >= kHevcIrapFirst && type <= kHevcIrapLast) : type == kH264Idr);
  });
  return key;
}

void FrameRepackager::readPictureSize(const uint8_t* data, size_t size) {
  if (!m_parser || !m_parserCodec) return;
  uint8_t* frame = nullptr;
  int frameSize = 0;
  m_parserInput.assign(data, size);
  av_parser_parse2(m_parser.get(), m_parserCodec.get(), &frame, &frameSize, m_parserInput.data(),
                   static_cast<int>(m_parserInput.size()), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
  if (m_parser->width > 0 && m_parser->height > 0) {
    m_width = m_parser->width;
    m_height = m_parser->height;
  }
}

void FrameRepackager::noteTimestamp(int64_t pts) {
  if (pts == AV_NOPTS_VALUE) return;
  if (m_lastPts != AV_NOPTS_VALUE && pts > m_lastPts) {
    // Computed unsigned: the sender's times may lie anywhere in the range.
    const uint64_t step = uint64_t(pts) - uint64_t(m_lastPts);
    // A longer gap is a restart of the sender's clock, not a frame interval.
    if (step <= uint64_t(m_maxPtsStep)) {
      // A running mean over a few frames rides out jitter of the sender.
      m_ptsStep = m_ptsStep == 0 ? int64_t(step) : (m_ptsStep * 3 + int64_t(step)) / 4;
    }
  }
  m_lastPts = pts;
}

int FrameRepackager::frameRate() const {
  int rate = 0;
  if (m_ptsStep > 0)
    rate = static_cast<int>((m_videoTimeBase.den + (m_ptsStep * m_videoTimeBase.num) / 2) /
                            (m_ptsStep * m_videoTimeBase.num));
  if (rate <= 0) rate = m_hints.frameRate;
  if (rate <= 0) rate = kDefaultFrameRate;
  return std::clamp(rate, 1, static_cast<int>(framehead::kMaxFrameRate));
}

bool FrameRepackager::repackageVideo(const AVPacket& packet, std::vector<uint8_t>& out,
                                     CamlexFrameInfo& info) {
  // A packet without a picture (an access unit delimiter, SEI or parameter
  // sets sent on their own) is no frame: a decoder handed one finds nothing
  // to show. Its units go in front of the next picture instead.
  const bool hevc = m_codec == AV_CODEC_ID_HEVC;
  bool picture = false;
  forEachNal(packet.data, size_t(packet.size), hevc, [&](int type) {
    picture = picture || (hevc ? type <= kHevcLastPicture : type >= 1 && type <= kH264LastSlice);
  });
  if (!picture) {
    if (m_held.size() + size_t(packet.size) <= kMaxHeldBytes)
      m_held.insert(m_held.end(), packet.data, packet.data + packet.size);
    return false;
  }
  std::vector<uint8_t> joined;
  const uint8_t* data = packet.data;
  size_t payload = static_cast<size_t>(packet.size);
  if (!m_held.empty()) {
    joined.swap(m_held);
    joined.insert(joined.end(), packet.data, packet.data + packet.size);
    data = joined.data();
    payload = joined.size();
  }
  const bool key = isKeyFrame(packet);
  if (!key && !m_seenKey) return false;
  noteTimestamp(packet.pts);
  info = CamlexFrameInfo{};
  info.infoKind = 0;
  info.timestampMs =
      packet.pts == AV_NOPTS_VALUE ? 0 : av_rescale_q(packet.pts, m_videoTimeBase, AVRational{1, 1000});
  info.sequence = m_sequence++;
  const framehead::VideoCodec codec =
      m_codec == AV_CODEC_ID_HEVC ? framehead::VideoCodec::H265 : framehead::VideoCodec::H264;
  info.codec = static_cast<int32_t>(codec);

  if (!key) {
    out.resize(framehead::kShortHeaderSize + payload);
    framehead::writeShortHeader(out.data(), framehead::FrameKind::DeltaFrame, static_cast<uint32_t>(payload));
    std::copy(data, data + payload, out.begin() + framehead::kShortHeaderSize);
    info.frameKind = static_cast<int32_t>(framehead::FrameKind::DeltaFrame);
    info.width = m_width;
    info.height = m_height;
    info.frameRate = frameRate();
    return true;
  }

  m_seenKey = true;
  // A key frame without its parameter sets gets those of the session description.
  const bool prepend = !m_parameterSets.empty() && !hasParameterSets(data, payload);
  const size_t extra = prepend ? m_parameterSets.size() : 0;
  const size_t length = extra + payload;
  out.resize(framehead::kKeyHeaderSize + length);
  uint8_t* body = out.data() + framehead::kKeyHeaderSize;
  if (prepend) std::copy(m_parameterSets.begin(), m_parameterSets.end(), body);
  std::copy(data, data + payload, body + extra);
  readPictureSize(body, length);
  info.frameKind = static_cast<int32_t>(framehead::FrameKind::KeyFrame);
  info.width = m_width;
  info.height = m_height;
  info.frameRate = frameRate();
  info.packedTime = packedNow();
  framehead::writeKeyFrameHeader(
      out.data(), codec, static_cast<unsigned>(info.frameRate), static_cast<unsigned>(std::max(m_width, 0)),
      static_cast<unsigned>(std::max(m_height, 0)), info.packedTime, static_cast<uint32_t>(length));
  return true;
}

bool FrameRepackager::repackageAudio(const AVPacket& packet, std::vector<uint8_t>& out,
                                     CamlexFrameInfo& info) {
  const size_t payload = static_cast<size_t>(packet.size);
  // One frame per block: a longer packet (never sent by cameras) is dropped.
  if (payload > framehead::kMaxAudioLength) return false;
  out.resize(framehead::kShortHeaderSize + payload);
  framehead::writeAudioHeader(out.data(), static_cast<uint32_t>(payload));
  std::copy(packet.data, packet.data + payload, out.begin() + framehead::kShortHeaderSize);
  info = CamlexFrameInfo{};
  info.frameKind = static_cast<int32_t>(framehead::FrameKind::Audio);
  info.codec = framehead::kAudioCodecAlaw;
  info.sequence = m_sequence++;
  return true;
}

}  // namespace camlex
