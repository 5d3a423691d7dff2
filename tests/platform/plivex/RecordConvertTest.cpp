// Recording what enters a stream port, and converting a stream file to AVI.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <csignal>

#include "PlayerTestSupport.h"
#include "plivex/AudioDevices.h"
#include "plivex/StreamFile.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Checks the RIFF signature at offset 0, the AVI type at offset 8 and the presence of an idx1
// chunk. The index follows the picture data in an AVI file, so finding it shows that the recording
// was completed and not just begun.
bool looksLikeAvi(const QByteArray& bytes) {
  return bytes.size() > 2048 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "AVI " &&
         bytes.contains("idx1");
}

class RecordTest : public ::testing::Test {
 protected:
  static constexpr int kPort = 40;
  void SetUp() override { app(); }
  // Runs after a failed ASSERT as well, so the next test finds the port closed.
  void TearDown() override { releasePort(kPort); }
  // The process id keeps test processes running side by side from sharing a file.
  QString pathOf(const char* name) const {
    return QDir::temp().filePath(
        QString("plivex_rec_%1_%2").arg(QCoreApplication::applicationPid()).arg(name));
  }
};

TEST_F(RecordTest, RawRecordingKeepsTheStreamUnchanged) {
  const QString path = pathOf("raw.h264");
  const auto& stream = privateStream(framehead::VideoCodec::H264, true);
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
  EXPECT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 0);  // one at a time
  // Pieces of 5000 bytes take no account of where frames begin, so the recording has to join them
  // without loss.
  ASSERT_TRUE(feed(kPort, stream, 5000));
  ASSERT_EQ(PLIVEX_StopDataRecord(kPort), 1);
  EXPECT_EQ(PLIVEX_StopDataRecord(kPort), 0);
  EXPECT_EQ(readAll(path), QByteArray(reinterpret_cast<const char*>(stream.data()), int(stream.size())));
  QFile::remove(path);
}

TEST_F(RecordTest, AviNamesGetAnAviFile) {
  // Only the ending of the name asks for AVI; the other arguments are the same as for the raw
  // recording.
  const QString path = pathOf("rec.avi");
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
  ASSERT_TRUE(feed(kPort, privateStream(framehead::VideoCodec::H264, true), 5000));
  ASSERT_EQ(PLIVEX_StopDataRecord(kPort), 1);
  EXPECT_TRUE(looksLikeAvi(readAll(path)));
  QFile::remove(path);
  EXPECT_EQ(PLIVEX_StartDataRecord(kPort, "/nonexistent/folder/x.h264", 0), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_FILE);
}

// A write that fails ends the recording in the very input call whose block
// could not be written, not at the stop. A file size limit makes every write
// past it fail, as a full disk would.
class RecordFailureTest : public RecordTest {
 protected:
  // The old limit is saved before any test lowers it. SIGXFSZ would otherwise end the whole test
  // process at the first write past the limit.
  void SetUp() override {
    RecordTest::SetUp();
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &m_limit), 0);
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
  }
  // The limit and the signal handler belong to the process, so they are put back here even when a
  // test stops early; later tests could not write their files otherwise.
  void TearDown() override {
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_oldHandler);
    RecordTest::TearDown();
  }
  static void limitFileSize(rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit changes. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again.
    limit.rlim_cur = bytes;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }

  rlimit m_limit{};
  void (*m_oldHandler)(int) = nullptr;
};

struct RecordErrors {
  std::atomic<int> calls{0};
  std::atomic<int> port{-1};
  std::atomic<int> error{0};
  static void onError(int32_t port, int32_t error, void* user) {
    auto* self = static_cast<RecordErrors*>(user);
    self->port = port;
    self->error = error;
    // Counted last, so whoever sees the call counted also sees its port and error.
    ++self->calls;
  }
};

