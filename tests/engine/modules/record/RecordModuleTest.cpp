// The record module's workers on injected disks, clock and plans: the disk
// check chooses the record disk and stops the recordings when no disk has
// room, the plan scheduler starts the plans into the chosen disk, the
// recycler runs when a disk is nearly full and overwriting is on.
#include <gtest/gtest.h>

#include <QMutex>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "OpenDescriptors.h"
#include "WaitFor.h"
#include "core/CProcessBase.h"
#include "core/EngineVocabulary.h"
#include "core/IRecordingControl.h"
#include "kelmconf/IniFile.h"
#include "modules/record/CRecordMdl.h"
#include "store/CRecordPlanSettings.h"
#include "store/SqliteStore.h"

namespace {

// The router's place: a running bus module that keeps the notifications the
// record module posts.
class NotificationSink : public CProcessBase {
 public:
  // The thread runs from construction on, so the sink can already take notifications when the
  // module is built with a pointer to it.
  NotificationSink() : CProcessBase(nullptr, false) { startThread(kInheritPriority); }
  // The thread calls onNotify, which uses this class's mutex and list. It has to end here, because
  // those members are gone by the time the base destructor runs.
  ~NotificationSink() override {
    if (!StopThread(-1)) waitStopped();
  }
  // Hands out a copy made under the lock, so a caller can walk the messages while the sink's
  // thread goes on adding to its own list.
  std::vector<ProcessMessage> received() const {
    QMutexLocker lock(&m_mutex);
    return m_received;
  }
  // Takes no lock itself: received() locks the mutex, and a QMutex locked twice by one thread
  // would deadlock.
  size_t countOf(int code) const {
    size_t n = 0;
    for (const auto& m : received()) n += m.code() == code ? 1 : 0;
    return n;
  }

 protected:
  int onNotify(const ProcessMessage& m) override {
    QMutexLocker lock(&m_mutex);
    m_received.push_back(m);
    return 0;
  }

 private:
  mutable QMutex m_mutex;
  std::vector<ProcessMessage> m_received;
};

// What the module asked of the monitor facade, in order.
class RecordingCalls : public IRecordingControl {
 public:
  // Each call is kept as one line of text that the tests compare in full: device 4, channel 2 and
  // folder /x give "start 4:2 /x", and window 3 gives "start w3 /x".
  void startChannelRecord(int d, int c, const QString& folder) override {
    add("start " + std::to_string(d) + ":" + std::to_string(c) + " " + folder.toStdString());
  }
  void stopChannelRecord(int d, int c) override {
    add("stop " + std::to_string(d) + ":" + std::to_string(c));
  }
  void startWindowRecord(int w, const QString& folder) override {
    add("start w" + std::to_string(w) + " " + folder.toStdString());
  }
  void stopWindowRecord(int w) override { add("stop w" + std::to_string(w)); }
  void stopAllRecordings() override { add("stop all"); }

  // Matches the whole line, folder included, and counts a call made at any time since the last
  // clear(). It cannot tell one call from several.
  bool saw(const std::string& call) const {
    QMutexLocker lock(&m_mutex);
    for (const auto& c : m_calls)
      if (c == call) return true;
    return false;
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
  }

 private:
  void add(std::string call) {
    QMutexLocker lock(&m_mutex);
    m_calls.push_back(std::move(call));
  }
  mutable QMutex m_mutex;
  std::vector<std::string> m_calls;
};

// Runs the real module with its workers against a disk table, a fixed clock and a recording facade
// held by the fixture. A test sets disks, settings and plans first, then calls startModule and
// polls for the effect, since everything happens on the workers' threads.
class RecordModuleTest : public ::testing::Test {
 protected:
  // Free space in the tests is written as this reserve plus a margin. A margin above 1024 MB lets
  // a disk be chosen, one from 1 to 1024 counts as nearly full, and zero or less means no room.
  static constexpr int kReserveMb = 5000;

  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    CRecordPlanSettings::Instance()->reset();
  }
  void TearDown() override {
    // The module goes first: its workers use the same settings singleton, so a reset while they
    // still run could be overwritten and leak into the next test.
    m_module.reset();
    CRecordPlanSettings::Instance()->reset();
  }

