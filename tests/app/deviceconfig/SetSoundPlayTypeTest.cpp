// The custom alarm voice dialog on the fake engine, whose microphone is a
// callback the test calls from a thread of its own (as the engine's capture
// thread would, never after the capture was closed) and whose talk port
// keeps the frames it is given: the recorded file's A-law codes, blocks
// longer than the encoder's room, the 40,960-byte limit, the test play's
// frames and its end, the failures' messages, the buttons in each state,
// closing or destroying the dialog while it records or plays, and the
// upload's request and the results it shows (only its own).
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "ConfigFixture.h"
#include "WaitFor.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CSetSoundPlayType.h"
#include "alarm/CSmartAlertAdvanced.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

using Voice = CSetSoundPlayType;

// The fake engine's audio: the capture callback while capture is open, the
// talk port's frames, and the uploads asked for.
struct Audio {
  std::mutex mutex;
  PcmDataCallback callback = nullptr;
  void* user = nullptr;
  std::vector<int> openArguments;
  bool captureStarts = true;
  bool talkOpens = true;
  int closes = 0;
  std::vector<std::string> talkCalls;
  std::vector<QByteArray> frames;
  struct Upload {
    int device, channel, type;
    QByteArray text;
  };
  std::vector<Upload> uploads;
  int uploadPosted = 1;

  void reset() {
    std::lock_guard lock(mutex);
    callback = nullptr;
    user = nullptr;
    openArguments.clear();
    captureStarts = talkOpens = true;
    closes = 0;
    talkCalls.clear();
    frames.clear();
    uploads.clear();
    uploadPosted = 1;
  }
};

Audio& audio() {
  static Audio a;
  return a;
}

// One block of 16-bit samples delivered on a capture thread: false when no
// capture is open.
bool capture(const std::vector<int16_t>& samples) {
  bool delivered = false;
  std::thread([&] {
    std::lock_guard lock(audio().mutex);
    if (!audio().callback) return;
    std::vector<int16_t> copy = samples;
    audio().callback(copy.data(), int(copy.size() * 2), audio().user);
    delivered = true;
  }).join();
  return delivered;
}

