// The alarm tones at start-up: the program puts its own tones where the
// settings point (the data root's sound/<language>/), so every default tone
// the engine names for an alarm linkage exists, also for a language the
// program brings no tones of.
#include <QFileInfo>

#include "KelmClient.h"
#include "ShellTestSupport.h"
#include "core/services/CGlobalData.h"

namespace shelltest {
namespace {

using AlarmSoundsTest = ShellTest;

TEST_F(AlarmSoundsTest, EveryDefaultToneTheEngineNamesExistsUnderTheDataRoot) {
  setGlobal("Local", "language", "C");
  setGlobal("Login", "autologin", "true");
  NorvProgram& program = startProgram();
  ASSERT_TRUE(program.logIn());
  EXPECT_EQ(CGlobalData::Instance()->soundPath(), m_home.path() + "/sound/C/");

  ChannelAlarmSettings settings{};
  ASSERT_EQ(Kelm_Client_GetDeviceAlarmSettingConfig(1, 0, &settings), 1);
  for (int type = 0; type <= 9; ++type) {
    const QString tone = QString::fromLocal8Bit(settings.Settings[type].SoundFile);
    EXPECT_TRUE(tone.startsWith(m_home.path() + "/sound/C/")) << type << " " << tone.toStdString();
    EXPECT_GT(QFileInfo(tone).size(), 44) << type << " " << tone.toStdString() << ": a wave file with sound";
  }
  // The global alarm settings' tones lie there too.
  for (const char* name : {"motion.wav", "cover.wav", "lost.wav", "outAlarm.wav", "analyze.wav",
                           "humanDetect.wav", "facedetect.wav", "diskfull.wav", "diskerror.wav"})
    EXPECT_TRUE(QFileInfo::exists(CGlobalData::Instance()->soundPath() + name)) << name;
  program.shutDown(0);
}

}  // namespace
}  // namespace shelltest