  CRecordPlanSettings& settings() { return *CRecordPlanSettings::Instance(); }
  QString ini() const { return m_dir.filePath("config.ini"); }

  void setFree(const QString& disk, int64_t mb) {
    QMutexLocker lock(&m_freeMutex);
    m_free[disk] = mb;
  }
  // A disk without an entry has 0 MB free, which puts it 5000 MB below the reserve, like a disk
  // that cannot be asked. The count check keeps the lookup from adding an entry.
  int64_t freeOf(const QString& disk) {
    QMutexLocker lock(&m_freeMutex);
    return m_free.count(disk) ? m_free[disk] : 0;
  }

  // The client's record settings: these disks, the reserve, overwriting.
  void useLocalDisks(const QStringList& disks, bool overwrite) {
    ASSERT_TRUE(settings().saveLocal(ini(), CRecordPlanSettings::toRecord(kReserveMb, 30, overwrite, disks)));
  }

  // Call this last in a test's setup: the workers start before it returns and read the settings,
  // the plans and the recycle hook from then on.
  void startModule(int clientType) {
    CRecordMdl::Services s;
    s.monitor = [this]() -> IRecordingControl* { return &m_calls; };
    s.clientType = [clientType] { return clientType; };
    s.reloadServiceSettings = [this] {
      m_reloads.fetch_add(1);
      settings().loadService(ini());
    };
    s.freeMb = [this](const QString& disk) { return freeOf(disk); };
    s.now = [] { return QDateTime(QDate(2024, 5, 12), QTime(10, 0)); };  // a Sunday
    s.recycle = [this] {
      // The hook runs before the counter goes up, so a test that reads n rounds knows that n hook
      // calls have finished.
      if (m_recycleHook) m_recycleHook();
      m_recycles.fetch_add(1);
      return 10;
    };
    // Read on a worker's thread without a lock, so m_plans must be filled before startModule and
    // left alone afterwards.
    s.servicePlans = [this] { return m_plans; };
    s.diskCheckPause = std::chrono::milliseconds(2);
    s.noDiskPause = std::chrono::milliseconds(2);
    s.schedulerPass = std::chrono::milliseconds(1);
    m_module = std::make_unique<CRecordMdl>(&m_sink, s);
    m_module->startRecordThread();
  }

  QTemporaryDir m_dir;
  NotificationSink m_sink;
  RecordingCalls m_calls;
  QMutex m_freeMutex;
  std::map<QString, int64_t> m_free;
  std::atomic<int> m_reloads{0};
  std::atomic<int> m_recycles{0};
  std::function<void()> m_recycleHook;  // runs in each round, on the recycler's thread
  std::vector<Kelm_RecordPlanTime> m_plans;
  std::unique_ptr<CRecordMdl> m_module;
};

// The plan carries no times of its own: all other fields stay zero, and the tests expect it to be
// due at the fixed clock's time.
WindowRecordPlan wholeDayPlan(int window) {
  WindowRecordPlan p{};
  p.Wnd = window;
  p.Enable = 1;
  p.bDaysWeek = 1;
  return p;
}

// The margins are 500 and 2000 MB. The first disk lies above the reserve but not above 1024, so
// the choice passes on to the second.
TEST_F(RecordModuleTest, TheDiskWithRoomIsChosenAndTheWindowPlansRecordIntoIt) {
  setFree("/rec/one/", kReserveMb + 500);
  setFree("/rec/two/", kReserveMb + 2000);
  useLocalDisks({"/rec/one/", "/rec/two/"}, false);
  settings().addWindowPlan(wholeDayPlan(3));
  startModule(0);

  ASSERT_TRUE(kelmtest::waitFor([&] { return m_calls.saw("start w3 /rec/two/Records/Local Records"); }));
  EXPECT_EQ(settings().recordFolder(), "/rec/two/Records/Local Records");
  EXPECT_TRUE(settings().diskReady());
  EXPECT_TRUE(m_module->schedulerRunning());
  EXPECT_FALSE(m_calls.saw("stop all"));
  EXPECT_EQ(m_sink.countOf(BusCode::RecordDiskFull), 0u);
  EXPECT_EQ(m_recycles.load(), 0) << "overwriting is off";
}

