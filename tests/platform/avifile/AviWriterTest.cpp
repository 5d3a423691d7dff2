// The AVI writer's bytes: head, chunks, index and side file, built here from
// the layout tables independently of the writer's own code.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "SmallStream.h"
#include "avifile/AviWriter.h"
#include "platform/strymo/PrivateStreamBuilder.h"
#include "synthvideo/SyntheticVideo.h"

using namespace streamtest;
using avifile::AviWriter;
using framehead::FrameKind;
using framehead::VideoCodec;

namespace {

// What writeFrame is told next to the bytes of a frame. The 16 and 8000 of the audio entry come
// back in the expected head as bits per sample and sample rate. The last entry is used both for
// extra data and for a frame of no known kind, so those two differ only in the bytes passed.
const AviWriter::FrameInfo kKey{1, 0, 0, 0};
const AviWriter::FrameInfo kDelta{1, 1, 0, 0};
const AviWriter::FrameInfo kAudio{2, 1, 16, 8000};
const AviWriter::FrameInfo kOther{3, 1, 0, 0};

// A file that can't be opened reads as empty, so tests check the size before they look at offsets.
Bytes readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Little-endian writes at absolute offsets of an expected image.
struct Image {
  // Grows on demand: a write past the end extends the image first, and the bytes skipped over are
  // zero.
  Bytes b;
  void put32(size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    framehead::putLe32(b.data() + at, v);
  }
  void put16(size_t at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
  }
  // Copies exactly four characters and no terminator, so the text must have at least four; "AVI "
  // needs its trailing space for that.
  void text(size_t at, const char* s) {
    if (b.size() < at + 4) b.resize(at + 4);
    std::memcpy(b.data() + at, s, 4);
  }
  // Appends at the current end, not at an offset, so fixed fields have to be written before it.
  void add(const Bytes& more) { append(b, more); }
};

// movieEnd is the file offset just past the movie data, its pad byte included. indexSize counts
// the index entries without the 8-byte idx1 header. audioSamples comes last with a default so that
// video-only tests can leave it out.
struct HeadValues {
  uint32_t fps, width, height, frames;
  bool audio;
  uint32_t movieEnd, indexSize;
  uint32_t audioSamples = 0;  // the audio stream's length
};

// The 2,048-byte head exactly as the layout table gives it.
Bytes expectedHead(const HeadValues& v) {
  Image m;
  m.b.assign(2048, 0);
  m.text(0, "RIFF");
  // A RIFF size leaves out its own first 8 bytes, and the idx1 header adds 8, so the two cancel:
  // (movieEnd + 8 + indexSize) - 8. The 16 zero bytes at the end of the file are not counted.
  m.put32(4, v.movieEnd + v.indexSize);
  m.text(8, "AVI ");
  m.text(12, "LIST");
  // The list holds its 4-byte name, avih with 8 + 56 bytes and the video stream list with 8 + 116,
  // which makes 192. The audio stream list adds 8 + 92, which makes 292.
  m.put32(16, v.audio ? 292 : 192);
  m.text(20, "hdrl");
  m.text(24, "avih");
  m.put32(28, 56);
  // Microseconds per picture in whole numbers: 25 fps gives 40000, 30 fps gives 33333.
  m.put32(32, 1000000 / v.fps);
  m.put32(36, 50000);
  m.put32(40, 0);
  // Bit 0x10 in here announces an index; a file closed without one must have it cleared.
  m.put32(44, 0x910);
  m.put32(48, v.frames);
  m.put32(52, 0);
  m.put32(56, v.audio ? 2 : 1);
  m.put32(60, 1048576);
  m.put32(64, v.width);
  m.put32(68, v.height);
  m.text(88, "LIST");
  // 4 bytes of name, strh with 8 + 56 and strf with 8 + 40. The list therefore ends at 96 + 116 =
  // 212, where the audio list or the filler begins.
  m.put32(92, 116);
  m.text(96, "strl");
  m.text(100, "strh");
  m.put32(104, 56);
  m.text(108, "vids");
  m.text(112, "H264");
  m.put32(128, 1000);
  // The rate is divided by the scale of 1000 above. 25 fps becomes 25000 / 1000, while 30 fps is
  // written as 29.97, although the picture duration at offset 32 still comes from the plain 30.
  m.put32(132, v.fps == 30 ? 29970 : v.fps * 1000);
  m.put32(140, v.frames);
  m.put32(144, 1048576);
  m.put32(148, 0xFFFFFFFF);
  m.put32(152, 0);
  m.put16(160, uint16_t(v.width));
  m.put16(162, uint16_t(v.height));
  m.text(164, "strf");
  // The first 40 is the chunk's size, the second the size field that opens the bitmap header
  // inside it.
  m.put32(168, 40);
  m.put32(172, 40);
  m.put32(176, v.width);
  m.put32(180, v.height);
  m.put16(184, 1);
  m.put16(186, 24);
  m.text(188, "H264");
  // Size of one uncompressed 24-bit picture: 704 x 576 x 3 = 1216512.
  m.put32(192, v.width * v.height * 3);
  // The filler starts where the stream lists end: 212 with video alone, 312 once the audio list of
  // 8 + 92 bytes stands in front of it.
  size_t junk = 212;
  if (v.audio) {
    m.text(212, "LIST");
    m.put32(216, 92);
    m.text(220, "strl");
    m.text(224, "strh");
    m.put32(228, 56);
    m.text(232, "auds");
    m.put32(236, 1);
    m.put32(252, 2);
    // 16000 over the scale of 2 gives 8000 units a second, so the stream length below is in
    // samples, not bytes.
    m.put32(256, 16000);
    m.put32(264, v.audioSamples);
    m.put32(268, 960);
    m.put32(272, 0xFFFFFFFF);
    m.put32(276, 2);
    m.text(288, "strf");
    m.put32(292, 16);
    m.put16(296, 1);
    m.put16(298, 1);
    m.put32(300, 8000);
    m.put32(304, 16000);  // 16-bit mono: two bytes per sample
    m.put16(308, 2);
    m.put16(310, 16);
    junk = 312;
  }
  m.text(junk, "JUNK");
  // The filler always ends at 2036, which keeps the movie list at a fixed place: 212 + 8 + 1816
  // and 312 + 8 + 1716 both give 2036.
  m.put32(junk + 4, v.audio ? 1716 : 1816);
  m.text(2036, "LIST");
  // The list's size counts from the word "movi" at 2044, so an empty movie ending at 2048 would
  // give 4.
  m.put32(2040, v.movieEnd - 2044);
  m.text(2044, "movi");
  return m.b;
}

// No pad byte follows data of odd size, so the next chunk may start at an odd offset.
Bytes chunk(const char* id, const Bytes& data) {
  Image m;
  m.text(0, id);
  m.put32(4, uint32_t(data.size()));
  m.add(data);
  return m.b;
}

// A 16-byte index entry. The offset counts from the word "movi" at 2044, so the first chunk, at
// 2048, has offset 4. Flag 16 marks a key frame.
Bytes entry(const char* id, uint32_t flags, uint32_t offset, uint32_t size) {
  Image m;
  m.text(0, id);
  m.put32(4, flags);
  m.put32(8, offset);
  m.put32(12, size);
  return m.b;
}

// Two bytes come out for each A-law byte. The expansion is the writer's own, so tests using this
// check where and how much sound is stored; the values themselves are checked in AlawExpansion
// below.
Bytes pcmOf(const Bytes& alaw) {
  Bytes pcm(alaw.size() * 2);
  AviWriter::expandAlaw(alaw.data(), alaw.size(), pcm.data());
  return pcm;
}

// Each test gets a fresh folder, removed with the fixture. The fixed time makes key frames come
// out with the same bytes on every run, which the byte-exact comparisons need.
class AviWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  std::string path(const char* name = "rec.avi") const { return m_dir.filePath(name).toStdString(); }
  int write(AviWriter& w, const Bytes& f, const AviWriter::FrameInfo& info) {
    return w.writeFrame(f.data(), f.size(), info);
  }
  QTemporaryDir m_dir;
  const uint32_t m_time = framehead::packFrameTime({2026, 12, 16, 21, 30, 15});
};

