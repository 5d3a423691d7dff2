#include "avifile/AviHeader.h"

#include <cstring>

#include "framehead/PrivateFrameHeader.h"

namespace avifile {

namespace {

// Values of the main and stream headers.
constexpr uint32_t kMaxBytesPerSecond = 50000;
constexpr uint32_t kFlagsHasIndexInterleavedTrustType = 0x910;
constexpr uint32_t kFlagHasIndex = 0x10;
constexpr uint32_t kSuggestedVideoBuffer = 1048576;
constexpr uint32_t kVideoScale = 1000;
constexpr uint32_t kNtscRate = 29970;
constexpr uint32_t kAudioScale = 2;
constexpr uint32_t kSuggestedAudioBuffer = 960;
constexpr uint16_t kPcmBits = 16;
constexpr uint16_t kPcmBlockAlign = kPcmBits / 8;  // one mono 16-bit sample

// Offsets of the parts of the block.
constexpr size_t kAudioListAt = 212;
constexpr size_t kJunkAt = 212;
constexpr size_t kJunkWithAudioAt = 312;
constexpr size_t kMoviListAt = 2036;

class BlockWriter {
 public:
  explicit BlockWriter(AviHeader::Block& b) : m_block(b) {}
  void at(size_t pos) { m_pos = pos; }
  void fourcc(const char* s) {
    std::memcpy(m_block.data() + m_pos, s, 4);
    m_pos += 4;
  }
  void u32(uint32_t v) {
    framehead::putLe32(m_block.data() + m_pos, v);
    m_pos += 4;
  }
  void u16(uint16_t v) {
    m_block[m_pos] = uint8_t(v);
    m_block[m_pos + 1] = uint8_t(v >> 8);
    m_pos += 2;
  }
  size_t pos() const { return m_pos; }

 private:
  AviHeader::Block& m_block;
  size_t m_pos = 0;
};

}  // namespace

uint32_t AviHeader::videoRate(uint32_t frameRate) {
  return frameRate == 30 ? kNtscRate : frameRate * kVideoScale;
}

AviHeader::Block AviHeader::build() const {
  Block b{};
  BlockWriter w(b);
  const uint32_t fps = frameRate == 0 ? 1 : frameRate;

  w.fourcc("RIFF");
  // The RIFF size counts everything after its own 8 bytes: the movie and,
  // when there is one, the index chunk (its 16 trailing zeros excepted).
  w.u32(indexed ? movieEnd + indexSize : movieEnd - 8);
  w.fourcc("AVI ");
  w.fourcc("LIST");
  w.u32(audio ? 292 : 192);
  w.fourcc("hdrl");

  w.fourcc("avih");
  w.u32(56);
  w.u32(1000000 / fps);
  w.u32(kMaxBytesPerSecond);
  w.u32(0);  // padding granularity
  w.u32(indexed ? kFlagsHasIndexInterleavedTrustType : kFlagsHasIndexInterleavedTrustType & ~kFlagHasIndex);
  w.u32(videoFrames);
  w.u32(0);  // initial frames
  w.u32(audio ? 2 : 1);
  w.u32(kSuggestedVideoBuffer);
  w.u32(width);
  w.u32(height);
  w.at(88);  // after four reserved words

  w.fourcc("LIST");
  w.u32(116);
  w.fourcc("strl");
  w.fourcc("strh");
  w.u32(56);
  const char* handler = h265 ? "HEVC" : "H264";
  w.fourcc("vids");
  w.fourcc(handler);
  w.u32(0);  // flags
  w.u16(0);  // priority
  w.u16(0);  // language
  w.u32(0);  // initial frames
  w.u32(kVideoScale);
  w.u32(videoRate(fps));
  w.u32(0);  // start
  w.u32(videoFrames);
  w.u32(kSuggestedVideoBuffer);
  w.u32(0xFFFFFFFFu);  // quality -1
  w.u32(0);            // sample size
  w.u16(0);
  w.u16(0);
  w.u16(uint16_t(width));
  w.u16(uint16_t(height));
  w.fourcc("strf");
  w.u32(40);
  w.u32(40);  // bitmap header size
  w.u32(width);
  w.u32(height);
  w.u16(1);   // planes
  w.u16(24);  // bits
  w.fourcc(handler);
  w.u32(width * height * 3);
  // Four zero words follow.

  if (audio) {
    w.at(kAudioListAt);
    w.fourcc("LIST");
    w.u32(92);
    w.fourcc("strl");
    w.fourcc("strh");
    w.u32(56);
    w.fourcc("auds");
    w.u32(1);  // handler
    w.u32(0);  // flags
    w.u16(0);  // priority
    w.u16(0);  // language
    w.u32(0);  // initial frames
    w.u32(kAudioScale);
    // Samples per second = rate / scale; 16,000 for the 8,000 Hz of G.711.
    w.u32(audioRate * kAudioScale);
    w.u32(0);  // start
    // In units of scale / rate, one sample each: the file's own samples.
    w.u32(audioSamples);
    w.u32(kSuggestedAudioBuffer);
    w.u32(0xFFFFFFFFu);     // quality -1
    w.u32(kPcmBlockAlign);  // sample size
    w.at(w.pos() + 8);      // empty frame rectangle
    w.fourcc("strf");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(1);  // mono
    w.u32(audioRate);
    // The chunks hold 16-bit samples whatever the source's bits were.
    w.u32(kPcmBlockAlign * audioRate);
    w.u16(kPcmBlockAlign);
    w.u16(kPcmBits);
  }

  const size_t junkAt = audio ? kJunkWithAudioAt : kJunkAt;
  w.at(junkAt);
  w.fourcc("JUNK");
  w.u32(uint32_t(kMoviListAt - junkAt - 8));
  w.at(kMoviListAt);
  w.fourcc("LIST");
  w.u32(movieEnd - (kMoviListAt + 8));
  w.fourcc("movi");
  return b;
}

}  // namespace avifile
