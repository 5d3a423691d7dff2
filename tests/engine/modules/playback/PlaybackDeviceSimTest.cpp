// The playback module on the real engine against devicesim, through the bus
// as the playback facade uses it: a device's record search reaches the
// program as one (1, 12) event per file and an end mark; a playback by file
// shows pictures in the window's surface with positions rising to the end
// and obeys pause, steps, seek and speed; downloads by file and by time write
// exactly the bytes the device served under the names the engine gives them,
// with progress ending at 1000 once; a stalled download is reported after ten
// seconds of the module's (injected) clock, and a busy channel refuses a
// second download.
//
// Every part is the engine's own except two: the playback module's clocks
// are the test's (seconds and local time), and a stand-in takes the playback
// facade's place on the application side, recording the module's replies and
// notification 7 as the delivery thread hands them over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QMutex>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceSim.h"
#include "EngineSimTest.h"
#include "FakeModuleFactory.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "api/EngineComposition.h"
#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/IFacadeSink.h"
#include "media/CDecodeChannel.h"
#include "media/CDecodeChannelPool.h"
#include "modules/playback/CPlayBackMdl.h"
#include "modules/playback/EnginePlaybackEnvironment.h"
#include "plivex/PlivexApi.h"
#include "plivex/SoftwareSurface.h"
#include "store/CDataCenter.h"
#include "store/playback/CPlaybackSessionRegistry.h"

namespace playbacktest {
namespace {

using kelmtest::waitFor;
using Session = CPlaybackSession;

constexpr int kWindow = 256;
constexpr int kChannel = 0;
constexpr int kMinute = 60;
constexpr int kPlaybackKind = 1;  // Kelm_Client_CreatePlayWindow: a playback window
constexpr int kLoggedIn = 1;
// Playing a whole file at normal speed takes its length: a generous bound.
constexpr std::chrono::milliseconds kPlayBound{60000};

// What reaches the playback facade's place.
class PlaybackStandIn : public IFacadeSink {
 public:
  void onReply(const ClientEvent& request, const ClientEvent& reply) override {
    QMutexLocker lock(&m_mutex);
    m_replies.emplace_back(request.seqId(), reply.result());
  }
  void onNotify(const ClientEvent& e) override {
    QMutexLocker lock(&m_mutex);
    m_notices.push_back(e);
  }

  std::optional<int> replyTo(int seqId) const {
    QMutexLocker lock(&m_mutex);
    for (const auto& [seq, result] : m_replies)
      if (seq == seqId) return result;
    return std::nullopt;
  }
  // The values of notification 7 of one kind and request key, in order.
  std::vector<int> values(int kind, int key) const {
    QMutexLocker lock(&m_mutex);
    std::vector<int> out;
    for (const ClientEvent& e : m_notices)
      if (e.code() == BusCode::PlaybackProgress && e.word(4) == kind && e.word(11) == key)
        out.push_back(e.word(12));
    return out;
  }
  std::optional<ClientEvent> last(int kind, int key) const {
    QMutexLocker lock(&m_mutex);
    for (auto it = m_notices.rbegin(); it != m_notices.rend(); ++it)
      if (it->code() == BusCode::PlaybackProgress && it->word(4) == kind && it->word(11) == key) return *it;
    return std::nullopt;
  }

 private:
  mutable QMutex m_mutex;
  std::vector<std::pair<int, int>> m_replies;
  std::vector<ClientEvent> m_notices;
};

class PlaybackTestFactory : public IEngineModuleFactory {
 public:
  PlaybackStandIn playback;
  std::atomic<int64_t> seconds{100000};
  const QDateTime local{QDate(2024, 3, 5), QTime(9, 7, 2)};