TEST_F(AviWriterTest, VideoOnlyFileIsByteExact) {
  const Bytes keyPayload = fillerPayload(1000, 1);
  const Bytes deltaPayload = fillerPayload(301, 2);  // odd: no pad after it
  const Bytes lastPayload = fillerPayload(44, 3);
  const Bytes key = keyFrame(VideoCodec::H264, 25, 704, 576, m_time, keyPayload);
  const Bytes delta = shortFrame(FrameKind::DeltaFrame, deltaPayload);
  const Bytes last = shortFrame(FrameKind::DeltaFrame, lastPayload);

  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  // Opening already reserves the room of the head, so the first chunk lands at 2048; the real
  // values can only be filled in at the close.
  EXPECT_EQ(std::filesystem::file_size(path()), 2048u);
  ASSERT_EQ(write(*w, key, kKey), 0);
  ASSERT_EQ(write(*w, delta, kDelta), 0);
  ASSERT_EQ(write(*w, last, kDelta), 0);
  EXPECT_EQ(w->videoFramesWritten(), 3u);
  ASSERT_EQ(w->close(), 0);
  EXPECT_EQ(w->close(), -1);

  // A key frame's chunk is not its bare payload: four fixed bytes and bytes 8 to 11 of the frame's
  // own header go in front, so 1000 payload bytes give 1008 bytes of data. Delta frames lose their
  // header entirely.
  Bytes keyData{0x00, 0x00, 0x00, 0xFD};
  append(keyData, Bytes(key.begin() + 8, key.begin() + 12));
  append(keyData, keyPayload);
  Bytes movie;
  append(movie, chunk("00dc", keyData));
  append(movie, chunk("00dc", deltaPayload));
  append(movie, chunk("00dc", lastPayload));
  // Each offset steps over the 8-byte chunk header and the data before it: 4, then 4 + 8 + 1008 =
  // 1020, then 1020 + 8 + 301 = 1329.
  const uint32_t o1 = 4, o2 = o1 + 8 + uint32_t(keyData.size()), o3 = o2 + 8 + uint32_t(deltaPayload.size());
  Bytes index;
  append(index, entry("00dc", 16, o1, uint32_t(keyData.size())));
  append(index, entry("00dc", 0, o2, uint32_t(deltaPayload.size())));
  append(index, entry("00dc", 0, o3, uint32_t(lastPayload.size())));
  uint32_t movieEnd = 2048 + uint32_t(movie.size());
  // Makes sure the chosen payload sizes really lead to the padded case: 2048 + 1016 + 309 + 52 =
  // 3425.
  ASSERT_EQ(movieEnd % 2, 1u);
  movie.push_back('0');  // odd movie data gets one "0" before idx1
  ++movieEnd;

  Bytes want = expectedHead({25, 704, 576, 3, false, movieEnd, uint32_t(index.size())});
  append(want, movie);
  append(want, chunk("idx1", index));
  // Sixteen zero bytes close the file after the index and belong to no size field.
  append(want, Bytes(16, 0));
  EXPECT_EQ(readFile(path()), want);
  EXPECT_FALSE(std::filesystem::exists(path() + ".idx"));
}

