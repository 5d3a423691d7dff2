// End to end through the exports on the real engine: a local record file
// that the record index holds is found by Kelm_Client_QureyLocalRecordByChannel
// and plays through Kelm_Client_PlaybackByFile in a playback window: pictures
// reach the window's surface, the progress callback's positions rise, and
// the file's end is reported and leaves the window idle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "EventRecorder.h"
#include "KelmClient.h"
#include "ScopedEnv.h"
#include "WaitFor.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"
#include "store/CStorageManager.h"
#include "synthvideo/SyntheticVideo.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "kelm_api_local_playback_test";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

// The surface needs a QApplication, and a program has one application
// object: made before any test, or another suite of this program that needs
// only a QCoreApplication would make that one first and leave the surface
// without pictures.
class ApplicationFirst : public ::testing::Environment {
 public:
  void SetUp() override { app(); }
};
[[maybe_unused]] ::testing::Environment* const kApplicationFirst =
    ::testing::AddGlobalTestEnvironment(new ApplicationFirst);

struct Progress {
  QMutex mutex;
  std::vector<int> positions;
  std::vector<int64_t> times;
  static void callback(int, int position, int timeLow, int timeHigh, void* user) {
    auto* self = static_cast<Progress*>(user);
    QMutexLocker lock(&self->mutex);
    self->positions.push_back(position);
    self->times.push_back(int64_t(uint64_t(uint32_t(timeHigh)) << 32 | uint32_t(timeLow)));
  }
  std::vector<int> seen() {
    QMutexLocker lock(&mutex);
    return positions;
  }
};

class LocalPlaybackTest : public ::testing::Test {
 protected:
  static constexpr int kWindow = 256;
  static constexpr int kChannel = 1;
  // Three seconds of pictures: long enough for progress reports a second apart.
  static constexpr int kFps = 25;
  static constexpr int kFrames = 75;

  void SetUp() override {
    app();
    ASSERT_TRUE(m_home.isValid());
    m_homeEnv.emplace("NORVDESK_HOME", m_home.path().toUtf8());
    m_surface = std::make_unique<plivex::SoftwareSurface>();
    m_surface->resize(320, 240);
    m_surface->show();
    m_events.copyTexts = true;
    ASSERT_EQ(Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0), 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
  }
  void TearDown() override {
    Kelm_Client_UnInit();
    m_surface.reset();
    m_homeEnv.reset();
  }

  // Writes a stream file of the recording channel into the record folder and
  // enters it in the local record index, as a finished recording would be.
  LocalRecordFileEntry recordFile() {
    synthvideo::StreamFormat format;
    format.width = 320;
    format.height = 240;
    format.fps = kFps;
    format.frames = kFrames;
    format.gop = kFps;
    format.bitrateKbps = 256;
    format.label = "LOCAL PLAYBACK";
    const framehead::FrameTime start{2026, 12, 17, 8, 0, 0};
    const std::vector<uint8_t> stream = synthvideo::makePrivateStream(format, false, start);
    EXPECT_FALSE(stream.empty());
    const QString folder = m_home.filePath(QStringLiteral("Records/Ch2_yard"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/20261217080000.h265x");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(stream.data()), qint64(stream.size()));
    f.close();

    const int64_t begin = QDateTime(QDate(2026, 12, 17), QTime(8, 0, 0)).toSecsSinceEpoch();
    LocalRecordFileEntry e;
    std::memset(&e, 0, sizeof e);
    e.DeviceID = m_device;
    e.Channel = kChannel;
    e.RecordType = 1;
    e.StartTime = int32_t(begin);
    e.EndTime = int32_t(begin + kFrames / kFps);
    const QByteArray p = path.toUtf8();
    std::memcpy(e.FilePath, p.constData(), size_t(p.size()));
    e.FileSize = int32_t(stream.size() / 1024);
    auto storage = CStorageManager::lease();
    EXPECT_TRUE(storage && storage->insertRecordFile(e));
    return e;
  }

  std::vector<kelmtest::RecordedEvent> playbackEvents() const {
    std::vector<kelmtest::RecordedEvent> found;
    for (const auto& e : m_events.events())
      if (e.category == 3 && e.event == 15) found.push_back(e);
    return found;
  }

  QTemporaryDir m_home;
  std::optional<kelmtest::ScopedEnv> m_homeEnv;
  std::unique_ptr<plivex::SoftwareSurface> m_surface;
  kelmtest::EventRecorder m_events;
  Progress m_progress;
  int m_device = 41;
};

TEST_F(LocalPlaybackTest, AnIndexedRecordFilePlaysToItsEndInThePlaybackWindow) {
  const LocalRecordFileEntry indexed = recordFile();
  Kelm_RecordInfo found[4];
  int count = 4;
  ASSERT_EQ(Kelm_Client_QureyLocalRecordByChannel(m_device, kChannel, indexed.StartTime - 60,
                                                  indexed.EndTime + 60, 0, found, &count),
            1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(found[0].Origin, 0);
  EXPECT_STREQ(found[0].FileName, indexed.FilePath);

  ASSERT_EQ(Kelm_Client_CreatePlayWindow(kWindow, static_cast<plivex::IVideoSurface*>(m_surface.get()), 1),
            0);
  ASSERT_EQ(Kelm_Client_PlaybackByFile(kWindow, found, 1, 0, 0, &Progress::callback, &m_progress), 1);
  int state = 0;
  EXPECT_EQ(Kelm_Client_GetPlaybackStatus(kWindow, &state), 1);
  EXPECT_EQ(state, 3);

  // Pictures reach the surface.
  EXPECT_TRUE(kelmtest::waitFor([&] { return m_surface->convertedCount() > 0; }));
  EXPECT_FALSE(m_surface->lastImage().isNull());

  // Positions rise while the file plays, then the end is reported (-1) and
  // the window goes idle.
  ASSERT_TRUE(kelmtest::waitFor([&] {
    const auto seen = m_progress.seen();
    return !seen.empty() && seen.back() == -1;
  }));
  EXPECT_TRUE(kelmtest::waitFor([&] { return Kelm_Client_GetPlaybackStatus(kWindow, &state) == 0; }));
  std::vector<int> positions = m_progress.seen();
  positions.pop_back();
  ASSERT_FALSE(positions.empty());
  for (size_t i = 1; i < positions.size(); ++i) EXPECT_GE(positions[i], positions[i - 1]);
  EXPECT_GT(positions.back(), positions.front()) << "positions did not rise";
  for (int p : positions) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1000);
  }

  const auto events = playbackEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 0, 0, kWindow, 0, {}, {}}));
  EXPECT_EQ(events[1], (kelmtest::RecordedEvent{3, 15, m_device, kChannel, 1, 0, kWindow, 0, {}, {}}));
}

}  // namespace
