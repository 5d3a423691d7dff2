// Periodic capture.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ServicesFakes.h"
#include "core/services/CAutoCapture.h"
#include "core/services/CGlobalData.h"
#include "gtest/gtest.h"

using servicestest::FakeCapture;
using servicestest::FakeDirectory;

namespace {
class AutoCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGlobalData::UnInstance();
    capture.folder = dir.path();
    directory.devices[1] = servicestest::device(1, "Gate");
    directory.devices[2] = servicestest::device(2, "../../etc");
    autoCapture.setEngine(&capture, &directory);
    autoCapture.setClock([this] { return now; });
  }
  void TearDown() override { CGlobalData::UnInstance(); }
  QTemporaryDir dir;
  FakeCapture capture;
  FakeDirectory directory;
  CAutoCapture autoCapture;
  QDateTime now{QDate(2024, 3, 3), QTime(9, 5, 7, 42)};
};
}  // namespace

TEST_F(AutoCaptureTest, NoPlayingWindowCapturesNothing) {
  EXPECT_EQ(autoCapture.capturePass(), 0);
  EXPECT_TRUE(capture.captured.isEmpty());
}

TEST_F(AutoCaptureTest, EachPlayingWindowGoesToItsChannelFolder) {
  CGlobalData::Instance()->addPlayInfo(1, 0, 0, 0, false, false);
  CGlobalData::Instance()->addPlayInfo(2, 3, 6, 0, false, false);
  CGlobalData::Instance()->addPlayInfo(9, 1, 7, 0, false, false);  // unknown device: no name
  EXPECT_EQ(autoCapture.capturePass(), 3);
  ASSERT_EQ(capture.captured.size(), 3);
  EXPECT_EQ(capture.captured[0], qMakePair(0, dir.filePath(QStringLiteral("Gate_1/20240303090507042.bmp"))));
  // A name that would leave the snapshot folder stays inside it.
  EXPECT_EQ(capture.captured[1].second, dir.filePath(QStringLiteral(".._.._etc_4/20240303090507042.bmp")));
  EXPECT_EQ(capture.captured[2].second, dir.filePath(QStringLiteral("_2/20240303090507042.bmp")));
  for (const auto& c : capture.captured) EXPECT_TRUE(c.second.startsWith(dir.path() + QLatin1Char('/')));
}

// Pictures asked for within one millisecond into one folder (a channel shown
// in two windows, two devices without a name) get a name each, though the
// engine writes none of them before the pass ends; a picture already there
// keeps its name too.
TEST_F(AutoCaptureTest, PicturesOfOneMillisecondInOneFolderGetANameEach) {
  capture.writesAtOnce = false;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("_2")));
  QFile earlier(dir.filePath(QStringLiteral("_2/20240303090507042.bmp")));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.close();
  CGlobalData::Instance()->addPlayInfo(1, 0, 0, 0, false, false);
  CGlobalData::Instance()->addPlayInfo(1, 0, 5, 1, false, false);
  CGlobalData::Instance()->addPlayInfo(8, 1, 6, 0, false, false);
  CGlobalData::Instance()->addPlayInfo(9, 1, 7, 0, false, false);
  EXPECT_EQ(autoCapture.capturePass(), 4);
  const QVector<QPair<int, QString>> expected{
      {0, dir.filePath(QStringLiteral("Gate_1/20240303090507042.bmp"))},
      {5, dir.filePath(QStringLiteral("Gate_1/20240303090507042_2.bmp"))},
      {6, dir.filePath(QStringLiteral("_2/20240303090507042_2.bmp"))},
      {7, dir.filePath(QStringLiteral("_2/20240303090507042_3.bmp"))},
  };
  EXPECT_EQ(capture.captured, expected);
}

TEST_F(AutoCaptureTest, SwitchingOffAndOnRestartsTheInterval) {
  EXPECT_FALSE(autoCapture.isCapturing());
  autoCapture.onAutoCapture(true, 60);
  EXPECT_TRUE(autoCapture.isCapturing());
  EXPECT_EQ(autoCapture.intervalMs(), 60000);
  autoCapture.onAutoCapture(false, 60);
  EXPECT_FALSE(autoCapture.isCapturing());
  autoCapture.onAutoCapture(true, 0);
  EXPECT_EQ(autoCapture.intervalMs(), 1000) << "an interval of 0 would capture on every event-loop pass";
}