TEST_F(AviWriterTest, AudioAndExtraDataFileIsByteExact) {
  const Bytes keyPayload = fillerPayload(500, 4);
  const Bytes alaw = fillerPayload(320, 5);
  const Bytes extra = shortFrame(FrameKind::Extra, fillerPayload(40, 6));
  const Bytes deltaPayload = fillerPayload(200, 7);
  const Bytes otherFrame = fillerPayload(60, 8);  // a frame of no known kind: whole, as video

  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  // Refused before the first key frame, but the audio values are taken.
  EXPECT_EQ(write(*w, audioFrame(alaw), kAudio), -1);
  // A delta frame can't be decoded without a key frame before it, so it is refused too, and
  // neither refusal may leave bytes in the file.
  EXPECT_EQ(write(*w, shortFrame(FrameKind::DeltaFrame, deltaPayload), kDelta), -1);
  EXPECT_EQ(std::filesystem::file_size(path()), 2048u);
  EXPECT_EQ(w->videoFramesWritten(), 0u);
  ASSERT_EQ(write(*w, keyFrame(VideoCodec::H264, 30, 1920, 1080, m_time, keyPayload), kKey), 0);
  ASSERT_EQ(write(*w, audioFrame(alaw), kAudio), 0);
  ASSERT_EQ(write(*w, extra, kOther), 0);
  ASSERT_EQ(write(*w, shortFrame(FrameKind::DeltaFrame, deltaPayload), kDelta), 0);
  ASSERT_EQ(write(*w, otherFrame, kOther), 0);
  // The file gets three "00dc" chunks but the count is two: the frame passed as kOther is stored
  // as video without being counted, and the head's frame total follows the count.
  EXPECT_EQ(w->videoFramesWritten(), 2u);
  ASSERT_EQ(w->close(), 0);

  const Bytes key = keyFrame(VideoCodec::H264, 30, 1920, 1080, m_time, keyPayload);
  Bytes keyData{0x00, 0x00, 0x00, 0xFD};
  append(keyData, Bytes(key.begin() + 8, key.begin() + 12));
  append(keyData, keyPayload);
  // The extra frame is kept whole with its own header, while the delta frame behind it contributes
  // its payload only. The sound written in between is not affected.
  Bytes deltaData = extra;  // held extra data goes in front of the next non-key chunk
  append(deltaData, deltaPayload);
  const std::vector<std::pair<const char*, Bytes>> chunks = {
      {"00dc", keyData}, {"01wb", pcmOf(alaw)}, {"00dc", deltaData}, {"00dc", otherFrame}};
  Bytes movie, index;
  uint32_t offset = 4;
  for (const auto& [id, data] : chunks) {
    append(movie, chunk(id, data));
    // Comparing the contents is enough to find the key chunk, since no other chunk here has the
    // same bytes.
    append(index, entry(id, data == keyData ? 16 : 0, offset, uint32_t(data.size())));
    offset += 8 + uint32_t(data.size());
  }
  const uint32_t movieEnd = 2048 + uint32_t(movie.size());
  // Every chunk has an even size here, so this file covers the case without a pad byte.
  ASSERT_EQ(movieEnd % 2, 0u);
  Bytes want =
      expectedHead({30, 1920, 1080, 2, true, movieEnd, uint32_t(index.size()), uint32_t(alaw.size())});
  append(want, movie);
  append(want, chunk("idx1", index));
  append(want, Bytes(16, 0));
  EXPECT_EQ(readFile(path()), want);
}

