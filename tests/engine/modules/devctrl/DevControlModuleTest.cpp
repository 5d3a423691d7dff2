// The device-control module on its own bus thread under a recording router:
// the reply and notification each request gets, the talk events, and codes
// the module does not serve.
#include <memory>
#include <optional>
#include <vector>

#include "DevControlSimFixture.h"
#include "EventRecorder.h"
#include "WaitFor.h"
#include "core/EngineVocabulary.h"
#include "core/EventCallback.h"
#include "modules/devctrl/CDevControlMdl.h"
#include "plivex/PlivexApi.h"
#include "vornet/KestoCodes.h"

namespace devctrltest {
namespace {

using kelmtest::RecordedEvent;
using kelmtest::waitFor;

// Keeps every message the module sends up.
class RecordingRouter : public CProcessBase {
 public:
  RecordingRouter() : CProcessBase(nullptr, true) {}
  // Every message routed so far (test thread).
  const std::vector<ProcessMessage>& messages() {
    while (processOneMessage() == 0) {}
    return m_messages;
  }

 protected:
  int onRouteMessage(const ProcessMessage& m) override {
    m_messages.push_back(m);
    return 0;
  }

 private:
  std::vector<ProcessMessage> m_messages;
};

class DevControlModuleTest : public DevControlSimTest {
 protected:
  void SetUp() override {
    DevControlSimTest::SetUp();
    EventCallback::instance().set(&kelmtest::EventRecorder::callback, &events);
    module = std::make_unique<CDevControlMdl>(&router, context());
    module->startThread(CProcessBase::kInheritPriority);
  }
  void TearDown() override {
    module->StopThread(-1);
    module->waitStopped();
    module.reset();
    EventCallback::instance().clear();
    DevControlSimTest::TearDown();
  }

  // Posts a message as the application side does; its sequence id.
  int post(int code, int32_t device, int kind = MessageKind::Request, int w4 = 0, int w5 = 0) {
    ProcessMessage m;
    m.code() = code;
    m.kind() = kind;
    m.seqId() = ++m_seq;
    m.word(4) = w4;
    m.word(5) = w5;
    m.word(11) = device;
    m.source = ModuleId::Application;
    m.destination = ModuleId::DevControl;
    module->pushMessage(m);
    return m_seq;
  }
  // Waits for the reply to a request; its result.
  int replyTo(int seq) {
    std::optional<ProcessMessage> found;
    waitFor([&] {
      for (const ProcessMessage& m : router.messages())
        if (m.kind() == MessageKind::Reply && m.seqId() == seq) found = m;
      return found.has_value();
    });
    if (!found) {
      ADD_FAILURE() << "no reply to " << seq;
      return 9999;
    }
    EXPECT_EQ(found->destination, ModuleId::Application);
    return found->result();
  }
  // Replies and notifications with that code routed so far.
  std::vector<ProcessMessage> routed(int code, int kind) {
    std::vector<ProcessMessage> out;
    for (const ProcessMessage& m : router.messages())
      if (m.code() == code && m.kind() == kind) out.push_back(m);
    return out;
  }
  // Waits until the handlers before it have run: a request's reply comes last.
  void settle() { replyTo(post(BusCode::DevControlLast, kRecorder)); }
  std::vector<RecordedEvent> talkEvents(int event) {
    std::vector<RecordedEvent> out;
    for (const RecordedEvent& e : events.events())
      if (e.category == KELM_EVENT_DEVICE && e.event == event) out.push_back(e);
    return out;
  }

  RecordingRouter router;
  std::unique_ptr<CDevControlMdl> module;
  kelmtest::EventRecorder events;

 private:
  int m_seq = 0;
};

TEST_F(DevControlModuleTest, DeviceOperationsReportTheirResultAsNotificationAndReply) {
  struct Case {
    int request;
    int notification;
  };
  // The reboot last: it ends the device's session.
  for (const Case& c : {Case{BusCode::SyncDeviceTime, BusCode::TimeSyncResult},
                        Case{BusCode::ClearDeviceLog, BusCode::ClearLogResult},
                        Case{BusCode::RebootDevice, BusCode::RebootResult}}) {
    SCOPED_TRACE(c.request);
    EXPECT_EQ(replyTo(post(c.request, kRecorder)), 1);
    const auto notes = routed(c.notification, MessageKind::Notification);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].result(), 1);
    EXPECT_EQ(notes[0].word(11), kRecorder);
    EXPECT_EQ(notes[0].source, ModuleId::DevControl);
    EXPECT_EQ(notes[0].destination, ModuleId::Application);
  }
  EXPECT_EQ(received(kRecorder)["controls"].size(), 2u);
  EXPECT_EQ(received(kRecorder)["times"].size(), 1u);
}