  void startDeviceAccess() override { root().startDeviceAccess(); }
  void sizeDecodePool(int n) override { root().sizeDecodePool(n); }
  CProcessBase* createModule(int id, CProcessBase* router) override {
    if (id != ModuleId::Playback) return root().createModule(id, router);
    EnginePlaybackEnvironment::Clocks clocks;
    clocks.seconds = [this] { return seconds.load(); };
    clocks.local = [this] { return local; };
    return new CPlayBackMdl(router, std::make_unique<EnginePlaybackEnvironment>(clocks));
  }
  IRecordModule* createRecordModule(CProcessBase* router) override {
    return root().createRecordModule(router);
  }
  void startStores(int clientType) override { root().startStores(clientType); }
  IFacadeSink* facade(FacadeKind kind) override {
    return kind == FacadeKind::Playback ? &playback : root().facade(kind);
  }
  void stopStoreWork() override { root().stopStoreWork(); }
  void releaseFacade(FacadeKind kind) override {
    if (kind != FacadeKind::Playback) root().releaseFacade(kind);
  }
  void releaseStores() override { root().releaseStores(); }
  void stopDeviceAccess() override { root().stopDeviceAccess(); }

 private:
  static EngineComposition& root() { return EngineComposition::instance(); }
};

// One (1, 12) event: a record found (status 1) or an answer without one.
struct Found {
  int device, channel, status;
  Kelm_RecordInfo record;
};

// One event of category 3.
struct Raised {
  int event, a3, a4, a5;
  std::string text;
};

class PlaybackDeviceSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "engine_playback_sim_test";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: widgets and the player outlive the suite's objects.
    if (!QApplication::instance()) new QApplication(argc, argv);
    s_sim = std::make_unique<kelmtest::DeviceSim>();
    std::string error;
    s_started = std::time(nullptr);
    ASSERT_TRUE(s_sim->start(kelmtest::DeviceSim::Options{}, &error)) << error;
  }
  static void TearDownTestSuite() { s_sim.reset(); }