// 100 bytes are held, and 30 more don't fit. The writer then drops the old and the new data
// instead of keeping a part, so the next delta chunk must hold its payload alone.
TEST_F(AviWriterTest, ExtraDataThatWouldOverflowEmptiesThePendingBuffer) {
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  ASSERT_EQ(write(*w, keyFrame(VideoCodec::H264, 25, 352, 288, m_time, fillerPayload(100, 1)), kKey), 0);
  EXPECT_EQ(write(*w, shortFrame(FrameKind::Extra, fillerPayload(92, 2)), kOther), 0);  // 100 bytes
  EXPECT_EQ(write(*w, shortFrame(FrameKind::Extra, fillerPayload(22, 3)), kOther), 0);  // 30: both dropped
  const Bytes deltaPayload = fillerPayload(50, 4);
  ASSERT_EQ(write(*w, shortFrame(FrameKind::DeltaFrame, deltaPayload), kDelta), 0);
  ASSERT_EQ(w->close(), 0);
  Bytes file = readFile(path());
  // Head, chunk header, the 8 bytes put before a key payload, and the payload: the delta chunk
  // starts at 2164.
  const size_t deltaAt = 2048 + 8 + 8 + 100;
  ASSERT_GT(file.size(), deltaAt + 8 + deltaPayload.size());
  EXPECT_EQ(Bytes(file.begin() + long(deltaAt), file.begin() + long(deltaAt + 8 + deltaPayload.size())),
            chunk("00dc", deltaPayload));
}

TEST_F(AviWriterTest, RefusesFramesItCannotTake) {
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  // A key frame that is only its header has no picture to store.
  const Bytes tiny = keyFrame(VideoCodec::H264, 25, 352, 288, m_time, Bytes{});  // 16 bytes
  EXPECT_EQ(write(*w, tiny, kKey), -1);
  EXPECT_EQ(w->writeFrame(nullptr, 100, kKey), -1);
  // Without a key frame the close leaves the zero head and fails.
  EXPECT_EQ(w->close(), -1);
  // The head is written at the close from the values of a key frame; without one the reserved
  // zeros stay as they are.
  EXPECT_EQ(readFile(path()), Bytes(2048, 0));
  EXPECT_EQ(write(*w, keyFrame(VideoCodec::H264, 25, 352, 288, m_time, fillerPayload(10, 1)), kKey), -1);
  // Missing folders are not created: the open gives an empty pointer.
  EXPECT_FALSE(AviWriter::open(path("missing/folder/x.avi")));
}

// The picture duration is a division by the frame rate, so a rate of 0 has to be replaced by the
// default before the head is made.
TEST_F(AviWriterTest, KeyFrameWithoutFrameRateStillGivesAPlayableHead) {
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  ASSERT_EQ(write(*w, keyFrame(VideoCodec::H264, 0, 640, 480, m_time, fillerPayload(30, 1)), kKey), 0);
  ASSERT_EQ(w->close(), 0);
  Bytes file = readFile(path());
  ASSERT_GE(file.size(), 2048u);
  EXPECT_EQ(framehead::getLe32(file.data() + 32), 1000000u / AviWriter::kDefaultFrameRate);
  // Holds for a default other than 30, as 30 would be written as 29970.
  EXPECT_EQ(framehead::getLe32(file.data() + 132), AviWriter::kDefaultFrameRate * 1000);
}

