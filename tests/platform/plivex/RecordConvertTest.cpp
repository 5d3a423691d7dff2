// Recording what enters a stream port, and converting a stream file to AVI.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PlayerTestSupport.h"

using namespace plivextest;
using kelmtest::waitFor;

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool looksLikeAvi(const QByteArray& bytes) {
  return bytes.size() > 2048 && bytes.startsWith("RIFF") && bytes.mid(8, 4) == "AVI " &&
         bytes.contains("idx1");
}

class RecordTest : public ::testing::Test {
 protected:
  static constexpr int kPort = 40;
  void SetUp() override { app(); }
  void TearDown() override { releasePort(kPort); }
  QString pathOf(const char* name) const {
    return QDir::temp().filePath(QString("plivex_rec_%1_%2").arg(QCoreApplication::applicationPid()).arg(name));
  }
};

TEST_F(RecordTest, RawRecordingKeepsTheStreamUnchanged) {
  const QString path = pathOf("raw.h264");
  const auto& stream = privateStream(framehead::VideoCodec::H264, true);
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 1);
  EXPECT_EQ(PLIVEX_StartDataRecord(kPort, path.toUtf8().constData(), 0), 0);  // one at a time
  ASSERT_TRUE(feed(kPort, stream, 5000));
  ASSERT_EQ(PLIVEX_StopDataRecord(kPort), 1);
  EXPECT_EQ(PLIVEX_StopDataRecord(kPort), 0);
  EXPECT_EQ(readAll(path), QByteArray(reinterpret_cast<const char*>(stream.data()), int(stream.size())));
  QFile::remove(path);
}

TEST_F(RecordTest, AviNamesGetAnAviFile) {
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

TEST_F(RecordTest, ConvertsAStreamFileToAviWithProgress) {
  const std::string source = writeStreamFile("convert.h264", framehead::VideoCodec::H264, true);
  const QString target = pathOf("converted.avi");
  struct Progress {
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
  ASSERT_TRUE(waitFor([&] { return progress.calls.load() > 0 && progress.done.load() == progress.total.load(); }));
  EXPECT_GT(progress.total.load(), 0);
  EXPECT_TRUE(looksLikeAvi(readAll(target)));
  // Once the worker has ended a new conversion may start; a cancelled one leaves no file.
  EXPECT_TRUE(waitFor([&] {
    return PLIVEX_ConvertToAvi(source.c_str(), target.toUtf8().constData(), 2, nullptr, nullptr) == 1;
  }));
  PLIVEX_CancelConvert();
  QFile::remove(target);

  EXPECT_EQ(PLIVEX_ConvertToAvi("/nonexistent.h264", "/tmp/x.avi", 2, callback, &progress), 0);
  EXPECT_EQ(PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT), PLIVEX_ERR_FILE);
  EXPECT_EQ(PLIVEX_ConvertToAvi(source.c_str(), "/tmp/x.avi", 1, callback, &progress), 0);
  EXPECT_EQ(PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT), PLIVEX_ERR_PARAMETER);
}

}  // namespace
