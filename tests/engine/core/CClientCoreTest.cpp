#include <gtest/gtest.h>

#include <thread>

#include "EventRecorder.h"
#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "core/EventCallback.h"

namespace {
class CClientCoreTest : public ::testing::Test {
 protected:
  void SetUp() override { core = CClientCore::Instance(); }
  void TearDown() override {
    EventCallback::instance().clear();
    CClientCore::UnInstance();
  }
  CClientCore* core = nullptr;
};

ClientEvent tagged(int code) {
  ClientEvent e;
  e.code() = code;
  return e;
}
}  // namespace

TEST_F(CClientCoreTest, EventsComeOutInIdOrder) {
  EXPECT_EQ(core->addEvent(tagged(10)), 1);
  EXPECT_EQ(core->addEvent(tagged(11)), 2);
  EXPECT_EQ(core->addEvent(tagged(12)), 3);
  ClientEvent out;
  for (int code : {10, 11, 12}) {
    ASSERT_EQ(core->takeFirstEvent(out), 0);
    EXPECT_EQ(out.code(), code);
  }
  EXPECT_EQ(core->takeFirstEvent(out), -1);
}

TEST_F(CClientCoreTest, EventsFromManyThreadsAllArriveOnce) {
  constexpr int kThreads = 8, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) core->addEvent(tagged(t * kEach + i));
    });
  for (auto& t : threads) t.join();
  std::vector<int> seen(kThreads * kEach, 0);
  ClientEvent out;
  while (core->takeFirstEvent(out) == 0) ++seen[out.code()];
  for (int n : seen) ASSERT_EQ(n, 1);
}

TEST_F(CClientCoreTest, TakeEventById) {
  core->addEvent(tagged(1));
  int id = core->addEvent(tagged(2));
  ClientEvent out;
  EXPECT_EQ(core->takeEvent(id, out), 0);
  EXPECT_EQ(out.code(), 2);
  EXPECT_EQ(core->takeEvent(id, out), -1);
}

TEST_F(CClientCoreTest, PendingRequestsGetSequenceIdsFromOne) {
  ClientEvent a = tagged(152), b = tagged(402);
  core->addPendingRequest(a);
  core->addPendingRequest(b);
  EXPECT_EQ(a.seqId(), 1);
  EXPECT_EQ(b.seqId(), 2);
  ClientEvent out;
  EXPECT_EQ(core->takePendingRequest(2, out), 0);
  EXPECT_EQ(out.code(), 402);
  EXPECT_EQ(core->takePendingRequest(2, out), -1);
}

TEST_F(CClientCoreTest, FreshWindowRecords) {
  PlayWindowInfo* w = core->previewWindow(12);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->hwnd(), nullptr);
  EXPECT_EQ(w->playState(), 0);
  EXPECT_EQ(w->speed(), 1024);
  EXPECT_EQ(w->windowId(), 12);
  EXPECT_EQ(core->previewWindow(256), nullptr);
  EXPECT_NE(core->playbackWindow(127), nullptr);
  EXPECT_EQ(core->playbackWindow(-1), nullptr);
  EXPECT_EQ(core->playbackWindow(300), nullptr);
  int handle = 0;
  core->createPlaybackWindow(&handle, 300);
  ASSERT_NE(core->playbackWindow(300), nullptr);
  EXPECT_EQ(core->playbackWindow(300)->hwnd(), &handle);
  core->createPreviewWindow(&handle, 12);
  EXPECT_EQ(core->previewWindow(12), w) << "registering an existing window keeps its record";
  EXPECT_EQ(w->hwnd(), &handle);
  EXPECT_NE(core->extraWindow(8), nullptr);
  EXPECT_EQ(core->extraWindow(9), nullptr);
  EXPECT_EQ(core->extraWindow(-1), nullptr);
}

TEST_F(CClientCoreTest, ResetKeepsIdentityAndStream) {
  PlayWindowInfo* w = core->previewWindow(3);
  int h = 0;
  w->setHwnd(&h);
  w->setStreamType(1);
  w->setPlayState(1);
  w->setDeviceId(9);
  w->setSpeed(2048);
  w->setSound(true);
  w->reset();
  EXPECT_EQ(w->hwnd(), &h);
  EXPECT_EQ(w->streamType(), 1);
  EXPECT_EQ(w->playState(), 0);
  EXPECT_EQ(w->deviceId(), 0);
  EXPECT_EQ(w->speed(), 1024);
  EXPECT_FALSE(w->sound());
}