TEST_F(RecordModuleTest, WhenNoDiskHasRoomTheRecordingsStopAndTheProgramIsToldUntilSpaceIsFreeAgain) {
  setFree("/rec/one/", kReserveMb + 3000);
  useLocalDisks({"/rec/one/", "/rec/two/"}, false);
  settings().addWindowPlan(wholeDayPlan(0));
  startModule(0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_calls.saw("start w0 /rec/one/Records/Local Records"); }));

  setFree("/rec/one/", kReserveMb);  // at the reserve: no room
  // Two notifications rather than one show that the check repeats the message for as long as no
  // disk has room.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_sink.countOf(BusCode::RecordDiskFull) >= 2; }));
  EXPECT_TRUE(m_calls.saw("stop all"));
  EXPECT_FALSE(settings().diskReady());
  EXPECT_TRUE(settings().recordFolder().isEmpty());
  const ProcessMessage note = m_sink.received().back();
  EXPECT_EQ(note.kind(), MessageKind::Notification);
  EXPECT_EQ(note.source, ModuleId::Monitor);
  EXPECT_EQ(note.destination, ModuleId::Application);

  // The scheduler starts nothing while recording is not allowed.
  m_calls.clear();
  // The first disk stays at a margin of 0, so only the second, now 4000 MB above the reserve, can
  // bring the recording back.
  setFree("/rec/two/", kReserveMb + 4000);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_calls.saw("start w0 /rec/two/Records/Local Records"); }));
  EXPECT_TRUE(settings().diskReady());
}

TEST_F(RecordModuleTest, NearlyFullDisksChooseNoneKeepTheFlagAndRecycleWhenOverwriting) {
  setFree("/rec/one/", kReserveMb + 500);
  setFree("/rec/two/", kReserveMb + 300);
  useLocalDisks({"/rec/one/", "/rec/two/"}, true);
  // The flag and the folder start with values the check would not choose here, so the test can
  // tell a cleared folder from one never written and a kept flag from one set false.
  settings().setDiskReady(true);
  settings().setRecordFolder("/old/Records/Local Records");
  startModule(0);

  ASSERT_TRUE(kelmtest::waitFor([&] { return m_recycles.load() >= 2; }))
      << "a round at every check that finds the disk nearly full";
  EXPECT_TRUE(settings().recordFolder().isEmpty());
  EXPECT_TRUE(settings().diskReady()) << "the flag keeps its value";
  EXPECT_EQ(m_sink.countOf(BusCode::RecordDiskFull), 0u);
  EXPECT_FALSE(m_calls.saw("stop all"));
}