  void SetUp() override {
    ASSERT_TRUE(s_sim && s_sim->running());
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_sim.clearReceived(1);
    m_factory = std::make_unique<PlaybackTestFactory>();
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(m_factory.get());
    Kelm_Client_Init(0, &PlaybackDeviceSimTest::callback, this, 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
  }

  void TearDown() override {
    m_sim.stall(1, false);
    if (m_scoped) Kelm_Client_UnInit();
    m_scoped.reset();
    m_factory.reset();
    m_surface.reset();
  }

  // Adds devicesim's first device under that name and waits for its login.
  void addDevice(const char* name = "Cam") {
    m_device =
        Kelm_Client_AddDeviceByIP("127.0.0.1", m_sim.devicePort(1), "admin", "", 0, name, 0, 0, 2, false);
    ASSERT_GT(m_device, 0);
    ASSERT_TRUE(waitFor([&] {
      Kelm_DeviceInfo d{};
      return Kelm_Client_GetDeviceInfo(m_device, &d) == 1 && d.LoginResult == kLoggedIn && d.LoginHandle > 0;
    }));
  }

  // A minute of devicesim's catalogue, `hoursBack` before the simulator started.
  static int64_t catalogueMinute(int hoursBack) {
    return s_started - s_started % kMinute - int64_t(hoursBack) * 3600;
  }

  // Searches channel kChannel over [first, first + minutes); the (1, 12)
  // events of the device up to and with the end mark.
  std::vector<Found> search(int64_t first, int minutes, int owner) {
    const size_t before = found().size();
    EXPECT_EQ(Kelm_Client_QueryDeviceRecord(m_device, kChannel, first, first + int64_t(minutes) * kMinute, 0,
                                            owner),
              0);
    EXPECT_TRUE(waitFor([&] { return found().size() > before && found().back().status < 0; }));
    std::vector<Found> all = found();
    return std::vector<Found>(all.begin() + long(before), all.end());
  }

  // One record file of the device, as the search reports it.
  Kelm_RecordInfo recordAt(int64_t minute) {
    const std::vector<Found> answer = search(minute, 1, 1);
    EXPECT_EQ(answer.size(), 2u);
    return answer.empty() ? Kelm_RecordInfo{} : answer.front().record;
  }

  // The file entry the facade builds from a found record.
  static LocalRecordFileEntry entryOf(const Kelm_RecordInfo& r) {
    LocalRecordFileEntry e;
    std::memset(&e, 0, sizeof e);
    e.DeviceID = r.DeviceID;
    e.RecordType = uint8_t(r.RecordType);
    e.Channel = uint8_t(r.Channel);
    e.StartTime = int32_t(r.StartTime);
    e.EndTime = int32_t(r.EndTime);
    std::memcpy(e.FilePath, r.FileName, sizeof e.FilePath);
    e.FileSize = r.FileSize;
    return e;
  }

  // Posts a request as the playback facade does; its sequence id.
  static int post(int code, std::initializer_list<std::pair<int, int32_t>> words,
                  const std::string& text60 = {}, const std::string& text316 = {}) {
    ClientEvent e;
    e.code() = code;
    e.kind() = MessageKind::Request;
    for (auto [word, value] : words) e.word(word) = value;
    e.setText1(text60.c_str());
    e.setText2(text316.c_str());
    EXPECT_EQ(CAppThread::postMessage(e), 0);
    return e.seqId();
  }
  std::optional<int> replyOf(int seqId) {
    waitFor([&] { return m_factory->playback.replyTo(seqId).has_value(); });
    return m_factory->playback.replyTo(seqId);
  }

  // A playback window with a surface on screen, registered with the engine.
  void* showWindow() {
    m_surface = std::make_unique<plivex::SoftwareSurface>();
    m_surface->resize(352, 288);
    m_surface->show();
    void* surface = static_cast<plivex::IVideoSurface*>(m_surface.get());
    Kelm_Client_CreatePlayWindow(kWindow, surface, kPlaybackKind);
    return surface;
  }

  int openPlayback(const Kelm_RecordInfo& r, int64_t startTime) {
    PlaybackFileRequest request;
    request.key = kWindow;
    request.deviceId = m_device;
    request.channel = kChannel;
    request.windowId = kWindow;
    request.surface = showWindow();
    request.startTime = startTime;
    request.files = {entryOf(r)};
    CPlaybackSessionRegistry::Instance()->addFileSession(request);
    return post(BusCode::OpenSession, {{4, kWindow}, {5, Session::kFilePlayback}});
  }

  int32_t fileDownload(const Kelm_RecordInfo& r) {
    PlaybackFileRequest request;
    request.key = CPlaybackSessionRegistry::Instance()->newHandle();
    request.deviceId = m_device;
    request.channel = kChannel;
    request.files = {entryOf(r)};
    CPlaybackSessionRegistry::Instance()->addFileSession(request);
    m_lastSeq = post(BusCode::OpenSession, {{4, request.key}, {5, Session::kFileDownload}}, folder());
    return request.key;
  }

  int32_t timeDownload(int64_t begin, int64_t end, const std::string& name) {
    TimeRangeRequest request;
    request.handle = CPlaybackSessionRegistry::Instance()->newHandle();
    request.begin = begin;
    request.end = end;
    request.deviceId = m_device;
    request.channel = kChannel;
    request.windowId = 0;
    CPlaybackSessionRegistry::Instance()->addTimeDownload(request);
    m_lastSeq =
        post(BusCode::OpenSession, {{4, request.handle}, {5, Session::kTimeDownload}}, folder(), name);
    return request.handle;
  }

  uint64_t presented() const {
    PLIVEX_FrameStats stats{};
    PLIVEX_GetFrameStats(kWindow, &stats);
    return stats.presented;
  }

  // What devicesim served for the finished download of that file ("" for a time range) and begin.
  kelmtest::DeviceSim::ServedDownload served(const std::string& file, int64_t begin) {
    kelmtest::DeviceSim::ServedDownload entry;
    waitFor([&] { return (entry = m_sim.servedDownload(1, file, begin)).found; });
    return entry;
  }

  std::vector<std::string> controlsReceived() { return m_sim.playbackControls(1); }

  std::vector<Found> found() const {
    QMutexLocker lock(&m_mutex);
    return m_found;
  }
  std::vector<Raised> raised(int event) const {
    QMutexLocker lock(&m_mutex);
    std::vector<Raised> out;
    for (const Raised& r : m_raised)
      if (r.event == event) out.push_back(r);
    return out;
  }

  std::string folder() const { return m_home.path().toStdString() + "/downloads"; }

  static int callback(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t, int,
                      void* user) {
    auto* self = static_cast<PlaybackDeviceSimTest*>(user);
    QMutexLocker lock(&self->m_mutex);
    if (category == KELM_EVENT_DEVICE && event == 12) {
      Found f{a3, a4, a5, {}};
      if (a5 == 1 && pointer) std::memcpy(&f.record, reinterpret_cast<const void*>(pointer), sizeof f.record);
      self->m_found.push_back(f);
    } else if (category == KELM_EVENT_MEDIA) {
      Raised r{event, a3, a4, a5, {}};
      if ((event == 12 || event == 13) && pointer) r.text = reinterpret_cast<const char*>(pointer);
      self->m_raised.push_back(r);
    }
    return 0;
  }

  static inline std::unique_ptr<kelmtest::DeviceSim> s_sim;
  static inline int64_t s_started = 0;

  QTemporaryDir m_home;
  kelmtest::DeviceSim& m_sim = *s_sim;
  std::unique_ptr<PlaybackTestFactory> m_factory;
  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
  std::unique_ptr<plivex::SoftwareSurface> m_surface;
  int m_device = 0;
  int m_lastSeq = 0;

  mutable QMutex m_mutex;
  std::vector<Found> m_found;
  std::vector<Raised> m_raised;
};

TEST_F(PlaybackDeviceSimTest, AHundredAndFiftyRecordFilesGiveAHundredAndFiftyEventsAndTheEndMark) {
  addDevice();
  const int64_t first = catalogueMinute(4);
  const std::vector<Found> answer = search(first, 150, 7);
  ASSERT_EQ(answer.size(), 151u);
  for (size_t i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    const Found& f = answer[i];
    EXPECT_EQ(f.device, m_device);
    EXPECT_EQ(f.channel, kChannel);
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.record.DeviceID, m_device);
    EXPECT_EQ(f.record.Origin, 1);
    EXPECT_EQ(f.record.StartTime, first + int64_t(i) * kMinute) << "one file per minute, in time order";
    EXPECT_EQ(f.record.EndTime, f.record.StartTime + kMinute);
    EXPECT_GE(f.record.RecordType, 1);
    EXPECT_LE(f.record.RecordType, 4);
    EXPECT_NE(std::strstr(f.record.FileName, "/sim/"), nullptr);
  }
  EXPECT_EQ(answer.back().status, -2) << "the search's end mark";
}