TEST_F(AviWriterTest, H265StreamIsLabelledHevc) {
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  ASSERT_EQ(write(*w, keyFrame(VideoCodec::H265, 25, 640, 480, m_time, fillerPayload(30, 1)), kKey), 0);
  ASSERT_EQ(w->close(), 0);
  Bytes file = readFile(path());
  // The codec name stands twice, in the stream header and in the bitmap header, and both have to
  // agree.
  EXPECT_EQ(std::string(file.begin() + 112, file.begin() + 116), "HEVC");
  EXPECT_EQ(std::string(file.begin() + 188, file.begin() + 192), "HEVC");
}

TEST_F(AviWriterTest, LongAlawFrameIsExpandedWhole) {
  Bytes alaw(5000);
  // 7 is odd, so the bytes run through all 256 A-law codes before they repeat.
  for (size_t i = 0; i < alaw.size(); ++i) alaw[i] = uint8_t(i * 7);
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  ASSERT_EQ(write(*w, keyFrame(VideoCodec::H264, 25, 352, 288, m_time, fillerPayload(20, 1)), kKey), 0);
  ASSERT_EQ(write(*w, audioFrame(alaw), kAudio), 0);
  ASSERT_EQ(w->close(), 0);
  Bytes file = readFile(path());
  const size_t audioAt = 2048 + 8 + 8 + 20;
  // 5000 A-law bytes make 10000 bytes of PCM, and they must arrive in a single chunk.
  ASSERT_GT(file.size(), audioAt + 8 + 10000);
  EXPECT_EQ(Bytes(file.begin() + long(audioAt), file.begin() + long(audioAt + 8 + 10000)),
            chunk("01wb", pcmOf(alaw)));
}

TEST_F(AviWriterTest, IndexMovesToTheSideFileEvery30000Chunks) {
  const std::string side = path() + ".idx";
  {
    std::ofstream stale(side, std::ios::binary);
    stale << "entries of an interrupted recording";
  }
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  // Opening removes a side file left by an earlier recording; its entries would otherwise end up
  // in front of the new ones.
  EXPECT_FALSE(std::filesystem::exists(side));
  // One payload byte plus the 8 put before it gives 9 bytes, the same as a delta payload, so every
  // chunk takes 17 bytes and offsets can be calculated.
  const Bytes key = keyFrame(VideoCodec::H264, 25, 352, 288, m_time, fillerPayload(1, 1));
  const Bytes delta = shortFrame(FrameKind::DeltaFrame, fillerPayload(9, 2));
  ASSERT_EQ(write(*w, key, kKey), 0);
  // Starts at 1 because the key frame is the first of the 30000 chunks.
  for (int i = 1; i < 30000; ++i) ASSERT_EQ(write(*w, delta, kDelta), 0);
  ASSERT_TRUE(std::filesystem::exists(side));
  // 30000 entries of 16 bytes; they have left memory by the time this write returns.
  EXPECT_EQ(std::filesystem::file_size(side), 480000u);
  EXPECT_EQ(w->index().entriesInMemory(), 0u);
  // One entry more than the side file holds, so the close has to join both parts in order.
  ASSERT_EQ(write(*w, delta, kDelta), 0);
  ASSERT_EQ(w->close(), 0);
  EXPECT_FALSE(std::filesystem::exists(side));

  Bytes file = readFile(path());
  // 2048 + 30001 x 17 = 512065 is odd, so the movie ends at 512066.
  const uint32_t movieEnd = 2048 + 8 + 9 + 30000 * (8 + 9) + 1;  // odd: one pad byte
  ASSERT_EQ(file.size(), movieEnd + 8 + 480016 + 16);
  EXPECT_EQ(framehead::getLe32(file.data() + 4), movieEnd + 480016);
  EXPECT_EQ(std::string(file.begin() + movieEnd, file.begin() + movieEnd + 4), "idx1");
  EXPECT_EQ(framehead::getLe32(file.data() + movieEnd + 4), 480016u);
  // First entry from the side file, last one from memory.
  const uint8_t* idx = file.data() + movieEnd + 8;
  EXPECT_EQ(Bytes(idx, idx + 16), entry("00dc", 16, 4, 9));
  const uint8_t* lastEntry = idx + 30000 * 16;
  // The last chunk comes after 30000 others: 4 + 30000 x 17 = 510004.
  EXPECT_EQ(Bytes(lastEntry, lastEntry + 16), entry("00dc", 0, 4 + 17 + 29999 * 17, 9));
}

