/*
 * Hands events to CAppThread::dispatchEvent and checks where each one ends: at the program's
 * callback, which EventRecorder keeps, or at a fake facade, which leaves a line in the factory's
 * journal. DispatchTest builds the events by hand. PendingCopiesTest posts requests through the
 * router and then dispatches the replies that collect in the core. Both rely on the core's store
 * of pending requests, where a reply finds the request it belongs to. The core is a single shared
 * instance, so each test builds it with the fake factory already in place and takes it down
 * afterwards.
 */
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "FakeModuleFactory.h"
#include "WaitFor.h"
#include "core/CAppThread.h"
#include "core/CClientCore.h"
#include "core/CLogicMdl.h"
#include "core/EventCallback.h"

using kelmtest::EventRecorder;
using kelmtest::FakeModuleFactory;
using kelmtest::RecordedEvent;
using kelmtest::ScopedFactory;

namespace {

// A notification with distinct values in every word the table reads.
ClientEvent notification(int code) {
  ClientEvent e;
  e.code() = code;
  e.kind() = MessageKind::Notification;
  e.result() = 33;
  // Each word holds 100 plus its own index, so an expected 111 can only have come from word 11 and
  // a mixed-up argument shows at once. The result is 33, outside that range.
  for (int w = 4; w <= 14; ++w) e.word(w) = 100 + w;
  e.setText1("payload text");
  return e;
}

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CClientCore::Instance();
    EventCallback::instance().set(&EventRecorder::callback, &rec);
  }
  void TearDown() override {
    // The callback is removed before the core goes down, so nothing sent during the teardown
    // reaches the recorder.
    EventCallback::instance().clear();
    CClientCore::UnInstance();
  }
  FakeModuleFactory factory;
  // Declared after the factory it points to, so it is destroyed first. Both are members and so
  // exist before SetUp creates the core and until after TearDown has removed it.
  ScopedFactory scope{&factory};
  EventRecorder rec;
};

// The address differs for each event and cannot stand in a constant table, so the test swaps it in
// just before comparing.
constexpr intptr_t kPayload = -1;  // stands for "the address of the event's payload"

struct ProgramRow {
  int code;
  RecordedEvent expected;
};

}  // namespace

// In the first row the event number itself is word 5, hence 105, while the other rows have a fixed
// number. A 0 marks an argument the program gets no value for: code 31 leaves out word 6, which
// codes 29 and 30 pass on.
TEST_F(DispatchTest, NotificationsReportedStraightToTheProgram) {
  const ProgramRow rows[] = {
      {5, {8, 105, 111, 104, 112, 113, 0, 0, {}, {}}},
      {29, {3, 18, 111, 104, 105, 106, 0, 0, {}, {}}},
      {30, {3, 19, 111, 104, 105, 106, 0, 0, {}, {}}},
      {31, {3, 20, 111, 104, 105, 0, 0, 0, {}, {}}},
      {32, {4, 10, 111, 104, 105, 106, 107, 112, {}, {}}},
      {37, {2, 4, 111, 112, 0, 0, 0, 0, {}, {}}},
      {276, {1, 10, 111, 0, 104, kPayload, 0, 0, {}, {}}},
      {277, {1, 11, 111, 104, 105, kPayload, 0, 0, {}, {}}},
      {402, {1, 12, 111, 112, 33, kPayload, 0, 0, {}, {}}},
  };
  for (const ProgramRow& row : rows) {
    rec.clear();
    ClientEvent e = notification(row.code);
    CAppThread::dispatchEvent(e);
    ASSERT_EQ(rec.size(), 1u) << "code " << row.code;
    RecordedEvent got = rec.events()[0];
    RecordedEvent want = row.expected;
    // The address is taken from the very event that was dispatched, so the callback has to receive
    // the event's own payload and not a copy.
    if (want.pointer == kPayload) want.pointer = reinterpret_cast<intptr_t>(e.payload());
    EXPECT_EQ(got, want) << "code " << row.code;
  }
}

// With a result of -1 the program gets a null pointer in place of the payload, and the -1 itself
// in the place where a successful search reports its result.
TEST_F(DispatchTest, FailedRecordSearchHasNoRecord) {
  ClientEvent e = notification(402);
  e.result() = -1;
  CAppThread::dispatchEvent(e);
  ASSERT_EQ(rec.size(), 1u);
  RecordedEvent want{1, 12, 111, 112, -1, 0, 0, 0, {}, {}};
  EXPECT_EQ(rec.events()[0], want);
}