TEST_F(PlaybackDeviceSimTest, APlaybackByFileShowsPicturesWithPositionsRisingToTheEnd) {
  addDevice();
  const Kelm_RecordInfo r = recordAt(catalogueMinute(3));
  // From fifty seconds in, the last ten seconds of the file play.
  const int seq = openPlayback(r, r.StartTime + 50);
  EXPECT_EQ(replyOf(seq), 0);
  ASSERT_TRUE(waitFor([&] { return m_surface->convertedCount() > 0; })) << "pictures in the window's surface";
  const std::vector<Raised> opened = raised(8);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(std::vector<int>({opened[0].a3, opened[0].a4, opened[0].a5}),
            std::vector<int>({m_device, kChannel, kWindow}));
  EXPECT_GT(CClientCore::current()->playbackWindow(kWindow)->sessionId(), 0) << "the window knows its handle";

  ASSERT_TRUE(waitFor(
      [&] {
        const std::vector<int> v = m_factory->playback.values(IPlaybackListener::kPosition, kWindow);
        return !v.empty() && v.back() == Session::kFinished;
      },
      kPlayBound));
  const std::vector<int> all = m_factory->playback.values(IPlaybackListener::kPosition, kWindow);
  // The device may report a position of the file's start before the start
  // position reaches it; from fifty of sixty seconds on, positions only rise.
  const auto from = std::find_if(all.begin(), all.end(), [](int p) { return p >= 800; });
  ASSERT_NE(from, all.end()) << ::testing::PrintToString(all);
  EXPECT_LE(from - all.begin(), 2) << ::testing::PrintToString(all);
  const std::vector<int> positions(from, all.end());
  EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << ::testing::PrintToString(all);
  EXPECT_GE(positions.size(), 5u) << "about one position a second";
  EXPECT_EQ(std::count(all.begin(), all.end(), Session::kFinished), 1);
}