// A disk kept near its reserve with overwriting on asks for a round at every
// check: the rounds run on one thread, whose store connection is opened once,
// so the process's descriptors stay flat however long the disk stays full.
TEST_F(RecordModuleTest, RecyclingRoundsRunOnOneThreadAndLeakNoDescriptors) {
  class IndexStore : public SqliteStore {
   public:
    explicit IndexStore(const QString& file) : SqliteStore(QStringLiteral("recycle-probe"), file) {}
  };
  IndexStore index(m_dir.filePath("storage.db"));
  QMutex threadsMutex;
  std::set<std::thread::id> threads;
  // The query makes each round use the store on the thread that runs it, and the set collects the
  // distinct thread ids.
  m_recycleHook = [&] {
    SqliteStore::Rows rows;
    index.select(QStringLiteral("SELECT 1"), {}, rows);
    QMutexLocker lock(&threadsMutex);
    threads.insert(std::this_thread::get_id());
  };
  setFree("/rec/one/", kReserveMb + 300);
  useLocalDisks({"/rec/one/"}, true);
  startModule(0);
  // Two rounds pass before the first count, so that descriptors opened once for the recycler's
  // thread are part of the baseline.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_recycles.load() >= 2; }));
  const int before = kelmtest::openDescriptorCount();
  const int roundsBefore = m_recycles.load();
  // Over 100 rounds a leak of one descriptor per round would add about 100, far beyond the
  // allowance of 3.
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_recycles.load() >= roundsBefore + 100; }));
  // A little room for descriptors the test's other threads may hold for a
  // moment; a leak grows by one or more per round.
  EXPECT_LE(kelmtest::openDescriptorCount(), before + 3);
  EXPECT_TRUE(m_module->recyclerRunning()) << "the recycler waits for the next check";
  // The hook refers to locals of this test, so the module must be gone before they are. Ending it
  // also means no further round can add a thread id.
  m_module.reset();
  QMutexLocker lock(&threadsMutex);
  EXPECT_EQ(threads.size(), 1u);
}

TEST_F(RecordModuleTest, DisksTakenAwayStopTheRecordings) {
  setFree("/rec/one/", kReserveMb + 3000);
  useLocalDisks({"/rec/one/"}, false);
  startModule(0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return settings().diskReady(); }));

  // The list is emptied while the module runs, so the next checks see no disks at all, a case kept
  // apart from disks without room.
  useLocalDisks({}, false);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_calls.saw("stop all"); }));
  EXPECT_FALSE(settings().diskReady());
  EXPECT_EQ(m_sink.countOf(BusCode::RecordDiskFull), 0u) << "no disk is not a full disk";
}

TEST_F(RecordModuleTest, TheRecordPlanServiceReservesGigabytesAndRunsItsWeekPlans) {
  // 5 GB reserve = 5120 MB: the first disk's 6100 MB leave 980 MB (not
  // enough), the second's 6200 MB leave 1080 MB.
  IniFile(ini()).setValues("RecordPlan", {{"DiskReserveSpace", "5"}, {"DiskNo", "/plan/a/,/plan/b/"}});
  setFree("/plan/a/", 6100);
  setFree("/plan/b/", 6200);
  Kelm_RecordPlanTime plan{};
  plan.DeviceID = 4;
  plan.Channel = 2;
  // The period runs from second 32400 to 39600 of the day, and the fixed clock's 10:00 is second
  // 36000, so the channel is due.
  plan.Days[0].Periods[0] = {CRecordPlanSettings::kScheduledRecordBit, 9 * 3600, 11 * 3600};  // Sunday
  // All periods of this plan are zero, so its channel is never due and the scheduler asks for a
  // stop instead.
  Kelm_RecordPlanTime idle{};
  idle.DeviceID = 4;
  idle.Channel = 3;
  m_plans = {plan, idle};
  startModule(CRecordMdl::kServiceClient);

  ASSERT_TRUE(kelmtest::waitFor([&] { return m_calls.saw("start 4:2 /plan/b/Records/Record Plan"); }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_calls.saw("stop 4:3"); }));
  EXPECT_GT(m_reloads.load(), 0) << "the service rereads its settings";
  EXPECT_EQ(settings().recordFolder(), "/plan/b/Records/Record Plan");
}

TEST_F(RecordModuleTest, StoppingEndsEveryWorkerPromptlyAndAStartAfterwardsRunsAgain) {
  setFree("/rec/one/", kReserveMb + 3000);
  useLocalDisks({"/rec/one/"}, false);
  startModule(0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_module->schedulerRunning(); }));
  m_module->stopRecordThread();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_module->schedulerRunning(); }));

  // Clearing the folder removes the value left by the first run, so the wait below can only be met
  // by a disk check made after the second start.
  settings().setRecordFolder(QString());
  m_module->startRecordThread();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return settings().recordFolder() == "/rec/one/Records/Local Records"; }));
}

}  // namespace