TEST_F(DispatchTest, NotificationsOwnedByFacades) {
  const std::pair<int, const char*> rows[] = {
      {1, "monitor"},    {3, "monitor"},    {4, "monitor"},    {6, "monitor"},    {10, "monitor"},
      {11, "monitor"},   {12, "monitor"},   {35, "monitor"},   {2, "alarm"},      {7, "playback"},
      {16, "configure"}, {17, "configure"}, {18, "configure"}, {19, "configure"}, {20, "configure"},
      {21, "configure"}, {22, "configure"}, {23, "configure"}, {24, "configure"}, {25, "configure"},
      {34, "configure"}, {26, "devctrl"},   {27, "devctrl"},   {28, "devctrl"},   {36, "devctrl"},
      {38, "devctrl"}};
  for (auto [code, facade] : rows) {
    factory.journal.clear();
    CAppThread::dispatchEvent(notification(code));
    EXPECT_EQ(factory.journal.entries(),
              std::vector<std::string>{std::string(facade) + " notify " + std::to_string(code)});
  }
  // The recorder is not cleared inside the loop, so this one check covers every code: what a
  // facade owns is not reported to the program as well.
  EXPECT_EQ(rec.size(), 0u);
}

// The program hears of every step. The facade is told as well only when word 4 is 2 and word 6 is
// 0 or 1: mode 2 with state 5 stays with the program, and so does mode 1 with state 1.
TEST_F(DispatchTest, BatchUpgradeStepReachesTheConfigureFacadeOnlyWhenADeviceEnds) {
  const std::tuple<int, int, bool> rows[] = {{2, 1, true}, {2, 0, true}, {2, 5, false}, {1, 1, false}};
  for (auto [mode, state, toFacade] : rows) {
    factory.journal.clear();
    rec.clear();
    ClientEvent e = notification(32);
    e.word(4) = mode;
    e.word(6) = state;
    CAppThread::dispatchEvent(e);
    EXPECT_EQ(rec.size(), 1u);
    EXPECT_EQ(factory.journal.count("configure notify 32"), toFacade ? 1u : 0u) << mode << "/" << state;
  }
}

TEST_F(DispatchTest, IgnoredNotificationsAndKinds) {
  for (int code : {9, 13, 14, 15, 33, 999}) CAppThread::dispatchEvent(notification(code));
  // Code 5 is reported when it comes as a notification, so here only the kind can be the reason
  // that nothing happens.
  ClientEvent request = notification(5);
  request.kind() = MessageKind::Request;
  CAppThread::dispatchEvent(request);
  ClientEvent odd = notification(5);
  odd.kind() = 7;
  CAppThread::dispatchEvent(odd);
  EXPECT_EQ(rec.size(), 0u);
  EXPECT_TRUE(factory.journal.entries().empty());
}

TEST_F(DispatchTest, RepliesGoToTheOwnerOfTheirCodeWithTheirRequest) {
  const std::pair<int, const char*> rows[] = {
      {152, "monitor"},   {153, "monitor"},   {154, "monitor"},   {157, "monitor"},   {158, "monitor"},
      {166, "monitor"},   {170, "monitor"},   {202, "monitor"},   {286, "monitor"},   {352, "monitor"},
      {353, "monitor"},   {279, "configure"}, {280, "configure"}, {281, "configure"}, {282, "configure"},
      {283, "configure"}, {284, "configure"}, {285, "configure"}, {402, nullptr},     {403, "playback"},
      {404, "playback"},  {406, "playback"},  {407, "playback"},  {415, "playback"},  {168, nullptr},
      {263, nullptr}};
  CClientCore* core = CClientCore::current();
  for (auto [code, facade] : rows) {
    factory.journal.clear();
    ClientEvent request;
    request.code() = code;
    request.kind() = MessageKind::Request;
    request.word(5) = 55;
    core->addPendingRequest(request);
    // Copied after the request was added, so the reply carries the same seqId, which is the key
    // the pending copy is found by.
    ClientEvent reply = request;
    reply.kind() = MessageKind::Reply;
    // The reply has 0 where the request had 55. The journal line must say 55, which shows that the
    // facade was given the stored request and not the reply twice.
    reply.word(5) = 0;
    CAppThread::dispatchEvent(reply);
    CAppThread::dispatchEvent(reply);  // a duplicate finds no pending request
    std::vector<std::string> want;
    // Codes without an owner leave the journal empty, yet their pending copy is still taken out,
    // as the last check of the loop shows.
    if (facade)
      want.push_back(std::string(facade) + " reply " + std::to_string(code) + " req " + std::to_string(code) +
                     " w5 55");
    EXPECT_EQ(factory.journal.entries(), want) << code;
    ClientEvent out;
    EXPECT_EQ(core->takePendingRequest(request.seqId(), out), -1) << "the pending copy is consumed";
  }
}

