#include <gtest/gtest.h>

#include <thread>

#include "FakeModuleFactory.h"
#include "WaitFor.h"
#include "core/CLogicMdl.h"

using kelmtest::FakeModuleFactory;
using kelmtest::ScopedFactory;

namespace {

struct AppSink {
  QMutex mutex;
  std::vector<ProcessMessage> messages;
  static int callback(const ProcessMessage* m, void* user) {
    auto* self = static_cast<AppSink*>(user);
    QMutexLocker lock(&self->mutex);
    self->messages.push_back(*m);
    return 0;
  }
  size_t size() {
    QMutexLocker lock(&mutex);
    return messages.size();
  }
};

ClientEvent appEvent(int code, int kind) {
  ClientEvent e;
  e.code() = code;
  e.kind() = kind;
  e.word(11) = 12;
  return e;
}

size_t receivedCount(FakeModuleFactory& f, int id) { return f.module(id)->received().size(); }

}  // namespace

TEST(CLogicMdl, DestinationByCodeRange) {
  const std::pair<int, int> cases[] = {{151, 0}, {152, 1}, {199, 1}, {200, 0}, {201, 0}, {202, 7},
                                       {249, 7}, {250, 0}, {251, 0}, {252, 4}, {349, 4}, {350, 0},
                                       {351, 0}, {352, 2}, {399, 2}, {400, 0}, {401, 0}, {402, 3},
                                       {499, 3}, {500, 0}, {101, 0}, {701, 0}, {-1, 0}};
  for (auto [code, dest] : cases) EXPECT_EQ(CLogicMdl::destinationForCode(code), dest) << "code " << code;
}

TEST(CLogicMdl, ModulesStartInOrderAndStopInOrder) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  {
    CLogicMdl router;
    auto started = factory.journal.entries();
    const std::vector<std::string> expected = {"create 1", "create 7",      "create 4", "create 2",
                                               "create 3", "create record", "start 1",  "start 7",
                                               "start 4",  "start 2",       "start 3"};
    EXPECT_EQ(started, expected);
    factory.journal.clear();
  }
  const std::vector<std::string> stopped = {"stopRecord", "stop 1", "stop 7",       "stop 4",
                                            "stop 2",     "stop 3", "delete record"};
  EXPECT_EQ(factory.journal.entries(), stopped);
}

TEST(CLogicMdl, ApplicationMessagesReachTheModuleOfTheirRange) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  CLogicMdl router;
  const std::pair<int, int> cases[] = {{168, 1}, {202, 7}, {263, 4}, {355, 2}, {403, 3}};
  for (auto [code, module] : cases) router.postFromApp(appEvent(code, MessageKind::Request));
  for (auto [code, module] : cases) {
    ASSERT_TRUE(kelmtest::waitFor([&] { return receivedCount(factory, module) == 1; })) << code;
    ProcessMessage m = factory.module(module)->received()[0];
    EXPECT_EQ(m.code(), code);
    EXPECT_EQ(m.source, ModuleId::Application);
    EXPECT_EQ(m.destination, module);
  }
}

TEST(CLogicMdl, RequestsOutsideTheRangesGetNoReply) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  CLogicMdl router;
  AppSink sink;
  router.setAppCallback(&AppSink::callback, &sink);
  for (int code : {151, 200, 201, 250, 251, 350, 351, 400, 401, 500})
    router.postFromApp(appEvent(code, MessageKind::Request));
  ASSERT_TRUE(kelmtest::waitFor([&] { return router.queuedCount() == 0; }));
  // A marker that does produce a reply proves the router got past them.
  factory.module(4)->setRequestResult(3);
  router.postFromApp(appEvent(263, MessageKind::Request));
  ASSERT_TRUE(kelmtest::waitFor([&] { return sink.size() == 1; }));
  EXPECT_EQ(sink.messages[0].code(), 263);
  for (int id : {1, 2, 3, 7}) EXPECT_EQ(receivedCount(factory, id), 0u);
}