// Limits the size of files this process writes, as a full disk would, while
// it lives (writes past the limit fail instead of raising SIGXFSZ).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops, since its default action ends the process. Only
  // the soft limit changes; the hard one is kept so the destructor may raise it again. Both
  // settings apply to the whole process.
  explicit FileSizeLimit(rlim_t bytes) {
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit lim{bytes, m_old.rlim_max};
    m_active = setrlimit(RLIMIT_FSIZE, &lim) == 0;
  }
  // Undone in reverse order: the limit goes up before the old handler returns, so no write can
  // raise the signal in between.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }
  // False when the system refused the limit; tests then skip, because their writes would not fail.
  bool active() const { return m_active; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_active = false;
};

TEST_F(AviWriterTest, FullDiskKeepsTheWholeChunksReadable) {
  // Room for about 69 delta chunks of 10007 bytes, far fewer than the 200 tried, so the limit is
  // certain to be hit.
  const rlim_t limit = 700000;
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  const Bytes key = keyFrame(VideoCodec::H264, 25, 352, 288, m_time, fillerPayload(5000, 1));
  const Bytes delta = shortFrame(FrameKind::DeltaFrame, fillerPayload(9999, 2));
  int taken = 0;
  {
    FileSizeLimit full(limit);
    if (!full.active()) GTEST_SKIP() << "cannot limit file sizes here";
    ASSERT_EQ(write(*w, key, kKey), 0);
    while (taken < 200 && write(*w, delta, kDelta) == 0) ++taken;
    EXPECT_LT(taken, 200);
    EXPECT_EQ(write(*w, delta, kDelta), -1);  // refused from the failure on
    // The close reports the failure although it still leaves a readable file.
    EXPECT_EQ(w->close(), -1);
  }
  const Bytes file = readFile(path());
  ASSERT_LE(file.size(), limit);
  ASSERT_GE(file.size(), 2048u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(file.begin() + 2044, file.begin() + 2048), "movi");
  // The movie list covers whole chunks only, and the head counts them.
  const uint64_t movieEnd = framehead::getLe32(file.data() + 2040) + 2044ull;
  ASSERT_LE(movieEnd, file.size());
  uint64_t pos = 2048;
  uint32_t chunks = 0;
  // Steps from chunk to chunk by the stored sizes. A chunk cut short would carry pos beyond
  // movieEnd and fail the comparison after the loop; a lone pad byte is too short to be taken for
  // a chunk.
  while (pos + 8 <= movieEnd) {
    ASSERT_EQ(std::string(file.begin() + long(pos), file.begin() + long(pos) + 4), "00dc") << pos;
    pos += 8 + framehead::getLe32(file.data() + pos + 4);
    ++chunks;
  }
  if (pos % 2 == 1) {
    EXPECT_EQ(file[pos], '0');  // the pad byte of an odd movie
    ++pos;
  }
  EXPECT_EQ(pos, movieEnd);
  EXPECT_GT(chunks, 1u);
  EXPECT_EQ(framehead::getLe32(file.data() + 48), chunks);
  EXPECT_FALSE(std::filesystem::exists(path() + ".idx"));
}

// A disk that fills up just past a whole chunk leaves no room for the index:
// the file still gets its head (a flush of the index that fails must not
// take the head with it) and ends with its whole chunks, which the head
// describes as a file without an index.
TEST_F(AviWriterTest, FullDiskWithoutRoomForTheIndexStillGetsItsHead) {
  const Bytes key = keyFrame(VideoCodec::H264, 25, 352, 288, m_time, fillerPayload(5000, 1));
  const Bytes delta = shortFrame(FrameKind::DeltaFrame, fillerPayload(9999, 2));
  constexpr uint32_t kWholeChunks = 40;
  uint64_t boundary = 0;  // the end of the first kWholeChunks chunks
  {
    auto probe = AviWriter::open(path());
    ASSERT_TRUE(probe);
    ASSERT_EQ(write(*probe, key, kKey), 0);
    for (uint32_t i = 1; i < kWholeChunks; ++i) ASSERT_EQ(write(*probe, delta, kDelta), 0);
    // Asked before the close, which may still add a pad byte. The chunks end at 2048 + 5016 + 39 x
    // 10007 = 397337.
    boundary = probe->movieEnd();
    ASSERT_EQ(probe->close(), 0);
  }
  // Bytes left after the last whole chunk: none, one as for a pad byte, eight as for a bare idx1
  // header, and 40, too few for the 40 entries of 16 bytes. Each time the file must end at the
  // boundary with nothing of the index left behind.
  for (const rlim_t room : {0, 1, 8, 40}) {
    SCOPED_TRACE(room);
    auto w = AviWriter::open(path());
    ASSERT_TRUE(w);
    {
      FileSizeLimit full(boundary + room);
      if (!full.active()) GTEST_SKIP() << "cannot limit file sizes here";
      ASSERT_EQ(write(*w, key, kKey), 0);
      // The body is empty because the condition does the writing, up to the first refusal.
      for (int i = 0; i < 200 && write(*w, delta, kDelta) == 0; ++i) {}
      EXPECT_EQ(w->close(), -1);
    }
    const Bytes file = readFile(path());
    ASSERT_EQ(file.size(), boundary);
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
    // Without an index there is no idx1 header to make up for the 8 bytes a RIFF size leaves out,
    // so they are subtracted here.
    EXPECT_EQ(framehead::getLe32(file.data() + 4), boundary - 8);
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "AVI ");
    EXPECT_EQ(framehead::getLe32(file.data() + 44) & 0x10, 0u) << "no index announced";
    EXPECT_EQ(framehead::getLe32(file.data() + 48), kWholeChunks);
    EXPECT_EQ(std::string(file.begin() + 2044, file.begin() + 2048), "movi");
    EXPECT_EQ(framehead::getLe32(file.data() + 2040) + 2044ull, boundary);
  }
}