namespace {

// The application side on a router of fake modules: requests go in through
// the real entry, replies come back through the core's event store.
class PendingCopiesTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    router = CClientCore::current()->logicMdl();
    ASSERT_NE(router, nullptr);
    router->setAppCallback(&CAppThread::messageCallback, this);
  }

  // An ASSERT that fails in here ends only this helper; the calling test runs on and is marked as
  // failed.
  void post(int code, int times) {
    for (int i = 0; i < times; ++i) {
      ClientEvent e;
      e.code() = code;
      e.kind() = MessageKind::Request;
      ASSERT_EQ(CAppThread::postMessage(e), 0);
      EXPECT_GT(e.seqId(), 0) << "every request is numbered";
    }
  }

  // Hands every reply that has come back to its owner, until nothing more
  // is waited for.
  bool drainUntilNoneWaits() {
    // Taking a reply from the core does not lower the count; dispatching it does, because that
    // consumes the pending copy. The inner loop empties the store, and waitFor repeats it for
    // replies that arrive later.
    CClientCore* core = CClientCore::current();
    return kelmtest::waitFor([&] {
      ClientEvent e;
      while (core->takeFirstEvent(e) == 0) CAppThread::dispatchEvent(e);
      return core->pendingRequestCount() == 0;
    });
  }

  size_t pending() const { return CClientCore::current()->pendingRequestCount(); }

  // Belongs to the current core. A test that rebuilds the core has to run SetUp again to replace
  // this pointer.
  CLogicMdl* router = nullptr;
};

}  // namespace

// Requests answered by notifications alone (a record search) or by nothing
// (configuration by function, OEM and decoder status, firmware upgrade, codes
// of no module) keep no copy: twenty of each leave none.
TEST_F(PendingCopiesTest, RequestsWithoutAnAwaitedReplyKeepNoCopy) {
  using namespace BusCode;
  for (int code : {int(QueryRecords), int(GetConfigByFunction), int(SetConfigByFunction), int(GetOemStatus),
                   int(GetDecoderStatus), int(StartUpgrade), 151, 500}) {
    post(code, 20);
    // Read right after posting, without draining, so a copy that is kept even for a short time
    // would show up here.
    EXPECT_EQ(pending(), 0u) << code;
  }
}

// Requests whose reply a facade awaits keep their copy only until it comes.
TEST_F(PendingCopiesTest, AnsweredRequestsGiveTheirCopyBack) {
  for (int id : {ModuleId::Monitor, ModuleId::Playback, ModuleId::Configure, ModuleId::DevControl})
    factory.module(id)->setRequestResult(1);
  for (int code : {int(BusCode::CloseWindowVideo), int(BusCode::OpenSession), int(BusCode::ReadWallLink),
                   int(BusCode::StartTalk)})
    post(code, 20);
  // Replies wait in the core until the drain below dispatches them, so copies must still exist
  // here. Without this check the test would also pass if none had ever been kept.
  EXPECT_GT(pending(), 0u);
  EXPECT_TRUE(drainUntilNoneWaits()) << pending() << " copies left";
}

// A request for a module that does not exist is answered by the router.
TEST_F(PendingCopiesTest, ARequestForAnAbsentModuleIsAnsweredAsFailed) {
  // The base SetUp has already built a core with all modules. It is taken down and created again
  // after the playback module is marked absent, so that the router is built without it.
  CClientCore::UnInstance();
  factory.absent = {ModuleId::Playback};
  CClientCore::Instance();
  // The new core has a new router, so the callbacks and the router pointer must be set once more,
  // or the replies would not reach the core's store.
  SetUp();
  post(BusCode::OpenSession, 20);
  EXPECT_TRUE(drainUntilNoneWaits()) << pending() << " copies left";
  size_t replies = 0;
  // Only the start of the line is compared, since the request's code and word 5 follow it in the
  // journal.
  for (const std::string& line : factory.journal.entries())
    replies += line.rfind("playback reply 403", 0) == 0 ? 1 : 0;
  // One reply for each request posted: a lost answer or a second one for the same request would
  // change the number.
  EXPECT_EQ(replies, 20u);
}