TEST_F(RecordFailureTest, AFailedWriteEndsTheRecordingAtOnceAndKeepsAReadableFile) {
  const auto& stream = privateStream(framehead::VideoCodec::H264, true);
  constexpr size_t kPiece = 5000;
  // Half the stream makes the failure fall well inside the input, with more blocks still to come
  // after it.
  const rlim_t limit = stream.size() / 2;
  for (const char* name : {"fail.h264", "fail.avi"}) {
    SCOPED_TRACE(name);
    const QString path = pathOf(name);
    const bool avi = QString(name).endsWith(".avi");
    RecordErrors errors;
    releasePort(kPort);
    ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
    ASSERT_EQ(PLIVEX_SetRecordErrorCallBack(kPort, &RecordErrors::onError, &errors), 1);
    ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
    limitFileSize(limit);
    size_t fedWhenEnded = 0;
    // Feeding goes on after the failure, to show that the port still takes input and that the
    // error is reported only once. fedWhenEnded keeps the end of the first block after which the
    // error had been reported.
    for (size_t at = 0; at < stream.size(); at += kPiece) {
      const size_t n = std::min(kPiece, stream.size() - at);
      // The stream still plays: the block is taken.
      ASSERT_EQ(PLIVEX_InputData(kPort, stream.data() + at, uint32_t(n)), 1);
      if (errors.calls.load() > 0 && fedWhenEnded == 0) fedWhenEnded = at + n;
    }
    // Lifted before the checks, because the recording started again below must fit the whole
    // stream.
    setrlimit(RLIMIT_FSIZE, &m_limit);
    ASSERT_EQ(errors.calls.load(), 1);
    EXPECT_EQ(errors.port.load(), kPort);
    EXPECT_EQ(errors.error.load(), PLIVEX_ERR_FILE);
    if (!avi) {
      // The raw file ends in the block that crossed the limit, not later.
      EXPECT_GT(fedWhenEnded, size_t(limit));
      // With a limit of 12000, blocks end at 5000, 10000 and 15000. The third crosses the limit,
      // and 15000 lies above 12000 and within 17000.
      EXPECT_LE(fedWhenEnded, size_t(limit) + kPiece);
      const QByteArray written = readAll(path);
      // The write that crosses the limit still stores the bytes up to it, so the file is exactly
      // as long as the limit and a prefix of the stream.
      EXPECT_EQ(written.size(), int(limit));
      EXPECT_EQ(written, QByteArray(reinterpret_cast<const char*>(stream.data()), written.size()));
    } else {
      // An AVI file has its own structure and holds the sound as PCM, so its size does not follow
      // the bytes fed. The failure is only required to come before the last block.
      EXPECT_GT(fedWhenEnded, 0u);
      EXPECT_LT(fedWhenEnded, stream.size());
      // Whole frames up to the failure, every one of them readable.
      auto file = plivex::StreamFile::open(path.toStdString());
      ASSERT_TRUE(file);
      EXPECT_GT(file->videoCount(), 0);
      EXPECT_LT(file->videoCount(), smallSpec().frames);
      plivex::Packet packet;
      // Reading each entry shows that the index names no frame that the failed write left out.
      for (size_t i = 0; i < file->entryCount(); ++i) EXPECT_TRUE(file->read(i, packet)) << i;
    }
    // The stop reports the failure once; a new recording starts afresh.
    EXPECT_EQ(PLIVEX_StopDataRecord(kPort), 0);
    EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_FILE);
    // The failure has been handed over by now, so this stop finds no recording and the error
    // changes from file to order.
    EXPECT_EQ(PLIVEX_StopDataRecord(kPort), 0);
    EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_ORDER);
    ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
    ASSERT_TRUE(feed(kPort, stream, kPiece));
    EXPECT_EQ(PLIVEX_StopDataRecord(kPort), 1);
    EXPECT_EQ(errors.calls.load(), 1);
    QFile::remove(path);
  }
}

// A second start is refused before it touches any file: the running
// recording's file is not cut short.
TEST_F(RecordTest, ASecondStartLeavesTheRunningRecordingAlone) {
  const QString path = pathOf("second.h264");
  const auto& stream = privateStream(framehead::VideoCodec::H264, false);
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
  const size_t half = stream.size() / 2;
  ASSERT_TRUE(feed(kPort, std::vector<uint8_t>(stream.begin(), stream.begin() + ptrdiff_t(half)), 5000));
  // The same path is used on purpose: opening it again for writing would cut off the first half,
  // and the comparison at the end would fail.
  EXPECT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 0);
  EXPECT_EQ(PLIVEX_GetLastError(kPort), PLIVEX_ERR_ORDER);
  ASSERT_TRUE(feed(kPort, std::vector<uint8_t>(stream.begin() + ptrdiff_t(half), stream.end()), 5000));
  ASSERT_EQ(PLIVEX_StopDataRecord(kPort), 1);
  EXPECT_EQ(readAll(path), QByteArray(reinterpret_cast<const char*>(stream.data()), int(stream.size())));
  QFile::remove(path);
}