// The audio length the head gives: the samples of the "01wb" chunks the
// movie holds, counted from the file.
struct AudioInFile {
  uint64_t headLength = 0;
  uint64_t chunkSamples = 0;
};
// Reads fixed offsets without a check, so the file must hold the full head and have an audio
// stream; without one, offset 264 lies in the filler.
AudioInFile audioInFile(const Bytes& file) {
  AudioInFile a;
  a.headLength = framehead::getLe32(file.data() + 264);
  const uint64_t movieEnd = framehead::getLe32(file.data() + 2040) + 2044ull;
  // Bounded by the head's movie end and by the real file size, so a head that claims too much
  // can't lead past the buffer.
  for (uint64_t pos = 2048; pos + 8 <= movieEnd && pos + 8 <= file.size();) {
    const uint32_t size = framehead::getLe32(file.data() + pos + 4);
    if (std::string(file.begin() + long(pos), file.begin() + long(pos) + 4) == "01wb")
      a.chunkSamples += size / 2;
    pos += 8 + size;  // chunks follow one another without pad bytes
  }
  return a;
}

// Pictures of a real 25 fps H.264 stream (a key frame every ten), encoded
// once: what a demuxer reads must be a stream it can parse.
const std::vector<synthvideo::Frame>& recordedPictures() {
  // Encoded at the first call and shared by later tests. An empty result is kept as well, so
  // without an encoder each of them skips.
  static const std::vector<synthvideo::Frame> pictures =
      synthvideo::encode(kelmtest::smallStreamProfile(VideoCodec::H264, "AVI"));
  return pictures;
}

// Writes seconds of a 25 fps recording, a picture and 40 ms of sound at a
// time, as a device stream brings them; false when no picture could be made.
bool writeRecording(AviWriter& w, int seconds) {
  const std::vector<synthvideo::Frame>& pictures = recordedPictures();
  if (pictures.empty()) return false;
  const synthvideo::StreamFormat profile = kelmtest::smallStreamProfile(VideoCodec::H264, "AVI");
  // 40 ms at 8000 Hz are 320 A-law bytes, and 25 such frames make one second.
  const std::vector<uint8_t> sound = synthvideo::wrapAudio(synthvideo::alawTone(40));
  const framehead::FrameTime start{2026, 12, 16, 21, 30, 15};
  for (int i = 0; i < 25 * seconds; ++i) {
    // Starts over at the first picture when the recording is longer than the encoded stream.
    const synthvideo::Frame& picture = pictures[size_t(i) % pictures.size()];
    const std::vector<uint8_t> frame =
        synthvideo::wrapVideo(picture, profile, synthvideo::addSeconds(start, i / 25));
    // The picture goes first, because sound before the first key frame is refused. A refused write
    // ends the loop but the result is still true; callers learn of it from close().
    if (w.writeFrame(frame.data(), frame.size(), picture.key ? kKey : kDelta) != 0 ||
        w.writeFrame(sound.data(), sound.size(), kAudio) != 0)
      break;
  }
  return true;
}

