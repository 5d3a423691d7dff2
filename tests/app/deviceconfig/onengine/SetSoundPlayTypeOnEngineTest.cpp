// The custom alarm voice dialog on the real engine against devicesim: the
// voice file in the data root reaches the simulated device whole after its
// announcement names the channel (none for a camera), and each answer the
// device gives the transfer shows as its toast; an empty file is the
// engine's refusal; the computer's microphone and player either work or
// show their messages, never a silent success.
#include <QFile>
#include <QPushButton>

#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "alarm/CSetSoundPlayType.h"
#include "binding/ConfigRecordBinder.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using Voice = CSetSoundPlayType;

class SetSoundPlayTypeOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  static void click(Voice& voice, const char* name) {
    qobject_cast<QPushButton*>(ConfigRecordBinder::findNamed(&voice, name))->click();
  }
  static void writeVoice(int bytes) {
    QFile f(Voice::voiceFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(bytes, '\xd5'));
  }
  // Sends the voice and waits for the toast it ends with.
  static QString send(Voice& voice) {
    FancyMessageBox::Instance()->setText(QString());
    click(voice, "btnSend");
    kelmtest::waitFor([] { return !FancyMessageBox::Instance()->text().isEmpty(); });
    return FancyMessageBox::Instance()->text();
  }
};

TEST_F(SetSoundPlayTypeOnEngine, TheVoiceReachesTheDeviceAndEachAnswerShowsItsToast) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  Voice voice;
  voice.setDeviceChannel(device, 2, false);
  voice.show();
  writeVoice(Voice::kMaxVoiceBytes);
  ASSERT_TRUE(sim().ok("clear 1"));

  struct Case {
    const char* answer;  // null: the device's own
    const char* shown;
  } cases[] = {
      {nullptr, "Save Success !"},        {"103", "Save Fail OverLimit"}, {"109", "Save Fail NotFile"},
      {"lost", "Save Fail ConnectError"}, {"done", "Save Success !"},
  };
  unsigned sends = 0;
  for (const Case& c : cases) {
    if (c.answer) { ASSERT_TRUE(sim().ok(std::string("filesend-answer 1 ") + c.answer)); }
    EXPECT_EQ(send(voice), QLatin1String(c.shown)) << (c.answer ? c.answer : "-");
    EXPECT_FALSE(voice.uploadPending());
    const Json::Value received = sim().received(1);
    ASSERT_EQ(received["fileSends"].size(), ++sends) << received.toStyledString();
    EXPECT_EQ(received["fileSends"][sends - 1]["size"].asInt(), Voice::kMaxVoiceBytes);
    const Json::Value announced = received["jsonWrites"][received["jsonWrites"].size() - 1];
    EXPECT_EQ(announced["name"].asString(), "OPFile");
    // The channel list of one.
    ASSERT_TRUE(announced["value"]["Channel"].isArray());
    ASSERT_EQ(announced["value"]["Channel"].size(), 1u);
    EXPECT_EQ(announced["value"]["Channel"][0].asInt(), 2);
    EXPECT_EQ(announced["value"]["FileSize"].asInt(), Voice::kMaxVoiceBytes);
  }
  widgettest::saveScreenshot(voice);

  // A camera's voice is announced for no channel.
  voice.setDeviceChannel(device, 0, true);
  EXPECT_EQ(send(voice), QStringLiteral("Save Success !"));
  const Json::Value received = sim().received(1);
  EXPECT_FALSE(received["jsonWrites"][received["jsonWrites"].size() - 1]["value"].isMember("Channel"));

  // Nothing recorded: the engine refuses before the device sees anything.
  writeVoice(0);
  EXPECT_EQ(send(voice), QStringLiteral("Save Fail nError = -2"));
  EXPECT_EQ(sim().received(1)["fileSends"].size(), sends + 1);
}

TEST_F(SetSoundPlayTypeOnEngine, TheComputersMicrophoneAndPlayerWorkOrSayWhy) {
  Voice voice;
  voice.show();
  FancyMessageBox::Instance()->setText(QString());
  click(voice, "btnStart");
  if (voice.recording()) {
    click(voice, "btnStop");
    EXPECT_FALSE(voice.recording());
  } else {
    EXPECT_EQ(FancyMessageBox::Instance()->text(), QStringLiteral("Open Audio Fail"));
  }
  writeVoice(3 * Voice::kFrameBytes);
  FancyMessageBox::Instance()->setText(QString());
  click(voice, "btnTest");
  ASSERT_TRUE(kelmtest::waitFor([&] { return !voice.testing() && !voice.testPlayRunning(); }));
  const QString shown = FancyMessageBox::Instance()->text();
  EXPECT_TRUE(shown.isEmpty() || shown == QStringLiteral("OpenDecodeFail")) << shown.toStdString();
  voice.reject();
}

}  // namespace