TEST_F(PlaybackDeviceSimTest, SpeedPauseStepsResumeAndSeekTakeEffect) {
  addDevice();
  const Kelm_RecordInfo r = recordAt(catalogueMinute(3));
  ASSERT_EQ(replyOf(openPlayback(r, 0)), 0);
  auto positions = [&] { return m_factory->playback.values(IPlaybackListener::kPosition, kWindow); };
  ASSERT_TRUE(waitFor([&] { return !positions().empty() && presented() > 0; }));

  // Faster twice, slower three times: the device is asked for each level.
  // As the facade does, the window's picture keeps pace with the device.
  media::CDecodeChannel* channel = media::CDecodeChannelPool::Instance()->channel(kWindow);
  ASSERT_NE(channel, nullptr);
  for (int code : {408, 408, 409, 409, 409}) {
    post(code, {{5, 0}, {11, kWindow}});
    EXPECT_TRUE(code == 408 ? channel->PlayFast(0) : channel->PlaySlow(0));
  }
  const std::vector<std::string> speeds = {"fast 1", "fast 2", "fast 1", "fast 0", "slow 1"};
  ASSERT_TRUE(waitFor([&] { return controlsReceived().size() >= speeds.size(); }))
      << ::testing::PrintToString(controlsReceived());
  EXPECT_EQ(controlsReceived(), speeds);
  post(408, {{5, 0}, {11, kWindow}});  // back to normal speed: "slow 0"
  EXPECT_TRUE(channel->PlayFast(0));

  EXPECT_EQ(replyOf(post(BusCode::PauseResume, {{4, kWindow}, {5, 0}, {11, 1}})), 0);
  // Single frames while paused: each shows one more picture.
  const uint64_t before = presented();
  post(410, {{5, 0}, {11, kWindow}});
  ASSERT_TRUE(waitFor([&] { return presented() > before; })) << "a step forward shows the next picture";
  const uint64_t stepped = presented();
  post(410, {{5, 0}, {11, kWindow}});
  ASSERT_TRUE(waitFor([&] { return presented() > stepped; }));

  // Resume: positions move on.
  const size_t reported = positions().size();
  EXPECT_EQ(replyOf(post(BusCode::PauseResume, {{4, kWindow}, {5, 0}, {11, 0}})), 0);
  ASSERT_TRUE(waitFor([&] { return positions().size() > reported + 1; }));
  ASSERT_LT(positions().back(), 450);

  // Seek past the middle: the positions jump there.
  EXPECT_EQ(replyOf(post(BusCode::Seek, {{4, kWindow}, {5, 0}, {12, 500}})), 0);
  ASSERT_TRUE(waitFor([&] { return positions().back() >= 500; })) << ::testing::PrintToString(positions());
  const std::vector<std::string> all = controlsReceived();
  EXPECT_EQ(std::vector<std::string>(all.begin() + long(speeds.size()), all.end()),
            (std::vector<std::string>{"slow 0", "pause 0", "resume 0", "seek 30"}));
}

