// The facade's start and stop, its threading rule, the alarm sounds, the
// playback stop entries and a stress run of engine events from several
// threads while the GUI thread takes them.
#include <QThread>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "FacadeFixture.h"
#include "WaitFor.h"

namespace facadetest {
namespace {

using Lifecycle = FacadeTest;

TEST_F(Lifecycle, StartsTheEngineWithItsCallbackAndStopsItAfterTheSounds) {
  {
    std::lock_guard lock(fakeEngine().mutex);
    EXPECT_EQ(fakeEngine().callback, &CGlobalLogic::onEngineEvent);
    EXPECT_EQ(fakeEngine().user, m_logic.get());
  }
  m_settings.alarms = {0};
  m_settings.sounds = {0};
  fire(8, 0, 5, 0, 1700000000, 0);
  ASSERT_EQ(m_sounds.played, QStringList{"/sounds/en/lost.wav"});
  EXPECT_EQ(fakeEngine().takeCalls(), std::vector<std::string>{"GetDeviceAlarmSettingConfig(5,0,p)"})
      << "the alarm's linkage is read for its snapshots";

  m_signals.reset();
  m_logic.reset();
  EXPECT_EQ(m_sounds.stopped, QStringList{"/sounds/en/lost.wav"}) << "a sound still playing is stopped";
  EXPECT_EQ(fakeEngine().takeCalls(), std::vector<std::string>{"UnInit()"});
  std::lock_guard lock(fakeEngine().mutex);
  EXPECT_EQ(fakeEngine().callback, nullptr);
}

TEST_F(Lifecycle, InstanceIsOneAndUnInstanceTwiceIsHarmless) {
  FacadeServices services;
  services.engine = fakeEngineApi();
  CGlobalLogic::installServices(services);
  CGlobalLogic* first = CGlobalLogic::Instance();
  EXPECT_EQ(CGlobalLogic::Instance(), first);
  CGlobalLogic::UnInstance();
  CGlobalLogic::UnInstance();
  const auto calls = fakeEngine().callsOf("UnInit");
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Lifecycle, SlotsRunOnTheGuiThreadAfterTheCallbackReturned) {
  fakeEngine().addDevice(5, 0, 1, 0);
  QThread* slotThread = nullptr;
  QObject::connect(m_logic.get(), &CGlobalLogic::deviceConnected, m_logic.get(),
                   [&](int) { slotThread = QThread::currentThread(); });
  std::thread engine([&] { CGlobalLogic::onEngineEvent(1, 4, 5, 0, 1, 0, 0, 0, m_logic.get()); });
  engine.join();
  EXPECT_EQ(m_signals->all(), QStringList{"updateDeviceStatus(5,1)"}) << "nothing reached the GUI thread yet";
  settle();
  EXPECT_EQ(slotThread, QThread::currentThread());
  EXPECT_TRUE(m_signals->all().contains("deviceConnected(5)"));
}

TEST_F(Lifecycle, AlarmWithItsSwitchOffProducesNothing) {
  m_settings.alarms = {1, 2};
  m_settings.sounds = {0, 1, 2};
  fire(8, 0, 5, 2, 1700000000, 0);
  EXPECT_TRUE(m_signals->all().isEmpty());
  EXPECT_TRUE(m_logs.entries().empty());
  EXPECT_TRUE(m_sounds.played.isEmpty());
}

TEST_F(Lifecycle, AlarmSoundPlaysOnceWhileItStillPlays) {
  m_settings.alarms = {0, 2};
  m_settings.sounds = {0, 2};
  fire(8, 0, 5, 0, 1700000000, 0);
  fire(8, 0, 5, 1, 1700000000, 0);
  EXPECT_EQ(m_sounds.played, QStringList{"/sounds/en/lost.wav"});
  fire(8, 2, 5, 1, 1700000000, 0);
  EXPECT_EQ(m_sounds.played.size(), 2) << "another type plays beside it";
  m_sounds.finishAll();
  fire(8, 0, 5, 0, 1700000000, 0);
  EXPECT_EQ(m_sounds.played.size(), 3);
  EXPECT_EQ(m_sounds.created.size(), 2) << "one slot per type, kept";
}

TEST_F(Lifecycle, AlarmSwitchOnButSoundOffIsLoggedSilently) {
  m_settings.alarms = {0};
  fire(8, 0, 5, 0, 1700000000, 0);
  EXPECT_EQ(m_logs.entries().size(), 1u);
  EXPECT_TRUE(m_sounds.played.isEmpty());
}

TEST_F(Lifecycle, AlarmTimeIsTheAlarmsLocalTime) {
  m_settings.alarms = {3};
  Kelm_LogInfo seen;
  std::memset(&seen, 0, sizeof seen);
  QObject::connect(m_logic.get(), &CGlobalLogic::alarmInfo, m_logic.get(), [&](Kelm_LogInfo e) { seen = e; });
  const int when = 1710491400;
  fire(8, 3, 5, 2, when, 0);
  const QDateTime local = QDateTime::fromSecsSinceEpoch(when).toLocalTime();
  EXPECT_EQ(seen.Year, local.date().year());
  EXPECT_EQ(seen.Month, local.date().month());
  EXPECT_EQ(seen.Day, local.date().day());
  EXPECT_EQ(seen.Hour, local.time().hour());
  EXPECT_EQ(seen.Minute, local.time().minute());
  EXPECT_EQ(seen.Second, local.time().second());
  EXPECT_EQ(seen.RowID, -1);
}

TEST_F(Lifecycle, WindowModeGoesToThePagesThatRunTheirLayout) {
  QObject tourPage;
  QObject alarmPage;
  fire(3, 17, 0, 0, 4);
  EXPECT_TRUE(m_signals->take().isEmpty());
  m_logic->tourWidget = &tourPage;
  fire(3, 17, 0, 0, 4);
  EXPECT_EQ(m_signals->take(), QStringList{"tourChangeWindowMode(4)"});
  m_logic->alarmLinkWidget = &alarmPage;
  fire(3, 17, 0, 0, 9);
  EXPECT_EQ(m_signals->take(), (QStringList{"tourChangeWindowMode(9)", "alarmLinkChangeWindowMode(9)"}));
}

TEST_F(Lifecycle, PlaybackEndWritesTheStopEntryOfTheLastPlayback) {
  CGlobalLogic::onPlaybackProgress(300, -1, 100, 0, m_logic.get());
  EXPECT_TRUE(m_logs.entries().empty()) << "no playback ran";

  fire(3, 15, 5, 2, 0, 0, 0, 1);  // a device playback starts
  CGlobalLogic::onPlaybackProgress(300, 50, 100, 0, m_logic.get());
  CGlobalLogic::onPlaybackProgress(300, -1, 100, 0, m_logic.get());
  CGlobalLogic::onPlaybackProgress(300, -1, 100, 0, m_logic.get());
  QStringList logs;
  for (const Kelm_LogInfo& e : m_logs.entries()) logs << logText(e);
  EXPECT_EQ(logs, (QStringList{"log{0,9,5,2,0,operator,Device Playback}",
                               "log{0,10,5,2,0,operator,Device Playback}"}));
  EXPECT_EQ(m_signals->only({"playbackTimePos"}),
            (QStringList{"playbackTimePos(300,-1,100)", "playbackTimePos(300,50,100)",
                         "playbackTimePos(300,-1,100)", "playbackTimePos(300,-1,100)"}));
}

TEST_F(Lifecycle, LocalPlaybackEndLogsEveryEnd) {
  fire(3, 15, 6, 1, 0, 0, 0, 0);  // a local playback starts
  CGlobalLogic::onPlaybackProgress(320, -1, 10, 0, m_logic.get());
  CGlobalLogic::onPlaybackProgress(320, -1, 10, 0, m_logic.get());
  std::vector<int> types = logSubTypes();
  EXPECT_EQ(types, (std::vector<int>{9, 10, 10}));
  EXPECT_STREQ(m_logs.entries().back().Info, "Local Playback");
}

// Events from several engine threads at a high rate while the GUI thread
// takes them. Every payload is freed as soon as its callback returns; under
// AddressSanitizer a signal that kept a pointer into it would be caught when
// the GUI receivers read what arrived.
TEST_F(Lifecycle, StressEventsFromEngineThreadsWhileTheGuiTakesThem) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 1500;
  m_settings.alarms = {0};
  std::atomic<int> names{0}, positions{0}, records{0}, alarms{0}, bad{0};
  QObject receiver;
  QObject::connect(m_logic.get(), &CGlobalLogic::updateChannelNames, &receiver, [&](int, QByteArray b, int) {
    if (b.size() != 4096 || b.at(0) != char(0x11) || b.at(4095) != char(0x5A)) ++bad;
    ++names;
  });
  QObject::connect(m_logic.get(), &CGlobalLogic::updateDownloadFilesPos, &receiver,
                   [&](int, int, int, QString file, QString folder, int) {
                     if (!file.startsWith("file-") || folder != "folder") ++bad;
                     ++positions;
                   });
  QObject::connect(m_logic.get(), &CGlobalLogic::recordSearched, &receiver,
                   [&](int, int, Kelm_RecordInfo r, int) {
                     if (std::strncmp(r.FileName, "rec.h264", sizeof r.FileName) != 0) ++bad;
                     ++records;
                   });
  QObject::connect(m_logic.get(), &CGlobalLogic::alarmInfo, &receiver, [&](Kelm_LogInfo) { ++alarms; });
  m_signals.reset();  // the recorder would serialise the threads; the receivers count instead

