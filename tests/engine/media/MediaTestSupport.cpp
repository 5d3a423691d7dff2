/*
 * Makes the streams that the media tests feed and measures the files they get back. A private
 * stream is built once per codec and cut into frames for feeding; a recording is then compared
 * byte by byte, decoded through libavformat, or played by the player, and the last two give
 * picture counts to hold against the stream's format.
 */
#include "MediaTestSupport.h"

#include <QFile>
#include <atomic>
#include <map>
#include <memory>

extern "C" {
#include <libavformat/avformat.h>
}

#include "AnnexBDecoder.h"
#include "SmallStream.h"
#include "WaitFor.h"
#include "plivex/PlivexApi.h"

namespace mediatest {

// Created on the first call and never deleted, so it outlives every test and is not torn down
// among other statics at exit.
QApplication& app() {
  // QApplication keeps a reference to argc and uses argv for its whole life, so both must be
  // static.
  static int argc = 1;
  static char name[] = "engine_media_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

synthvideo::StreamFormat streamSpec(framehead::VideoCodec codec) {
  return kelmtest::smallStreamProfile(codec, "MEDIA");
}

framehead::FrameTime startTime() { return {2026, 12, 17, 8, 0, 0}; }

// A map does not move its elements, so a returned reference stays valid when another codec's
// stream is added later.
const std::vector<uint8_t>& privateStream(framehead::VideoCodec codec) {
  static std::map<framehead::VideoCodec, std::vector<uint8_t>> cache;
  auto it = cache.find(codec);
  if (it == cache.end())
    it = cache.emplace(codec, synthvideo::makePrivateStream(streamSpec(codec), true, startTime())).first;
  return it->second;
}

// Walks from header to header: a 24-byte header with 1000 payload bytes at offset 0 puts the next
// frame at 1024. It ends at the first header that does not parse and keeps the frames found so
// far.
std::vector<std::vector<uint8_t>> framesOf(const std::vector<uint8_t>& stream) {
  std::vector<std::vector<uint8_t>> frames;
  for (size_t at = 0; at + framehead::kShortHeaderSize <= stream.size();) {
    framehead::FrameHeader h;
    if (!framehead::parseHeader(stream.data() + at, stream.size() - at, h)) break;
    const size_t size = h.headerSize + h.payloadLength;
    frames.emplace_back(stream.begin() + long(at), stream.begin() + long(at + size));
    at += size;
  }
  return frames;
}

// A file that cannot be opened gives the same empty result as an empty file.
std::vector<uint8_t> readFile(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

ReadBack readWithLibavformat(const std::string& path) {
  ReadBack r;
  AVFormatContext* fmt = nullptr;
  // On failure libavformat frees the context itself, so the owner is set up only after this
  // succeeds.
  if (avformat_open_input(&fmt, path.c_str(), nullptr, nullptr) < 0) return r;
  std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> owner(
      fmt, [](AVFormatContext* c) { avformat_close_input(&c); });
  if (avformat_find_stream_info(fmt, nullptr) < 0) return r;
  const int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video < 0) return r;
  // Set only once a video stream is found, so a file with nothing but audio counts as not opened.
  r.opened = true;
  r.videoCodec = fmt->streams[video]->codecpar->codec_id;
  kelmtest::AnnexBDecoder decoder(AVCodecID(r.videoCodec));
  AVPacket* pkt = av_packet_alloc();
  while (av_read_frame(fmt, pkt) >= 0) {
    if (pkt->stream_index == video) {
      ++r.videoPackets;
      decoder.feed(pkt->data, size_t(pkt->size));
    }
    av_packet_unref(pkt);
  }
  av_packet_free(&pkt);
  // The decoder may still hold delayed pictures; they must come out before the count is read.
  decoder.flush();
  r.pictures = decoder.pictures();
  r.width = decoder.width();
  r.height = decoder.height();
  return r;
}

int playFile(int port, const std::string& path) {
  // -1 keeps a file that would not open apart from one that played no picture.
  if (!PLIVEX_OpenFile(port, path.c_str())) return -1;
  // The player's callback writes to this local, so the callback is removed before the function
  // returns.
  std::atomic<int> ends{0};
  PLIVEX_SetFileEndCallBack(
      port, [](int32_t, void* u) { ++*static_cast<std::atomic<int>*>(u); }, &ends);
  PLIVEX_Play(port, nullptr);
  // If the wait runs out, the count so far is returned, and the caller's comparison fails.
  kelmtest::waitFor([&] { return ends.load() > 0; });
  PLIVEX_FrameStats stats{};
  // Read while the file is still open, before stopping and closing the port.
  PLIVEX_GetFrameStats(port, &stats);
  PLIVEX_SetFileEndCallBack(port, nullptr, nullptr);
  PLIVEX_Stop(port);
  PLIVEX_CloseFile(port);
  return int(stats.decoded);
}

}  // namespace mediatest