QByteArray fileBytes() {
  QFile f(Voice::voiceFilePath());
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SetSoundPlayTypeTest : public ConfigTest {
 protected:
  EngineApi engineApi() const override {
    EngineApi api = facadetest::fakeEngineApi();
    api.OpenAudioRecord = [](PcmDataCallback callback, int bits, int rate, int block,
                             const AudioCaptureFormat*, void* user, int vendor) {
      std::lock_guard lock(audio().mutex);
      audio().openArguments = {bits, rate, block, vendor};
      if (!audio().captureStarts) return false;
      audio().callback = callback;
      audio().user = user;
      return true;
    };
    api.CloseAudioRecord = [](int) {
      std::lock_guard lock(audio().mutex);
      audio().callback = nullptr;
      ++audio().closes;
      return true;
    };
    api.OpenTalk = [](intptr_t port, bool open) {
      std::lock_guard lock(audio().mutex);
      audio().talkCalls.push_back(std::to_string(port) + (open ? " open" : " close"));
      return open ? audio().talkOpens : true;
    };
    api.InputAudioData = [](int, const char* data, int length) {
      std::lock_guard lock(audio().mutex);
      audio().frames.emplace_back(data, length);
      return 1;
    };
    api.SetDeviceConfig = [](int32_t device, int channel, int type, const void* record, int size) {
      std::lock_guard lock(audio().mutex);
      audio().uploads.push_back({device, channel, type, QByteArray(static_cast<const char*>(record), size)});
      return audio().uploadPosted;
    };
    return api;
  }
  void SetUp() override {
    audio().reset();
    qputenv("NORVDESK_HOME", m_dir.path().toUtf8());
    ConfigTest::SetUp();
    m_voice = std::make_unique<Voice>();
    m_voice->setDeviceChannel(7, 3, false);
    m_voice->open();
  }
  void TearDown() override {
    m_voice.reset();
    ConfigTest::TearDown();
    qunsetenv("NORVDESK_HOME");
    audio().reset();
  }
  QPushButton* button(const char* name) { return formWidget<QPushButton>(*m_voice, name); }
  // Which of start, stop, test, send and cancel are usable.
  QString buttons() {
    QString s;
    for (const char* name : {"btnStart", "btnStop", "btnTest", "btnSend", "btnCancel"})
      s += button(name)->isEnabled() ? '1' : '0';
    return s;
  }
  QString timeLeft() { return m_voice->findChild<QLabel*>(QStringLiteral("labelTime"))->text(); }
  void writeVoice(const QByteArray& bytes) {
    QFile f(Voice::voiceFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  size_t talkCalls() {
    std::lock_guard lock(audio().mutex);
    return audio().talkCalls.size();
  }

  std::unique_ptr<Voice> m_voice;
};

TEST_F(SetSoundPlayTypeTest, RecordingEncodesEveryBlockUpToTheLimitAndThenStopsByItself) {
  EXPECT_EQ(m_voice->objectName(), QStringLiteral("BoxDialog_PeriodSettingDlg"));
  EXPECT_EQ(m_voice->windowTitle(), QStringLiteral("Sound Set"));
  EXPECT_EQ(buttons(), QStringLiteral("11111"));
  widgettest::saveScreenshot(*m_voice);
  button("btnStart")->click();
  ASSERT_TRUE(m_voice->recording());
  EXPECT_EQ(audio().openArguments, (std::vector<int>{16, 8000, 320, 0}));
  // Recording: only Stop works.
  EXPECT_EQ(buttons(), QStringLiteral("01000"));
  widgettest::saveScreenshot(*m_voice, QStringLiteral("recording"));

  // The encoder's table at its edges, the negative boundary rule included.
  const std::vector<int16_t> edges = {0, 16, -16, 32767, -32768, -1, 1000};
  ASSERT_TRUE(capture(edges));
  EXPECT_EQ(fileBytes().toHex(' '), QByteArray("d5 d4 54 aa 2a 55 fa"));
  // A block far longer than the encoder's room is written whole, in order.
  std::vector<int16_t> longBlock(5000);
  for (size_t i = 0; i < longBlock.size(); ++i) longBlock[i] = int16_t(i % 2 ? 32767 : -32768);
  ASSERT_TRUE(capture(longBlock));
  QByteArray file = fileBytes();
  ASSERT_EQ(file.size(), 7 + 5000);
  EXPECT_EQ(file.mid(7).count('\xaa'), 2500);
  EXPECT_EQ(file.mid(7).count('\x2a'), 2500);
  EXPECT_TRUE(kelmtest::waitFor([&] { return timeLeft() == QStringLiteral("4"); }));

  // Up to exactly 40,960 bytes; the block after that is dropped whole and
  // the recording ends by itself.
  ASSERT_TRUE(capture(std::vector<int16_t>(Voice::kMaxVoiceBytes - 5007, 100)));
  EXPECT_EQ(fileBytes().size(), Voice::kMaxVoiceBytes);
  capture(std::vector<int16_t>(160, 100));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_voice->recording(); }));
  EXPECT_EQ(fileBytes().size(), Voice::kMaxVoiceBytes);
  EXPECT_EQ(audio().closes, 1);
  EXPECT_EQ(timeLeft(), QStringLiteral("5"));
  EXPECT_EQ(buttons(), QStringLiteral("11111"));
  // A new recording starts the file anew.
  button("btnStart")->click();
  ASSERT_TRUE(capture({0, 0}));
  button("btnStop")->click();
  EXPECT_EQ(fileBytes(), QByteArray("\xd5\xd5"));
  EXPECT_FALSE(capture({0}));
}

TEST_F(SetSoundPlayTypeTest, TestPlaySendsTheFileInTimedFramesAndClosesThePortAtTheEnd) {
  QByteArray voice;
  for (int i = 0; i < 3 * Voice::kFrameBytes + 50; ++i) voice.append(char(i % 251));
  writeVoice(voice);
  button("btnTest")->click();
  ASSERT_TRUE(m_voice->testing());
  EXPECT_EQ(buttons(), QStringLiteral("01000"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_voice->testing() && !m_voice->testPlayRunning(); }));
  std::lock_guard lock(audio().mutex);
  EXPECT_EQ(audio().talkCalls, (std::vector<std::string>{"499 open", "499 close"}));
  // Three whole frames; the last 50 bytes are no frame.
  ASSERT_EQ(audio().frames.size(), 3u);
  for (int f = 0; f < 3; ++f) {
    const QByteArray& frame = audio().frames[size_t(f)];
    ASSERT_EQ(frame.size(), 168);
    EXPECT_EQ(frame.left(8).toHex(' '), QByteArray("00 00 01 fa 0e 02 a0 00"));
    EXPECT_EQ(frame.mid(8), voice.mid(f * Voice::kFrameBytes, Voice::kFrameBytes)) << f;
  }
  EXPECT_EQ(buttons(), QStringLiteral("11111"));
}