  std::atomic<int> running{kThreads};
  std::vector<std::thread> engine;
  for (int t = 0; t < kThreads; ++t) {
    engine.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        auto names = std::make_unique<std::vector<char>>(4096, char(0x11));
        names->back() = char(0x5A);
        CGlobalLogic::onEngineEvent(4, 4, t, 0, 1, reinterpret_cast<intptr_t>(names->data()), 0, 0,
                                    m_logic.get());
        names.reset();

        auto file = std::make_unique<std::string>("file-" + std::to_string(i));
        auto folder = std::make_unique<std::string>("folder");
        CGlobalLogic::onEngineEvent(3, 10, t, 0, 0, reinterpret_cast<intptr_t>(file->c_str()),
                                    reinterpret_cast<intptr_t>(folder->c_str()), i, m_logic.get());
        file.reset();
        folder.reset();

        auto record = std::make_unique<Kelm_RecordInfo>();
        std::memset(record.get(), 0, sizeof *record);
        std::strcpy(record->FileName, "rec.h264");
        CGlobalLogic::onEngineEvent(1, 12, t, 0, 1, reinterpret_cast<intptr_t>(record.get()), 0, 0,
                                    m_logic.get());
        record.reset();

        CGlobalLogic::onEngineEvent(8, 0, t, 0, 1700000000, 0, 0, 0, m_logic.get());
      }
      --running;
    });
  }
  const int total = kThreads * kRounds;
  EXPECT_TRUE(kelmtest::waitFor([&] {
    return running == 0 && names == total && positions == total && records == total && alarms == total;
  }));
  for (std::thread& t : engine) t.join();
  settle();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_EQ(m_logs.entries().size(), size_t(total)) << "every alarm reached the log";
}

}  // namespace
}  // namespace facadetest