TEST_F(DevControlModuleTest, AnUnknownDeviceIsReportedAsFailed) {
  for (int code : {BusCode::RebootDevice, BusCode::SyncDeviceTime, BusCode::ClearDeviceLog})
    EXPECT_EQ(replyTo(post(code, kUnknownDevice)), 0) << code;
  for (int code : {BusCode::RebootResult, BusCode::TimeSyncResult, BusCode::ClearLogResult}) {
    const auto notes = routed(code, MessageKind::Notification);
    ASSERT_EQ(notes.size(), 1u) << code;
    EXPECT_EQ(notes[0].result(), 0) << code;
    EXPECT_EQ(notes[0].word(11), kUnknownDevice);
  }
}

TEST_F(DevControlModuleTest, CodesWithoutAHandlerGetMinusOne) {
  for (int code : {357, 354, 380, BusCode::DevControlLast})
    EXPECT_EQ(replyTo(post(code, kRecorder)), -1) << code;
  // Notifications other than 353 and 354 are dropped.
  post(357, kRecorder, MessageKind::Notification);
  post(BusCode::RebootDevice, kRecorder, MessageKind::Notification);
  settle();
  EXPECT_TRUE(routed(BusCode::RebootResult, MessageKind::Notification).empty());
  EXPECT_EQ(received(kRecorder)["controls"].size(), 0u);
}

TEST_F(DevControlModuleTest, TalkOpensAndStopsWithItsEvents) {
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, BusCode::TalkFormatAlaw, -1)),
            0);
  ASSERT_EQ(talkEvents(5).size(), 1u);
  EXPECT_EQ(talkEvents(5)[0], (RecordedEvent{KELM_EVENT_DEVICE, 5, kRecorder, -1, 0, 0, 0, 0, {}, {}}));
  EXPECT_TRUE(audio.capturing());
  ASSERT_TRUE(audio.pushBlock(pcmBlock()));
  ASSERT_TRUE(waitFor([&] { return talkPackets(kRecorder) == 1; }));
  EXPECT_EQ(lastTalkPacket(kRecorder).substr(0, 16), "000001fa0e024001");

  EXPECT_EQ(replyTo(post(BusCode::StopTalk, kRecorder, MessageKind::Request, -1)), 1);
  ASSERT_EQ(talkEvents(6).size(), 1u);
  EXPECT_EQ(talkEvents(6)[0], (RecordedEvent{KELM_EVENT_DEVICE, 6, kRecorder, -1, 1, 0, 0, 0, {}, {}}));
  EXPECT_FALSE(audio.capturing());
}

TEST_F(DevControlModuleTest, AnIpChannelWithoutTalkIsRefusedWithMinusFour) {
  ASSERT_TRUE(sim().ok("ability 1 ChannelSystemFunction@SupportIPCTalk [1, 0]"));
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, 1)), -1);
  ASSERT_EQ(talkEvents(5).size(), 1u);
  EXPECT_EQ(talkEvents(5)[0], (RecordedEvent{KELM_EVENT_DEVICE, 5, kRecorder, 1, -4, 0, 0, 0, {}, {}}));
  EXPECT_FALSE(audio.capturing());
  // Channel 0 can talk; a camera skips the check whatever the channel.
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, 0)), 0);
  EXPECT_EQ(replyTo(post(BusCode::StopTalk, kRecorder, MessageKind::Request, 0)), 1);
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kCamera, MessageKind::Request, 2, 5)), 0);
  EXPECT_EQ(replyTo(post(BusCode::StopTalk, kCamera, MessageKind::Request, 5)), 1);
  EXPECT_EQ(received(kRecorder)["talks"].size(), 1u);
}