// What ffprobe reads of a file's audio stream: the length its header gives
// (nb_frames) and the packets of the stream in the index; -1 where it read
// nothing.
struct ProbedAudio {
  long long frames = -1, packets = -1;
  std::string said;  // what ffprobe wrote, for a failure's text
};
ProbedAudio probeAudio(const QString& ffprobe, const std::string& file) {
  QProcess probe;
  probe.start(ffprobe,
              {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
               QStringLiteral("a:0"), QStringLiteral("-count_packets"), QStringLiteral("-show_entries"),
               QStringLiteral("stream=nb_frames,nb_read_packets"), QStringLiteral("-of"),
               QStringLiteral("default=noprint_wrappers=1"), QString::fromStdString(file)});
  ProbedAudio a;
  // On a timeout the output so far is still collected and the counts stay at -1.
  const bool ended = probe.waitForFinished(120000);
  const QByteArray out = probe.readAllStandardOutput();
  a.said = (out + probe.readAllStandardError()).toStdString();
  if (!ended || probe.exitCode() != 0) return a;
  // Each line has the form name=value, such as nb_read_packets=50. A value that is no number is
  // passed over and leaves its -1.
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> pair = line.trimmed().split('=');
    if (pair.size() != 2) continue;
    bool ok = false;
    const long long value = pair[1].toLongLong(&ok);
    if (!ok) continue;
    if (pair[0] == "nb_frames") a.frames = value;
    if (pair[0] == "nb_read_packets") a.packets = value;
  }
  return a;
}

// Recordings of different lengths: each head gives the audio stream the
// length of its own sound, in samples, as ffprobe reads it, and the index
// lists every sound chunk.
TEST_F(AviWriterTest, EachFilesAudioLengthIsItsOwnAsFfprobeReadsIt) {
  const QString ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
  if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  // Two lengths, so a fixed value in the head can't pass: 2 s give 50 packets and 16000 samples,
  // 38 s give 950 and 304000.
  for (const int seconds : {2, 38}) {
    SCOPED_TRACE(seconds);
    const std::string file = path(seconds == 2 ? "short.avi" : "long.avi");
    auto w = AviWriter::open(file);
    ASSERT_TRUE(w);
    if (!writeRecording(*w, seconds)) GTEST_SKIP() << "the H.264 encoder is unavailable";
    ASSERT_EQ(w->close(), 0);
    const long long packets = 25LL * seconds;
    const long long samples = packets * 320;  // 40 ms at 8,000 Hz each
    const AudioInFile inFile = audioInFile(readFile(file));
    EXPECT_EQ(inFile.headLength, uint64_t(samples));
    EXPECT_EQ(inFile.chunkSamples, uint64_t(samples));
    const ProbedAudio probed = probeAudio(ffprobe, file);
    SCOPED_TRACE(probed.said);
    EXPECT_EQ(probed.frames, samples) << "the header's length";
    EXPECT_EQ(probed.packets, packets) << "every sound chunk is indexed";
  }
}

// A full disk keeps the whole chunks only: the head's audio length counts
// the sound those hold, not what was handed over.
TEST_F(AviWriterTest, AFullDiskCountsOnlyTheSoundTheFileKeeps) {
  auto w = AviWriter::open(path());
  ASSERT_TRUE(w);
  {
    // The sound alone would need 1500 x 648 = 972000 bytes, so 60 seconds can't fit.
    FileSizeLimit full(200000);
    if (!full.active()) GTEST_SKIP() << "cannot limit file sizes here";
    if (!writeRecording(*w, 60)) GTEST_SKIP() << "the H.264 encoder is unavailable";
    EXPECT_EQ(w->close(), -1);
  }
  const AudioInFile inFile = audioInFile(readFile(path()));
  EXPECT_GT(inFile.chunkSamples, 0u);
  EXPECT_LT(inFile.chunkSamples, 60u * 25 * 320);
  // How many chunks fit depends on the encoded pictures, so the head is compared with the sound
  // found in the file, not with a fixed number.
  EXPECT_EQ(inFile.headLength, inFile.chunkSamples);
}

// A-law codes are stored with every other bit inverted (XOR 0x55). 0xD5 becomes 0x80, the smallest
// positive step, 8; 0xAA becomes 0xFF, the largest, (15 x 16 + 264) x 64 = 32256. Clearing the top
// bit flips the sign. 32256 is 0x7E00, so its low byte 0x00 comes first in the output.
TEST(AlawExpansion, MatchesKnownG711Points) {
  EXPECT_EQ(AviWriter::alawToLinear(0xD5), 8);
  EXPECT_EQ(AviWriter::alawToLinear(0x55), -8);
  EXPECT_EQ(AviWriter::alawToLinear(0xAA), 32256);
  EXPECT_EQ(AviWriter::alawToLinear(0x2A), -32256);
  uint8_t pcm[4];
  const uint8_t in[2] = {0xD5, 0xAA};
  AviWriter::expandAlaw(in, 2, pcm);
  EXPECT_EQ(pcm[0], 8);
  EXPECT_EQ(pcm[1], 0);
  EXPECT_EQ(pcm[2], 0x00);
  EXPECT_EQ(pcm[3], 0x7E);
}

}  // namespace