TEST_F(SetSoundPlayTypeTest, EachFailureShowsItsMessageAndLeavesTheDialogIdle) {
  // No microphone: never a silent success.
  audio().captureStarts = false;
  clearToast();
  button("btnStart")->click();
  EXPECT_EQ(toast(), QStringLiteral("Open Audio Fail"));
  EXPECT_FALSE(m_voice->recording());
  EXPECT_EQ(buttons(), QStringLiteral("11111"));
  // Nothing recorded yet: nothing to play.
  QFile::remove(Voice::voiceFilePath());
  clearToast();
  button("btnTest")->click();
  EXPECT_EQ(toast(), QStringLiteral("Open Audio Fail"));
  EXPECT_FALSE(m_voice->testing());
  // The talk port refuses: the file is closed again, so a recording can start.
  writeVoice(QByteArray(400, '\x55'));
  audio().talkOpens = false;
  clearToast();
  button("btnTest")->click();
  EXPECT_EQ(toast(), QStringLiteral("OpenDecodeFail"));
  EXPECT_FALSE(m_voice->testing());
  audio().captureStarts = true;
  button("btnStart")->click();
  EXPECT_TRUE(m_voice->recording());
  button("btnStop")->click();
  // A data root the dialog cannot write in: a file stands where its folder would.
  QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("NORVDESK_HOME", m_dir.filePath(QStringLiteral("blocker/home")).toUtf8());
  Voice elsewhere;
  clearToast();
  formWidget<QPushButton>(elsewhere, "btnStart")->click();
  EXPECT_EQ(toast(), QStringLiteral("Open Audio File Fail"));
  EXPECT_FALSE(elsewhere.recording());
}

TEST_F(SetSoundPlayTypeTest, ATestPlayRunsOnceAndStopEndsItAtOnce) {
  writeVoice(QByteArray(Voice::kMaxVoiceBytes, '\x55'));
  button("btnTest")->click();
  ASSERT_TRUE(m_voice->testing());
  clearToast();
  m_voice->on_btnTest_clicked();
  EXPECT_EQ(toast(), QStringLiteral("Record exists"));
  ASSERT_TRUE(kelmtest::waitFor([&] {
    std::lock_guard lock(audio().mutex);
    return !audio().frames.empty();
  }));
  widgettest::saveScreenshot(*m_voice, QStringLiteral("testing"));
  button("btnStop")->click();
  // The buttons are back at once; the worker ends within a frame and closes the port.
  EXPECT_EQ(buttons(), QStringLiteral("11111"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !m_voice->testPlayRunning(); }));
  std::lock_guard lock(audio().mutex);
  EXPECT_EQ(audio().talkCalls.back(), "499 close");
  EXPECT_LT(audio().frames.size(), size_t(Voice::kMaxVoiceBytes / Voice::kFrameBytes));
}

// A recording started the moment a test play is stopped is the operator's
// new voice: the stopped play's worker, whenever it ends and whatever it
// says then, neither closes the recording's file nor stops the recording.
TEST_F(SetSoundPlayTypeTest, ARecordingStartedRightAfterAStoppedTestPlayKeepsItsVoice) {
  writeVoice(QByteArray(Voice::kMaxVoiceBytes, '\x55'));
  QSignalSpy playEnded(m_voice.get(), &Voice::stopTestRecord);
  button("btnTest")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] {
    std::lock_guard lock(audio().mutex);
    return !audio().frames.empty();
  }));
  button("btnStop")->click();
  button("btnStart")->click();
  ASSERT_TRUE(m_voice->recording());
  // The play's worker has said its last word, and that word has been delivered.
  ASSERT_TRUE(kelmtest::waitFor([&] { return playEnded.count() == 1 && !m_voice->testPlayRunning(); }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_voice->recording());
  EXPECT_EQ(buttons(), QStringLiteral("01000"));
  ASSERT_TRUE(capture({0, 16, -16}));
  button("btnStop")->click();
  EXPECT_EQ(fileBytes(), QByteArray("\xd5\xd4\x54"));
  EXPECT_EQ(buttons(), QStringLiteral("11111"));
}

