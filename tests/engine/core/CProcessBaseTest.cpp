#include <gtest/gtest.h>

#include <QMutex>
#include <atomic>
#include <vector>

#include "WaitFor.h"
#include "core/CProcessBase.h"

namespace {

// A module whose handlers are driven from the test thread and recorded.
class ProbeModule : public CProcessBase {
 public:
  ProbeModule(CProcessBase* parent, bool router) : CProcessBase(parent, router) {}
  ~ProbeModule() override {
    if (isRunning()) waitStopped();
  }
  int requestResult = 0;
  std::atomic<bool> block{false};
  std::atomic<bool> inHandler{false};
  std::atomic<int> notified{0};
  std::vector<ProcessMessage> routed, requests, notifications;
  std::vector<std::pair<ProcessMessage, ProcessMessage>> replies;

  int step() { return processOneMessage(); }

 protected:
  int onRouteMessage(const ProcessMessage& m) override {
    routed.push_back(m);
    return 0;
  }
  int onRequest(const ProcessMessage& m) override {
    inHandler = true;
    while (block.load()) QThread::msleep(1);
    requests.push_back(m);
    return requestResult;
  }
  int onNotify(const ProcessMessage& m) override {
    notifications.push_back(m);
    ++notified;
    return 0;
  }
  int onReply(const ProcessMessage& r, const ProcessMessage& q) override {
    replies.emplace_back(r, q);
    return 0;
  }
};

ProcessMessage request(int code) {
  ProcessMessage m;
  m.code() = code;
  m.kind() = MessageKind::Request;
  m.source = 1;
  m.destination = 4;
  m.word(11) = 77;
  return m;
}

}  // namespace

TEST(CProcessBase, NonZeroRequestResultIsRepliedToParentWithSwappedEnds) {
  ProbeModule router(nullptr, true);
  ProbeModule module(&router, false);
  module.requestResult = 5;
  ProcessMessage m = request(263);
  m.seqId() = 42;
  module.pushMessage(m);
  ASSERT_EQ(module.step(), 0);
  ASSERT_EQ(router.step(), 0);
  ASSERT_EQ(router.routed.size(), 1u);
  const ProcessMessage& reply = router.routed[0];
  EXPECT_EQ(reply.kind(), MessageKind::Reply);
  EXPECT_EQ(reply.result(), 5);
  EXPECT_EQ(reply.code(), 263);
  EXPECT_EQ(reply.seqId(), 42);
  EXPECT_EQ(reply.source, 4);
  EXPECT_EQ(reply.destination, 1);
  EXPECT_EQ(reply.word(11), 77);
}

TEST(CProcessBase, ZeroRequestResultSendsNothing) {
  ProbeModule router(nullptr, true);
  ProbeModule module(&router, false);
  module.pushMessage(request(263));
  module.step();
  EXPECT_EQ(router.step(), 1) << "the parent's queue stays empty";
  EXPECT_EQ(module.requests.size(), 1u);
}

TEST(CProcessBase, SequenceIdsStartAtOneAndArePerModule) {
  ProbeModule router(nullptr, true);
  ProbeModule a(&router, false), b(&router, false);
  ProcessMessage m1 = request(1), m2 = request(2), m3 = request(3);
  a.postMessage(m1);
  a.postMessage(m2);
  b.postMessage(m3);
  EXPECT_EQ(m1.seqId(), 1);
  EXPECT_EQ(m2.seqId(), 2);
  EXPECT_EQ(m3.seqId(), 1);
  ProcessMessage n;
  n.kind() = MessageKind::Notification;
  n.seqId() = 99;
  a.postMessage(n);
  EXPECT_EQ(n.seqId(), 99) << "only requests get sequence ids";
}

TEST(CProcessBase, ReplyIsMatchedOnceByItsSequenceId) {
  ProbeModule router(nullptr, true);
  ProbeModule module(&router, false);
  ProcessMessage q = request(152);
  q.word(5) = 9;
  module.postMessage(q);  // into the router's queue, kept pending

  ProcessMessage reply;
  CProcessBase::buildReply(q, reply, 1);
  module.pushMessage(reply);
  module.pushMessage(reply);  // the same reply again
  ProcessMessage stranger = reply;
  stranger.seqId() = 1234;
  module.pushMessage(stranger);
  while (module.step() == 0) {}
  ASSERT_EQ(module.replies.size(), 1u);
  EXPECT_EQ(module.replies[0].second.word(5), 9) << "the handler gets the copy of its request";
  ProcessMessage out;
  EXPECT_EQ(module.takePending(q.seqId(), out), -1);
}

TEST(CProcessBase, PostWithoutTargetOrParentFails) {
  ProbeModule orphan(nullptr, false);
  ProcessMessage m = request(1);
  EXPECT_EQ(orphan.postMessage(m), -1);
}

TEST(CProcessBase, ContextsAndPendingLookups) {
  ProbeModule module(nullptr, false);
  ProcessMessage m = request(270);
  int id1 = module.saveContext(m);
  int id2 = module.saveContext(m);
  EXPECT_EQ(id1, 1);
  EXPECT_EQ(id2, 2);
  ProcessMessage out;
  out.code() = -7;
  EXPECT_EQ(module.takeContext(3, out), -1);
  EXPECT_EQ(out.code(), -7) << "an unknown id leaves the output untouched";
  EXPECT_EQ(module.takeContext(id1, out), 0);
  EXPECT_EQ(out.code(), 270);
  EXPECT_EQ(module.takeContext(id1, out), -1);
  EXPECT_EQ(module.takePending(1, out), -1);
}

TEST(CProcessBase, RunningModuleHandlesMessagesInOrder) {
  ProbeModule router(nullptr, true);
  ProbeModule module(&router, false);
  module.startThread(CProcessBase::kInheritPriority);
  for (int i = 0; i < 100; ++i) {
    ProcessMessage n;
    n.kind() = MessageKind::Notification;
    n.code() = i;
    module.pushMessage(n);
  }
  ASSERT_TRUE(kelmtest::waitFor([&] { return module.notified.load() == 100; }));
  EXPECT_TRUE(module.StopThread(-1));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(module.notifications[i].code(), i);
}

TEST(CProcessBase, StopReturnsAfterTheWaitWhileAHandlerBlocks) {
  ProbeModule router(nullptr, true);
  ProbeModule module(&router, false);
  module.block = true;
  module.startThread(CProcessBase::kInheritPriority);
  module.pushMessage(request(1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return module.inHandler.load(); }));
  EXPECT_FALSE(module.StopThread(50)) << "the handler is still busy";
  EXPECT_TRUE(module.isRunning());
  module.block = false;
  module.waitStopped();
  EXPECT_FALSE(module.isRunning());
}

TEST(CProcessBase, MessagesPostedToAStoppedModuleStayQueued) {
  ProbeModule router(nullptr, true);
  ProbeModule module(&router, false);
  module.startThread(CProcessBase::kInheritPriority);
  ASSERT_TRUE(module.StopThread(-1));
  ProcessMessage n;
  n.kind() = MessageKind::Notification;
  module.pushMessage(n);
  EXPECT_EQ(module.queuedCount(), 1u);
  EXPECT_TRUE(module.notifications.empty());
}