TEST(CLogicMdl, ModuleReplyReachesTheApplicationWithEndsSwapped) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  CLogicMdl router;
  AppSink sink;
  router.setAppCallback(&AppSink::callback, &sink);
  factory.module(1)->setRequestResult(1);
  ClientEvent e = appEvent(152, MessageKind::Request);
  e.seqId() = 7;
  router.postFromApp(e);
  ASSERT_TRUE(kelmtest::waitFor([&] { return sink.size() == 1; }));
  const ProcessMessage& reply = sink.messages[0];
  EXPECT_EQ(reply.kind(), MessageKind::Reply);
  EXPECT_EQ(reply.seqId(), 7);
  EXPECT_EQ(reply.result(), 1);
  EXPECT_EQ(reply.source, ModuleId::Monitor);
  EXPECT_EQ(reply.destination, ModuleId::Application);
}

TEST(CLogicMdl, DeviceGoneFansOutToMonitorAndDeviceControl) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  CLogicMdl router;
  ClientEvent e = appEvent(101, MessageKind::Notification);
  e.word(4) = 99;  // not carried over
  router.postFromApp(e);
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return receivedCount(factory, 1) == 1 && receivedCount(factory, 2) == 1; }));
  for (auto [id, code] : {std::pair{1, 181}, std::pair{2, 354}}) {
    ProcessMessage m = factory.module(id)->received()[0];
    EXPECT_EQ(m.code(), code);
    EXPECT_EQ(m.kind(), MessageKind::Notification);
    EXPECT_EQ(m.source, ModuleId::Router);
    EXPECT_EQ(m.destination, id);
    EXPECT_EQ(m.word(11), 12);
    for (int w = 3; w < ClientEvent::kWords; ++w) {
      if (w != 11) { EXPECT_EQ(m.word(w), 0) << "word " << w; }
    }
  }
  EXPECT_EQ(receivedCount(factory, 7), 0u);
}

TEST(CLogicMdl, ConnectionLostGoesToTheLoginModule) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  CLogicMdl router;
  ClientEvent e = appEvent(701, MessageKind::Notification);
  e.word(12) = 3344;
  router.postFromApp(e);
  ASSERT_TRUE(kelmtest::waitFor([&] { return factory.journal.count("disconnect 3344") == 1; }));
}

TEST(CLogicMdl, DelegationsReachTheirModules) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  CLogicMdl router;
  factory.journal.clear();
  router.addLoginDevice(3);
  router.addDelayedLoginDevice(4);
  router.reconnectDevice(5);
  router.enableAutoModifyIP(true);
  router.startLoginThread();
  router.startRecordThread();
  EXPECT_TRUE(router.isRecording(5, 2));
  EXPECT_FALSE(router.isRecording(5, 3));
  const std::vector<std::string> expected = {"loginNow 3", "loginLater 4",      "relogin 5",
                                             "autoIP 1",   "startInitialLogin", "startRecord"};
  EXPECT_EQ(factory.journal.entries(), expected);
}

TEST(CLogicMdl, DestructionCompletesWhileAHandlerBlocks) {
  FakeModuleFactory factory;
  ScopedFactory scope(&factory);
  auto* router = new CLogicMdl();
  kelmtest::RecordingModule* monitor = factory.module(1);
  monitor->blockNextHandler();
  router->postFromApp(appEvent(168, MessageKind::Notification));
  ASSERT_TRUE(kelmtest::waitFor([&] { return monitor->queuedCount() == 0 && router->queuedCount() == 0; }));
  // Release the handler a little later, from another thread: destruction must
  // wait for it instead of deleting a running thread.
  std::thread releaser([&] {
    kelmtest::waitFor([&] { return factory.journal.count("stop 1") == 1; });
    monitor->release();
  });
  delete router;
  releaser.join();
  EXPECT_EQ(factory.journal.count("stop 3"), 1u);
}