// A play stopped and started again at once: the first play's last word
// does not end the second.
TEST_F(SetSoundPlayTypeTest, APlayStartedAgainAtOnceIsNotEndedByTheOneBefore) {
  writeVoice(QByteArray(Voice::kMaxVoiceBytes, '\x55'));
  QSignalSpy playEnded(m_voice.get(), &Voice::stopTestRecord);
  button("btnTest")->click();
  ASSERT_TRUE(m_voice->testing());
  button("btnStop")->click();
  button("btnTest")->click();
  ASSERT_TRUE(m_voice->testing());
  ASSERT_TRUE(kelmtest::waitFor([&] { return playEnded.count() >= 1; }));
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_voice->testing());
  EXPECT_TRUE(m_voice->testPlayRunning());
  EXPECT_EQ(buttons(), QStringLiteral("01000"));
  const auto framesNow = [] {
    std::lock_guard lock(audio().mutex);
    return audio().frames.size();
  };
  const size_t before = framesNow();
  ASSERT_TRUE(kelmtest::waitFor([&] { return framesNow() > before + 2; })) << "the second play goes on";
}

TEST_F(SetSoundPlayTypeTest, ClosingOrDestroyingTheDialogStopsCaptureAndTestPlay) {
  // Escape while recording: the capture is closed, so no block reaches the dialog.
  button("btnStart")->click();
  ASSERT_TRUE(m_voice->recording());
  m_voice->reject();
  EXPECT_FALSE(m_voice->recording());
  EXPECT_EQ(audio().closes, 1);
  EXPECT_FALSE(capture({0}));
  // Destroyed while its test play runs: the worker has finished, port
  // closed, before the dialog is gone.
  writeVoice(QByteArray(Voice::kMaxVoiceBytes, '\x55'));
  m_voice->open();
  button("btnTest")->click();
  ASSERT_TRUE(m_voice->testPlayRunning());
  m_voice.reset();
  std::lock_guard lock(audio().mutex);
  ASSERT_FALSE(audio().talkCalls.empty());
  EXPECT_EQ(audio().talkCalls.back(), "499 close");
}

TEST_F(SetSoundPlayTypeTest, DestroyingTheDialogWhileItRecordsClosesTheCapture) {
  button("btnStart")->click();
  ASSERT_TRUE(m_voice->recording());
  m_voice.reset();
  EXPECT_EQ(audio().closes, 1);
  EXPECT_FALSE(capture({0}));
}

// At shut-down the facade goes before the configuration dialog and the
// dialogs it holds: a test play still running ends first, closing the talk
// port through the facade it holds, and neither it nor the dialog going
// later (while it records) builds a facade again.
TEST_F(SetSoundPlayTypeTest, APlayOrRecordingStillRunningWhenTheFacadeGoesEndsFirstAndBuildsNoFacadeAgain) {
  writeVoice(QByteArray(Voice::kMaxVoiceBytes, '\x55'));
  button("btnTest")->click();
  ASSERT_TRUE(m_voice->testPlayRunning());
  Voice recording;
  formWidget<QPushButton>(recording, "btnStart")->click();
  ASSERT_TRUE(recording.recording());
  CGlobalLogic::UnInstance();
  EXPECT_FALSE(m_voice->testPlayRunning()) << "the facade went while the play still used it";
  {
    std::lock_guard lock(audio().mutex);
    ASSERT_FALSE(audio().talkCalls.empty());
    EXPECT_EQ(audio().talkCalls.back(), "499 close");
  }
  m_voice.reset();
  recording.reject();
  EXPECT_EQ(CGlobalLogic::existing(), nullptr) << "a dialog going after the facade built it again";
}