TEST_F(PlaybackDeviceSimTest, AFileDownloadWritesWhatTheDeviceServedUnderTheSanitisedDeviceName) {
  addDevice("Lobby/Cam 1");
  const Kelm_RecordInfo r = recordAt(catalogueMinute(2));
  const int32_t key = fileDownload(r);
  EXPECT_EQ(replyOf(m_lastSeq), 0);
  ASSERT_TRUE(waitFor([&] {
    const std::vector<int> v = m_factory->playback.values(IPlaybackListener::kProgress, key);
    return !v.empty() && v.back() == Session::kFinished;
  }));
  const std::string path = folder() + "/Lobby_Cam 1_1_202435972.h265x";
  const std::optional<ClientEvent> done = m_factory->playback.last(IPlaybackListener::kProgress, key);
  ASSERT_TRUE(done);
  EXPECT_EQ(std::string(done->text2()), path);
  EXPECT_STREQ(done->payload(), r.FileName);
  EXPECT_EQ(done->word(13), m_device);

  EXPECT_TRUE(kelmtest::holdsServedBytes(path, served(r.FileName, r.StartTime)))
      << "byte for byte what the device served";
  const std::vector<int> progress = m_factory->playback.values(IPlaybackListener::kProgress, key);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), Session::kFinished), 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end())) << ::testing::PrintToString(progress);
}

TEST_F(PlaybackDeviceSimTest, ATimeDownloadWritesWhatTheDeviceServedUnderTheDevicesName) {
  addDevice();
  const int64_t begin = catalogueMinute(2);
  const int32_t handle = timeDownload(begin, begin + 2 * kMinute, "two minutes");
  EXPECT_EQ(replyOf(m_lastSeq), 0);
  ASSERT_TRUE(waitFor([&] {
    const std::vector<int> v = m_factory->playback.values(IPlaybackListener::kProgress, handle);
    return !v.empty() && v.back() == Session::kFinished;
  }));
  const std::optional<ClientEvent> done = m_factory->playback.last(IPlaybackListener::kProgress, handle);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->word(5), Session::kTimeDownload);
  EXPECT_STREQ(done->payload(), "two minutes");
  const std::string name = "ch00_" + std::to_string(begin) + ".h264";
  EXPECT_EQ(std::string(done->text2()), name) << "the name the device chose";

  EXPECT_TRUE(kelmtest::holdsServedBytes(folder() + "/" + name, served("", begin)));
  const std::vector<int> progress = m_factory->playback.values(IPlaybackListener::kProgress, handle);
  EXPECT_EQ(std::count(progress.begin(), progress.end(), Session::kFinished), 1);
}

TEST_F(PlaybackDeviceSimTest, AStalledDownloadIsReportedAfterTenSecondsAndItsChannelRefusesASecond) {
  addDevice();
  const Kelm_RecordInfo r = recordAt(catalogueMinute(1));
  ASSERT_TRUE(m_sim.stall(1, true));
  const int32_t key = fileDownload(r);
  EXPECT_EQ(replyOf(m_lastSeq), 0);

  // A second download of the channel is refused while the first holds it.
  const int64_t begin = catalogueMinute(1);
  timeDownload(begin, begin + kMinute, "refused");
  EXPECT_EQ(replyOf(m_lastSeq), CPlayBackMdl::kReplyBusy);
  ASSERT_TRUE(waitFor([&] { return !raised(13).empty(); }));
  EXPECT_EQ(raised(13)[0].a5, -1);
  EXPECT_EQ(raised(13)[0].text, "refused");

  // Ten seconds of silence on the module's clock are a stall.
  EXPECT_TRUE(m_factory->playback.values(IPlaybackListener::kStalled, key).empty());
  m_factory->seconds += Session::kStallSeconds;
  ASSERT_TRUE(waitFor([&] { return !m_factory->playback.values(IPlaybackListener::kStalled, key).empty(); }));
  EXPECT_TRUE(m_factory->playback.values(IPlaybackListener::kProgress, key).empty());

  // The facade stops a stalled file download.
  EXPECT_EQ(replyOf(post(BusCode::StopSession, {{4, key}, {5, Session::kFileDownload}})), 0);
  ASSERT_TRUE(waitFor([&] { return !raised(12).empty(); }));
  EXPECT_EQ(raised(12)[0].a5, -2);
  EXPECT_EQ(raised(12)[0].text, r.FileName);
  EXPECT_TRUE(waitFor([&] { return m_sim.streams(1) == 0; })) << "the device's download ended";
}

}  // namespace
}  // namespace playbacktest
