// The one request helper: what goes to the engine, which answers reach the
// widget that asked, and the rule that a record with an open request is not
// handed to the engine again.
#include <QSignalSpy>
#include <chrono>
#include <cstring>
#include <memory>

#include "PlateFixture.h"
#include "exchange/PlateRecords.h"
#include "exchange/PlateRequest.h"

namespace platetest {
namespace {

using Clock = std::chrono::steady_clock;
using Signal = void (CGlobalLogic::*)(int, int, int, int);

// Drives PlateRequest by hand from both ends: a test sends through it, looks up what the fake
// engine recorded, and then plays the engine by emitting the CGlobalLogic signal that carries the
// answer. Signal spies on the request show whether the asker heard it. Time comes from the
// fixture's clock, so the answer window passes only when a test moves it. A request that was sent
// stays open until its own answer or the end of the window, which is why most tests must answer
// before they send again.
constexpr int kDevice = 7;
// Differs from kDevice and from the sub-ids used below, so values passed in the wrong place are
// noticed.
constexpr int kChannel = 2;

class PlateRequestTest : public PlateTest {
 protected:
  Clock::time_point now() const { return m_now; }
  PlateRequest::Clock clock() {
    // Reads m_now at each call, so moving it also affects requests already built. The lambda holds
    // the fixture's address; requests must not outlive the test.
    return [this] { return m_now; };
  }
  // Starts away from the epoch, so a send time differs from a default-constructed time_point.
  Clock::time_point m_now{std::chrono::hours(1)};
};

TEST_F(PlateRequestTest, ReadAndWriteCarryTheSevenValuesAndTheRecord) {
  plate::LPRLedShowConfig record{1, 2, 10, 0, 300};
  PlateRequest request(plate::kLedShow, &record, int(sizeof record), nullptr, clock());
  request.setTarget(kDevice, kChannel);
  ASSERT_EQ(request.write(), PlateRequest::Sent::Yes);
  emit logic()->updateSetDeviceConfigByFunction_LPRLedShowConfig(kDevice, kChannel, plate::kLedShow, 1);
  // Possible only because the write above was answered; otherwise this would be Busy.
  ASSERT_EQ(request.read(), PlateRequest::Sent::Yes);

  const auto sent = requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[0].write);
  EXPECT_FALSE(sent[1].write);
  for (const auto& r : sent) {
    EXPECT_EQ(r.device, kDevice);
    EXPECT_EQ(r.channel, kChannel);
    EXPECT_EQ(r.function, plate::kLedShow);
    // A copy: the engine may work on it after the widget and its record are gone.
    EXPECT_NE(r.record, &record);
    EXPECT_NE(r.record, nullptr);
    // Sub-id and count are 0 when the caller gives none.
    EXPECT_EQ(r.subId, 0);
    EXPECT_EQ(r.count, 0);
  }
  // The last four bytes are 300, or 0x12c, in little-endian order.
  EXPECT_EQ(bytesOf(sent[0]).toHex(), QByteArray("01020a002c010000"));
}

// Which answers reach the asker of an open read of function 4 on device 7,
// channel 2 (function 7: sub-id 10), and which change nothing.
TEST_F(PlateRequestTest, OnlyTheAnswerToTheOpenRequestReachesTheAsker) {
  // The signals used here share one signature of four ints, so a member pointer lets a table row
  // name the signal to emit.
  struct Case {
    const char* name;
    int function;
    // Decides between write() and read(), and so which kind of answer can close the request.
    bool write;  // the open request's kind
    Signal answer;
    // The second number is the channel for ordinary functions but the sub-id for the list
    // function.
    int device, channelOrSubId, code;
    bool delivered;
  };
  const Signal modeRead = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRRecognizeMode;
  const Signal modeWrite = &CGlobalLogic::updateSetDeviceConfigByFunction_LPRRecognizeMode;
  const Signal listRead = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig;
  const Signal lightRead = &CGlobalLogic::updateGetDeviceConfigByFunction_LPRLightControl;
  const Case cases[] = {
      {"its own answer", plate::kRecognizeMode, false, modeRead, kDevice, kChannel, 4, true},
      {"another device", plate::kRecognizeMode, false, modeRead, kDevice + 1, kChannel, 4, false},
      {"another channel", plate::kRecognizeMode, false, modeRead, kDevice, kChannel + 1, 4, false},
      {"a write answer to a read", plate::kRecognizeMode, false, modeWrite, kDevice, kChannel, 4, false},
      {"another function's signal", plate::kRecognizeMode, false, lightRead, kDevice, kChannel, 0, false},
      {"its own write answer", plate::kRecognizeMode, true, modeWrite, kDevice, kChannel, 4, true},
      {"list: its sub-id", plate::kListOperation, false, listRead, kDevice, 10, 7, true},
      {"list: the other list's sub-id", plate::kListOperation, false, listRead, kDevice, 4, 7, false},
      {"list: the channel in place of the sub-id", plate::kListOperation, false, listRead, kDevice, kChannel,
       7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plate::LPRRecognizeModeConfig record{};
    // The list function is sent without a record; its answer is told apart by sub-id alone.
    PlateRequest request(c.function, c.function == plate::kListOperation ? nullptr : &record,
                         int(sizeof record), nullptr, clock());
    request.setTarget(kDevice, kChannel);
    // By the list * 6 + operation rule, 10 is the black list's import and 4, used in a row above,
    // the white list's.
    const int subId = c.function == plate::kListOperation ? 10 : 0;
    ASSERT_EQ(c.write ? request.write(subId) : request.read(subId), PlateRequest::Sent::Yes);
    QSignalSpy reads(&request, &PlateRequest::readAnswered);
    QSignalSpy writes(&request, &PlateRequest::writeAnswered);
    emit(logic()->*c.answer)(c.device, c.channelOrSubId, c.code, 1);
    // Adding both spies also catches an answer that is reported on each signal at once.
    EXPECT_EQ(reads.size() + writes.size(), c.delivered ? 1 : 0);
    // An answer that does not match must leave the request waiting, not merely go unreported.
    EXPECT_EQ(request.isOpen(), !c.delivered);
  }
}

TEST_F(PlateRequestTest, NoSecondRequestWhileOneIsOpen) {
  plate::LPRAutoControlGateConfig record{};
  PlateRequest request(plate::kAutoGate, &record, int(sizeof record), nullptr, clock());
  request.setTarget(kDevice, kChannel);
  QSignalSpy writes(&request, &PlateRequest::writeAnswered);

  ASSERT_EQ(request.write(), PlateRequest::Sent::Yes);
  EXPECT_EQ(request.write(), PlateRequest::Sent::Busy);
  EXPECT_EQ(request.read(), PlateRequest::Sent::Busy);
  // Busy is decided before the engine is involved, so the two rejected calls leave no trace there.
  EXPECT_EQ(requests().size(), 1u);

  // Another camera's answer does not free the record.
  emit logic()->updateSetDeviceConfigByFunction_LPRAutoControlGateConfig(kDevice + 1, kChannel, 6, 1);
  EXPECT_EQ(request.write(), PlateRequest::Sent::Busy);

  // Its own answer does, once.
  emit logic()->updateSetDeviceConfigByFunction_LPRAutoControlGateConfig(kDevice, kChannel, 6, -1);
  // Still one after two emitted answers: the other camera's was not passed on.
  ASSERT_EQ(writes.size(), 1);
  // A failed result reaches the asker unchanged and frees the record just as a success does.
  EXPECT_EQ(writes.at(0).at(0).toInt(), -1);
  EXPECT_EQ(request.write(), PlateRequest::Sent::Yes);
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(PlateRequestTest, AReadsAnswerIsCopiedIntoTheRecordBeforeTheAskerHearsIt) {
  plate::LPREntryExitSetConfig record{};
  PlateRequest request(plate::kEntryExit, &record, int(sizeof record), nullptr, clock());
  request.setTarget(kDevice, kChannel);
  QByteArray seen;
  // Takes its copy inside the handler. Were the record filled only after the signal, seen would
  // hold zeros and the last check would fail.
  QObject::connect(&request, &PlateRequest::readAnswered, &request, [&] { seen = bytesOf(record); });
  ASSERT_EQ(request.read(), PlateRequest::Sent::Yes);
  const auto sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  // The engine fills the memory it was handed, then answers.
  std::memset(sent[0].record, 0x5a, sizeof record);
  // Until the answer arrives the widget's record keeps its old content, however much the engine
  // has already written.
  EXPECT_EQ(bytesOf(record), QByteArray(int(sizeof record), '\0')) << "the record is not the engine's";
  emit logic()->updateGetDeviceConfigByFunction_LPREntryExitSetConfig(kDevice, kChannel, 10, 1);
  EXPECT_EQ(seen, QByteArray(int(sizeof record), '\x5a'));
}

// Passes by getting through the late write and the late answer without touching freed memory;
// there is no result left to compare.
TEST_F(PlateRequestTest, AWidgetGoneBeforeItsAnswerLeavesTheEngineMemoryOfItsOwn) {
  auto record = std::make_unique<plate::LPREntryExitSetConfig>();
  auto request =
      std::make_unique<PlateRequest>(plate::kEntryExit, record.get(), int(sizeof *record), nullptr, clock());
  request->setTarget(kDevice, kChannel);
  ASSERT_EQ(request->read(), PlateRequest::Sent::Yes);
  const auto sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  // The request goes first because it was given a plain pointer to the record.
  request.reset();
  record.reset();
  // The engine works on the memory it was handed after the widget is gone.
  std::memset(sent[0].record, 1, sizeof(plate::LPREntryExitSetConfig));
  emit logic()->updateGetDeviceConfigByFunction_LPREntryExitSetConfig(kDevice, kChannel, 10, 1);
}

TEST_F(PlateRequestTest, AnUnansweredRequestFreesTheRecordAfterTheWindowAndItsLateAnswerIsIgnored) {
  plate::LPREntryExitSetConfig record{};
  PlateRequest request(plate::kEntryExit, &record, int(sizeof record), nullptr, clock());
  request.setTarget(kDevice, kChannel);
  QSignalSpy reads(&request, &PlateRequest::readAnswered);
  ASSERT_EQ(request.read(), PlateRequest::Sent::Yes);

  // One millisecond short of the window still counts as open; at exactly kAnswerWindow the request
  // has expired.
  m_now += PlateRequest::kAnswerWindow - std::chrono::milliseconds(1);
  // A Busy call does not restart the window, as the next millisecond shows.
  EXPECT_EQ(request.read(), PlateRequest::Sent::Busy);
  m_now += std::chrono::milliseconds(1);
  EXPECT_FALSE(request.isOpen());
  // Emitted before the next read on purpose: with nothing open, the answer has no request to
  // match.
  emit logic()->updateGetDeviceConfigByFunction_LPREntryExitSetConfig(kDevice, kChannel, 10, 1);
  EXPECT_EQ(reads.size(), 0);
  EXPECT_EQ(request.read(), PlateRequest::Sent::Yes);
  EXPECT_EQ(requests().size(), 2u);
}

// Waiting for an answer that has no signal would block a second trigger for the whole window, so
// this function is never left open.
TEST_F(PlateRequestTest, RequestsWithoutAnAnswerSignalDoNotHoldTheRecord) {
  plate::LPRRecognizeTriggerConfig record{1};
  PlateRequest request(plate::kRecognizeTrigger, &record, int(sizeof record), nullptr, clock());
  request.setTarget(kDevice, kChannel);
  EXPECT_EQ(request.write(), PlateRequest::Sent::Yes);
  EXPECT_FALSE(request.isOpen());
  EXPECT_EQ(request.write(), PlateRequest::Sent::Yes);
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(PlateRequestTest, TextsThatDoNotFitTheRequestAreRefusedWhole) {
  PlateRequest request(plate::kListOperation, nullptr, 0, nullptr, clock());
  request.setTarget(kDevice, kChannel);
  // 515 bytes is the longest text accepted; one more is refused, not cut.
  EXPECT_EQ(request.read(4, 0, QByteArray(516, 'a')), PlateRequest::Sent::TextTooLong);
  // The explicit length keeps the null inside the array. A text with an embedded null gets the
  // same refusal as one that is too long.
  EXPECT_EQ(request.read(4, 0, QByteArray("a\0b", 3)), PlateRequest::Sent::TextTooLong);
  EXPECT_TRUE(requests().empty());
  // Also shows that the refusals opened nothing, or this would be Busy.
  ASSERT_EQ(request.read(4, 0, QByteArray(515, 'a')), PlateRequest::Sent::Yes);
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].text.size(), 515u);
}

TEST_F(PlateRequestTest, AFacadeThatRefusesAnswersWithItsResultAndHoldsNothing) {
  {
    // The result is set under the engine's mutex, and the inner block releases it before the
    // request is sent.
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().byFunctionResult = -3;
  }
  plate::LPRLightControlConfig record{};
  PlateRequest request(plate::kLightControl, &record, int(sizeof record), nullptr, clock());
  request.setTarget(kDevice, kChannel);
  QSignalSpy reads(&request, &PlateRequest::readAnswered);
  EXPECT_EQ(request.read(), PlateRequest::Sent::Refused);
  EXPECT_FALSE(request.isOpen());
  // QSignalSpy::wait() counts only signals that arrive during the wait, so the refusal has to be
  // reported later from the event loop and not from within read().
  ASSERT_TRUE(reads.wait(5000));
  EXPECT_EQ(reads.at(0).at(0).toInt(), -3);
}

}  // namespace
}  // namespace platetest