TEST_F(SetSoundPlayTypeTest, AnUploadNamesItsChannelAndShowsOnlyItsOwnResult) {
  struct Case {
    int result;
    const char* shown;
  } cases[] = {
      {1, "Save Success !"},           {-103, "Save Fail OverLimit"},   {-109, "Save Fail NotFile"},
      {-3, "Save Fail ConnectError"},  {-1, "Save Fail UnKnowError"},   {-101, "Save Fail UnKnowError"},
      {-117, "Save Fail UnKnowError"}, {-515, "Save Fail UnKnowError"}, {-2, "Save Fail nError = -2"},
      {0, "Save Fail nError = 0"},
  };
  for (const Case& c : cases) {
    audio().uploads.clear();
    button("btnSend")->click();
    ASSERT_EQ(audio().uploads.size(), 1u);
    const Audio::Upload& u = audio().uploads.front();
    EXPECT_EQ(u.device, 7);
    EXPECT_EQ(u.channel, 3);
    EXPECT_EQ(u.type, 346);
    // The text with its terminator.
    EXPECT_EQ(u.text, QByteArray("[3]", 4));
    ASSERT_TRUE(m_voice->uploadPending());
    clearToast();
    // Another device's upload, the next type's result: not this dialog's.
    emit m_logic->deviceConfigSaved(8, 0, 346, 1);
    emit m_logic->deviceConfigSaved(7, 0, 347, 1);
    EXPECT_EQ(toast(), QString());
    emit m_logic->deviceConfigSaved(7, 0, 346, c.result);
    EXPECT_EQ(toast(), QLatin1String(c.shown)) << c.result;
    EXPECT_FALSE(m_voice->uploadPending());
    // Once answered, a later result is someone else's.
    clearToast();
    emit m_logic->deviceConfigSaved(7, 0, 346, 1);
    EXPECT_EQ(toast(), QString());
  }
  // A camera's upload names no channel; a second dialog that sent nothing
  // shows nothing of it.
  Voice other;
  m_voice->setDeviceChannel(9, 0, true);
  audio().uploads.clear();
  button("btnSend")->click();
  ASSERT_EQ(audio().uploads.size(), 1u);
  EXPECT_EQ(audio().uploads.front().text, QByteArray(1, '\0'));
  EXPECT_FALSE(other.uploadPending());
  // An upload the engine never took shows its failure at once.
  audio().uploadPosted = 0;
  clearToast();
  button("btnSend")->click();
  EXPECT_EQ(toast(), QStringLiteral("Save Fail nError = 0"));
  EXPECT_FALSE(m_voice->uploadPending());
}

TEST_F(SetSoundPlayTypeTest, TheAdvancedDialogOpensItForTheCustomVoiceOfItsChannel) {
  namespace M = MotionAlarmRecord;
  namespace L = AlarmLinkage;
  m_voice.reset();
  QByteArray record(M::kSize, '\0');
  record[M::kSupportSoundPlayType] = 1;
  RecordBytes::writeInt(record.data(), M::kSize, M::kSoundCount, 4, 1);
  RecordBytes::writeInt(record.data(), M::kSize, M::kSounds, 4, L::kCustomVoiceSound);
  RecordBytes::writeInt(record.data(), M::kSize, M::kLinkage + L::kSoundPlayType, 4, L::kCustomVoiceSound);
  record[M::kLinkage + L::kAlarmSound] = 1;
  addDevice(7, 4, 0, 0, 1);
  CSmartAlertAdvanced advanced;
  advanced.load(7, 2, record.constData(), int(record.size()), false);
  advanced.open();
  widgettest::whenModal([](QWidget* modal) {
    auto* voice = qobject_cast<Voice*>(modal);
    ASSERT_NE(voice, nullptr);
    formWidget<QPushButton>(*voice, "btnSend")->click();
    voice->reject();
  });
  formWidget<QToolButton>(advanced, "btnSetSound")->click();
  ASSERT_NE(advanced.voiceDialog(), nullptr);
  ASSERT_EQ(audio().uploads.size(), 1u);
  EXPECT_EQ(audio().uploads.front().device, 7);
  EXPECT_EQ(audio().uploads.front().text, QByteArray("[2]", 4));
}

}  // namespace
}  // namespace configtest