TEST_F(CClientCoreTest, FindPreviewWindowWantsALiveWindow) {
  PlayWindowInfo* a = core->previewWindow(4);
  PlayWindowInfo* b = core->previewWindow(9);
  for (PlayWindowInfo* w : {a, b}) {
    w->setDeviceId(7);
    w->setChannel(2);
  }
  a->setPlayState(2);
  EXPECT_EQ(core->findPreviewWindow(7, 2), nullptr);
  b->setPlayState(1);
  EXPECT_EQ(core->findPreviewWindow(7, 2), b);
  a->setPlayState(1);
  EXPECT_EQ(core->findPreviewWindow(7, 2), a) << "lowest window id first";
}

TEST_F(CClientCoreTest, PreviewIterationIsAscending) {
  int h = 0;
  core->createPreviewWindow(&h, 400);
  int count = 0, last = -1;
  for (PlayWindowInfo* w = core->firstPreviewWindow(); w; w = core->nextPreviewWindow()) {
    EXPECT_GT(w->windowId(), last);
    last = w->windowId();
    ++count;
  }
  EXPECT_EQ(count, 257);
  EXPECT_EQ(last, 400);
}

TEST_F(CClientCoreTest, AlarmLinkContexts) {
  AlarmLinkContext c;
  c.deviceId = 3;
  c.channel = 1;
  c.alarmType = 2;
  c.linkage = std::make_shared<int>(5);
  EXPECT_EQ(core->addAlarmLinkContext(c), 1);
  AlarmLinkContext out;
  EXPECT_EQ(core->takeAlarmLinkContext(2, out), -1);
  EXPECT_EQ(core->takeAlarmLinkContext(1, out), 0);
  EXPECT_EQ(out.deviceId, 3);
  EXPECT_EQ(out.alarmType, 2);
}

TEST_F(CClientCoreTest, PostAppEventWithoutCallbackDoesNothingAndWithOnePassesEveryWord) {
  CClientCore::postAppEvent(1, 2, 3, 4, 5, 6, 7, 8);  // no callback: no crash, nothing
  kelmtest::EventRecorder rec;
  EventCallback::instance().set(&kelmtest::EventRecorder::callback, &rec);
  CClientCore::postAppEvent(3, 2, 10, 11, -1, 0x1234, 99, 7);
  ASSERT_EQ(rec.size(), 1u);
  kelmtest::RecordedEvent expected{3, 2, 10, 11, -1, 0x1234, 99, 7, {}, {}};
  EXPECT_EQ(rec.events()[0], expected);
}

TEST_F(CClientCoreTest, TextMessageCarriesLengthAndBytes) {
  kelmtest::EventRecorder rec;
  rec.copyTexts = true;
  EventCallback::instance().set(&kelmtest::EventRecorder::callback, &rec);
  CClientCore::postTextMessage("database is locked");
  ASSERT_EQ(rec.size(), 1u);
  auto e = rec.events()[0];
  EXPECT_EQ(e.category, 7);
  EXPECT_EQ(e.event, 0);
  EXPECT_EQ(e.a5, 18);
  EXPECT_EQ(e.text, "database is locked");
}

// Alarms come from devices at any rate: beyond their bound they are dropped
// and counted, while replies and other notifications are always kept.
TEST_F(CClientCoreTest, AlarmsBeyondTheirBoundAreDroppedAndCountedOtherEventsNever) {
  auto notification = [](int code) {
    ClientEvent e = tagged(code);
    e.kind() = MessageKind::Notification;
    return e;
  };
  constexpr size_t kOver = 10;
  for (size_t i = 0; i < CClientCore::kMaxQueuedAlarms / 2; ++i) {
    ASSERT_GT(core->addEvent(notification(BusCode::DeviceAlarm)), 0);
    ASSERT_GT(core->addEvent(notification(BusCode::AlarmEvent)), 0);
  }
  for (size_t i = 0; i < kOver; ++i) EXPECT_EQ(core->addEvent(notification(BusCode::AlarmEvent)), 0);
  EXPECT_EQ(core->droppedAlarms(), kOver);
  ClientEvent reply = tagged(BusCode::OpenSession);
  reply.kind() = MessageKind::Reply;
  EXPECT_GT(core->addEvent(reply), 0);
  EXPECT_GT(core->addEvent(notification(BusCode::RecordFileNotice)), 0);
  EXPECT_EQ(core->eventCount(), CClientCore::kMaxQueuedAlarms + 2);

  ClientEvent out;
  ASSERT_EQ(core->takeFirstEvent(out), 0);
  EXPECT_GT(core->addEvent(notification(BusCode::DeviceAlarm)), 0) << "a taken alarm makes room for one";
  EXPECT_EQ(core->addEvent(notification(BusCode::DeviceAlarm)), 0);
  EXPECT_EQ(core->droppedAlarms(), kOver + 1);
}