TEST_F(DevControlModuleTest, AFailedOpenReportsMinusThreeAndAnUnknownDeviceNothing) {
  ASSERT_TRUE(sim().fail(kRecorder, KESTO_ERR_NOT_SUPPORTED, "talkstart"));
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, -1)), -3);
  ASSERT_EQ(talkEvents(5).size(), 1u);
  EXPECT_EQ(talkEvents(5)[0].a5, -3);
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kUnknownDevice, MessageKind::Request, 2, -1)), -1);
  EXPECT_EQ(talkEvents(5).size(), 1u) << "no event for an unknown device";
}

TEST_F(DevControlModuleTest, AStopWhoseCloseFailsRepliesZero) {
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, -1)), 0);
  ASSERT_EQ(PLIVEX_StopAudioCapture(), 1);
  EXPECT_EQ(replyTo(post(BusCode::StopTalk, kRecorder, MessageKind::Request, 3)), 0);
  ASSERT_EQ(talkEvents(6).size(), 1u);
  EXPECT_EQ(talkEvents(6)[0], (RecordedEvent{KELM_EVENT_DEVICE, 6, kRecorder, 3, 0, 0, 0, 0, {}, {}}));
  // The next stop ends the rest.
  EXPECT_EQ(replyTo(post(BusCode::StopTalk, kRecorder, MessageKind::Request, 3)), 1);
}

TEST_F(DevControlModuleTest, NotificationsCloseTalkWithoutAReply) {
  // 354 (the device went offline): quietly, no event.
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, -1)), 0);
  post(BusCode::DevControlDeviceGone, kRecorder, MessageKind::Notification);
  settle();
  EXPECT_FALSE(audio.capturing());
  EXPECT_TRUE(talkEvents(6).empty());
  // 353 as a notification (a device removed): the event, no reply.
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, -1)), 0);
  const int seq = post(BusCode::StopTalk, kRecorder, MessageKind::Notification, -1);
  settle();
  EXPECT_FALSE(audio.capturing());
  ASSERT_EQ(talkEvents(6).size(), 1u);
  EXPECT_EQ(talkEvents(6)[0].a5, 1);
  for (const ProcessMessage& m : router.messages())
    EXPECT_FALSE(m.kind() == MessageKind::Reply && m.seqId() == seq);
  // 354 for a device without a session closes nothing and leaves nothing.
  post(BusCode::DevControlDeviceGone, kCamera, MessageKind::Notification);
  settle();
  EXPECT_EQ(module->sessionFor(QString::number(kCamera), kCamera), nullptr);
}

TEST_F(DevControlModuleTest, ASessionStaysOnlyWhileItsTalkRuns) {
  const auto held = [&](int device) {
    return module->sessionFor(QString::number(device), device) != nullptr;
  };
  // Device operations, on known and unknown devices alike, leave no session behind.
  EXPECT_EQ(replyTo(post(BusCode::SyncDeviceTime, kRecorder)), 1);
  EXPECT_EQ(replyTo(post(BusCode::RebootDevice, kUnknownDevice)), 0);
  EXPECT_FALSE(held(kRecorder));
  EXPECT_FALSE(held(kUnknownDevice));
  // A talk keeps its session until its stop.
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kRecorder, MessageKind::Request, 2, -1)), 0);
  EXPECT_TRUE(held(kRecorder));
  EXPECT_EQ(replyTo(post(BusCode::StopTalk, kRecorder, MessageKind::Request, 3)), 1);
  EXPECT_FALSE(held(kRecorder));
  // A talk that cannot start leaves none either.
  EXPECT_EQ(replyTo(post(BusCode::StartTalk, kUnknownDevice, MessageKind::Request, 2, -1)), -1);
  EXPECT_FALSE(held(kUnknownDevice));
}

TEST_F(DevControlModuleTest, SessionsAreFoundByDeviceAndByKey) {
  CDevControlSession* first = module->sessionFor(QString(), 41);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->key(), "41");
  EXPECT_EQ(module->sessionFor(QString(), 41), first);
  EXPECT_EQ(module->sessionFor("41", 0), first);
  EXPECT_EQ(module->sessionFor("42", 42), nullptr) << "a key finds, it never creates";
  module->removeSession("41");
  EXPECT_EQ(module->sessionFor("41", 41), nullptr);
}

}  // namespace
}  // namespace devctrltest