TEST_F(RecordTest, ConvertsAStreamFileToAviWithProgress) {
  const std::string source = writeStreamFile("convert.h264", framehead::VideoCodec::H264, true);
  const QString target = pathOf("converted.avi");
  struct Progress {
    // Unequal start values, together with the call count, keep the wait below from succeeding
    // before the first report.
    std::atomic<int64_t> done{0}, total{1};
    std::atomic<int> calls{0};
  } progress;
  auto callback = [](int64_t done, int64_t total, void* user) {
    auto* p = static_cast<Progress*>(user);
    p->total = total;
    p->done = done;
    ++p->calls;
  };
  ASSERT_EQ(PLIVEX_ConvertToAvi(source.c_str(), target.toUtf8().constData(), 2, callback, &progress), 1);
  ASSERT_TRUE(
      waitFor([&] { return progress.calls.load() > 0 && progress.done.load() == progress.total.load(); }));
  EXPECT_GT(progress.total.load(), 0);
  // The file is read as soon as done equals total, so the converter must have finished it, index
  // included, before making that last report.
  EXPECT_TRUE(looksLikeAvi(readAll(target)));
  // Once the worker has ended a new conversion may start; a cancelled one leaves no file.
  EXPECT_TRUE(waitFor([&] {
    // The last report comes before the worker has ended, and a start is refused until then, so the
    // call is repeated until it is accepted.
    return PLIVEX_ConvertToAvi(source.c_str(), target.toUtf8().constData(), 2, nullptr, nullptr) == 1;
  }));
  PLIVEX_CancelConvert();
  QFile::remove(target);

  EXPECT_EQ(PLIVEX_ConvertToAvi("/nonexistent.h264", "/tmp/x.avi", 2, callback, &progress), 0);
  // A conversion belongs to no port, so its errors are read from the global one.
  EXPECT_EQ(PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT), PLIVEX_ERR_FILE);
  EXPECT_EQ(PLIVEX_ConvertToAvi(source.c_str(), "/tmp/x.avi", 1, callback, &progress), 0);
  EXPECT_EQ(PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT), PLIVEX_ERR_PARAMETER);
}

}  // namespace

namespace {

// An AVI recording plays back like the stream it came from: every picture,
// the play time from its key frames, and its sound (16-bit PCM in the file).
class AviPlaybackTest : public RecordTest {
 protected:
  void playRecordedAvi(framehead::VideoCodec codec) {
    constexpr int kFilePort = 41;
    const QString path = pathOf(codec == framehead::VideoCodec::H265 ? "playback265.avi" : "playback264.avi");
    const auto& stream = privateStream(codec, true);
    releasePort(kPort);
    ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
    ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
    ASSERT_TRUE(feed(kPort, stream, 5000));
    ASSERT_EQ(PLIVEX_StopDataRecord(kPort), 1);

    // Adds up the audio payloads by stepping from header to header. Each A-law byte decodes to one
    // 16-bit sample, so a payload of 320 bytes must come out as 320 samples, although it takes 640
    // bytes in the AVI file.
    size_t alawBytes = 0;
    for (size_t at = 0; at + framehead::kShortHeaderSize <= stream.size();) {
      framehead::FrameHeader h;
      ASSERT_TRUE(framehead::parseHeader(stream.data() + at, stream.size() - at, h));
      if (h.kind == framehead::FrameKind::Audio) alawBytes += h.payloadLength;
      at += h.headerSize + h.payloadLength;
    }
    auto audio = std::make_shared<RecordedAudio>();
    // Set before the sound is turned on, so that the port gets the fake output. The lambda shares
    // ownership of the record.
    plivex::setAudioOutputFactory([audio](int) { return std::make_unique<FakeAudioOutput>(audio); });

    std::atomic<int> ends{0};
    ASSERT_EQ(PLIVEX_OpenFile(kFilePort, path.toUtf8().constData()), 1);
    auto onEnd = [](int32_t, void* u) { ++*static_cast<std::atomic<int>*>(u); };
    // Registered before play starts, so the end of a short file cannot be missed.
    ASSERT_EQ(PLIVEX_SetFileEndCallBack(kFilePort, onEnd, &ends), 1);
    ASSERT_EQ(PLIVEX_PlaySound(kFilePort), 1);
    ASSERT_EQ(PLIVEX_Play(kFilePort, nullptr), 1);
    const bool ended = waitFor([&] { return ends.load() == 1; });
    // The factory is reset before the assertion, which would leave the function and pass the fake
    // output on to later tests.
    plivex::setAudioOutputFactory({});
    ASSERT_TRUE(ended);
    EXPECT_EQ(statsOf(kFilePort).decoded, uint64_t(smallSpec().frames));
    EXPECT_EQ(audio->sampleCount(), alawBytes);
    int32_t w = 0, h = 0;
    ASSERT_EQ(PLIVEX_GetPictureSize(kFilePort, &w, &h), 1);
    EXPECT_EQ(QSize(w, h), QSize(320, 240));
    const framehead::FrameTime t = startTime();
    // Without a time zone QDateTime takes local time, so the expected value depends on the
    // machine's zone just as the played time must.
    const QDateTime start(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
    EXPECT_EQ(PLIVEX_GetPlayedTime(kFilePort),
              uint32_t(start.toSecsSinceEpoch() + (smallSpec().frames - 1) / 25));
    releasePort(kFilePort);
    QFile::remove(path);
  }
};

TEST_F(AviPlaybackTest, RecordedAviFilesPlayBack) {
  for (const auto codec : {framehead::VideoCodec::H264, framehead::VideoCodec::H265}) {
    SCOPED_TRACE(int(codec));
    playRecordedAvi(codec);
    // A failed ASSERT leaves only the helper, so the loop has to check for it before going on to
    // the next codec.
    if (HasFatalFailure()) return;
  }
}

}  // namespace
