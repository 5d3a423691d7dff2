// The global config.ini: defaults, names in any letter case, malformed and
// out-of-range values, the shut-down set, and writers in other processes.
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "SettingsTestSupport.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/IniFile.h"

using settingstest::SettingsTest;

namespace {
class GlobalSettingsTest : public SettingsTest {};

// Puts the entries into "group/key" form in their own order, so one list comparison checks names,
// spelling and order together.
QStringList keysOf(const QList<CMainIni::Entry>& set) {
  QStringList out;
  for (const auto& e : set) out << e.group + QLatin1Char('/') + e.key;
  return out;
}
}  // namespace

TEST_F(GlobalSettingsTest, NoFileGivesEveryDefaultAndTheShutDownSetWritesThem) {
  // Set before the first read, because window size and font size depend on them. A caption of 22
  // leaves the font size at 10, as the scaling test below shows.
  CMainIni::setScreenMetrics(QSize(1920, 1040), 22);
  // A size that was not stored stays 0 by 0; it is raised neither to the minimum nor to the
  // screen.
  EXPECT_EQ(CMainIni::windowSize(), QSize(0, 0));
  EXPECT_EQ(CMainIni::minimumWindowSize(), QSize(1080, 720));
  EXPECT_EQ(CMainIni::theme(), QStringLiteral("default"));
  EXPECT_EQ(CMainIni::font(), QStringLiteral("Microsoft YaHei"));
  EXPECT_EQ(CMainIni::fontSize(), 10);
  EXPECT_TRUE(CMainIni::showTheme());
  EXPECT_TRUE(CMainIni::showWizard());
  EXPECT_EQ(CMainIni::wizardWaitTime(), 10);
  EXPECT_EQ(CMainIni::autoCaptureTime(), 60);
  EXPECT_TRUE(CMainIni::autoRealPlay());
  EXPECT_EQ(CMainIni::searchDeviceTime(), 6);
  EXPECT_EQ(CMainIni::loginInfo().user, QStringLiteral("admin"));
  EXPECT_EQ(CMainIni::defaultPort(), QStringLiteral("34567"));
  EXPECT_EQ(CMainIni::defaultVendor(), QStringLiteral("Jorix"));
  EXPECT_EQ(CMainIni::maxAlarmInfoNumShared(), 30000);
  EXPECT_EQ(CMainIni::fluencyLevel(), 4);
  EXPECT_TRUE(CMainIni::autoSyncSystemTime());
  // AlarmCategoryCount closes the enum, so the loop reaches each category by number.
  for (int k = 0; k < CMainIni::AlarmCategoryCount; ++k) {
    EXPECT_FALSE(CMainIni::alarmEnabled(CMainIni::AlarmCategory(k)));
    EXPECT_FALSE(CMainIni::alarmSound(CMainIni::AlarmCategory(k)));
  }
  // One value is changed so that the saved file can show both a set value and untouched defaults.
  CMainIni::setAutoCapture(true);
  CMainIni::saveData();

  const QStringList expected{"Gui/showtheme",
                             "GUI/theme",
                             "GUI/width",
                             "GUI/height",
                             "GUI/minimizeheight",
                             "GUI/minimizewidth",
                             "GUI/hasframe",
                             "GUI/windowstatus",
                             "Local/language",
                             "GUI/showwizard",
                             "GUI/wizardwaittime",
                             "GUI/ShowBitRate",
                             "GUI/ForbidChange",
                             "GUI/AutoCapture",
                             "GUI/AutoCaptureTime",
                             "AlarmGlobal/MotionDetect",
                             "AlarmGlobal/SoundMD",
                             "AlarmGlobal/VideoLoss",
                             "AlarmGlobal/SoundVL",
                             "AlarmGlobal/BlindDetect",
                             "AlarmGlobal/SoundBD",
                             "AlarmGlobal/IOAlarm",
                             "AlarmGlobal/SoundIOAlarm",
                             "AlarmGlobal/VAalarm",
                             "AlarmGlobal/SoundVA",
                             "AlarmGlobal/DiskFull",
                             "AlarmGlobal/FaceDetect",
                             "AlarmGlobal/SoundDF",
                             "AlarmGlobal/SoundFD",
                             "AlarmGlobal/SoundDE",
                             "AlarmGlobal/DiskError",
                             "AlarmGlobal/HumanDetect",
                             "AlarmGlobal/SoundHumanDetect",
                             "AlarmGlobal/SoundFileMD",
                             "AlarmGlobal/SoundFileVL",
                             "AlarmGlobal/SoundFileBD",
                             "AlarmGlobal/SoundFileIOAlarm",
                             "AlarmGlobal/SoundFileVAalarm",
                             "AlarmGlobal/AlarmRecord",
                             "AlarmGlobal/PreRecordTime"};
  // The comparison is exact in order and letter case, including the one group spelled "Gui",
  // although reading the file ignores case.
  EXPECT_EQ(keysOf(CMainIni::shutdownSet()), expected);

  // Opened after saveData, so it reads what is really on disk and not the values held in memory.
  const IniFile ini(globalPath());
  for (const QString& name : expected) {
    const QStringList parts = name.split(QLatin1Char('/'));
    EXPECT_TRUE(ini.contains(parts[0], parts[1])) << name.toStdString();
  }
  // The defaults themselves are written, not left out: the width as 0 and the smallest width as
  // 1080.
  EXPECT_EQ(ini.value("GUI", "theme"), QStringLiteral("default"));
  EXPECT_EQ(ini.value("GUI", "width"), QStringLiteral("0"));
  EXPECT_EQ(ini.value("GUI", "minimizewidth"), QStringLiteral("1080"));
  EXPECT_EQ(ini.value("GUI", "AutoCapture"), QStringLiteral("true"));
  // Keys outside the set are not written at shut-down.
  EXPECT_FALSE(ini.contains("GUI", "Font"));
  // loginInfo() was read above and gave the default user; reading a default must not put it into
  // the file.
  EXPECT_FALSE(ini.contains("Login", "username"));
}

TEST_F(GlobalSettingsTest, GroupAndKeyNamesMatchInAnyLetterCase) {
  // [gui] and [Gui] count as one group: the theme comes from the first section and the size from
  // the second.
  writeGlobal(
      "[gui]\nTHEME=dark\n[Gui]\nWidth=1200\nheight=800\n[local]\nLANGUAGE=Hebrew\n[ALARMGLOBAL]"
      "\nmotiondetect=true\n");
  EXPECT_EQ(CMainIni::theme(), QStringLiteral("dark"));
  EXPECT_EQ(CMainIni::windowSize(), QSize(1200, 800));
  EXPECT_EQ(CMainIni::language(), QStringLiteral("Hebrew"));
  EXPECT_TRUE(CMainIni::motionDetectAlarm());
  CMainIni::setTheme(QStringLiteral("light"));
  CMainIni::saveData();
  const QByteArray text = readGlobal();
  EXPECT_FALSE(text.contains("\ntheme=")) << "the key keeps its first spelling";
  // The existing line has to be changed in place. A second line in another spelling would leave
  // two values for one key.
  EXPECT_EQ(text.count("THEME=light"), 1);
  EXPECT_EQ(IniFile(globalPath()).value("gui", "Theme"), QStringLiteral("light"));
}

TEST_F(GlobalSettingsTest, MalformedAndOutOfRangeValuesReadAsTheirDefaultsOrBounds) {
  // Each value fails in its own way: no number, no boolean, empty, and a number with a letter
  // after it, which is refused whole and not read as 12. SearchDeviceTime=2 is a proper number but
  // below its range.
  writeGlobal(
      "[GUI]\nwidth=abc\nhasframe=maybe\nwizardwaittime=\nAutoCaptureTime=12x\n"
      "[Local]\nSearchDeviceTime=2\nautoRealPlay=nope\n");
  EXPECT_EQ(CMainIni::windowSize(), QSize(0, 0));
  EXPECT_FALSE(CMainIni::hasFrame());
  EXPECT_EQ(CMainIni::wizardWaitTime(), 10);
  EXPECT_EQ(CMainIni::autoCaptureTime(), 60);
  EXPECT_EQ(CMainIni::searchDeviceTime(), 6);
  EXPECT_TRUE(CMainIni::autoRealPlay());
}

TEST_F(GlobalSettingsTest, LoadBoundsAndScalesAsTabled) {
  struct SearchCase {
    int stored;
    int read;
  };
  // Values from 3 to 10 are kept. Those outside go back to the default of 6, not to the nearest
  // bound: 2 does not become 3, nor 11 become 10.
  for (const SearchCase c : {SearchCase{2, 6}, {11, 6}, {3, 3}, {10, 10}}) {
    // Values stay in memory once loaded, so each round drops them and names the folder again;
    // otherwise it would read the case before.
    CMainIni::reset();
    CMainIni::setAppDir(m_dir.path());
    writeGlobal("[Local]\nSearchDeviceTime=" + QByteArray::number(c.stored) + "\n");
    EXPECT_EQ(CMainIni::searchDeviceTime(), c.read) << c.stored;
  }
  struct FontCase {
    int caption;
    int size;
  };
  // The sizes match 10 * 22 / caption cut down to a whole number: 220 / 23 gives 9 and 220 / 30
  // gives 7.
  for (const FontCase c : {FontCase{22, 10}, {23, 9}, {30, 7}}) {
    CMainIni::reset();
    CMainIni::setAppDir(m_dir.path());
    CMainIni::setScreenMetrics(QSize(1920, 1040), c.caption);
    writeGlobal("[GUI]\nFontSize=10\nwidth=3000\nheight=500\nminimizewidth=800\nminimizeheight=600\n");
    EXPECT_EQ(CMainIni::fontSize(), c.size) << c.caption;
    // The stored 3000 by 500 reads as the whole screen area. The height becomes 1040, neither the
    // stored 500 nor the minimum of 600.
    EXPECT_EQ(CMainIni::windowSize(), QSize(1920, 1040));
    EXPECT_EQ(CMainIni::minimumWindowSize(), QSize(800, 600));
  }
  struct FluencyCase {
    int stored;
    int read;
  };
  // Unlike the search time, this level goes to the nearest bound of 1 to 7: -5 gives 1 and 100
  // gives 7. The setter replaces the value in memory, so no reset is needed between cases.
  for (const FluencyCase c : {FluencyCase{-5, 1}, {0, 1}, {7, 7}, {100, 7}, {6, 6}}) {
    CMainIni::setFluencyLevel(c.stored);
    EXPECT_EQ(CMainIni::fluencyLevel(), c.read) << c.stored;
  }
  CMainIni::saveData();
  // Bounded sizes are written back as bounded; scaled font sizes never are.
  const IniFile ini(globalPath());
  EXPECT_EQ(ini.value("GUI", "width"), QStringLiteral("1920"));
  // The last font round had a caption of 30 and read a size of 7. Writing that back would shrink
  // the font further at each start.
  EXPECT_EQ(ini.value("GUI", "FontSize"), QStringLiteral("10"));
}

TEST_F(GlobalSettingsTest, LanguageNamesMapToLocalesAndANewOneWaitsForTheNextStart) {
  struct Case {
    const char* name;
    QLocale::Language language;
  };
  // Values, unlike group and key names, are matched by exact letter case, so "hebrew" is unknown.
  // Unknown names, and locale codes such as de_DE, give English.
  for (const Case c : {Case{"Brazilian", QLocale::English},
                       {"Hebrew", QLocale::Hebrew},
                       {"hebrew", QLocale::English},
                       {"SimpChinese", QLocale::Chinese},
                       {"Turkey", QLocale::Turkish},
                       {"de_DE", QLocale::English}}) {
    CMainIni::reset();
    CMainIni::setAppDir(m_dir.path());
    writeGlobal(QByteArray("[Local]\nlanguage=") + c.name + "\n");
    EXPECT_EQ(CMainIni::locale().language(), c.language) << c.name;
  }
  CMainIni::setLanguage(QStringLiteral("German"));
  EXPECT_EQ(CMainIni::language(), QStringLiteral("German"));
  // The last round above settled the locale as English. The new name can be read back at once, but
  // the running program keeps its locale.
  EXPECT_EQ(CMainIni::locale().language(), QLocale::English);
}

TEST_F(GlobalSettingsTest, SoundFlagsAndFilesGoBackAtShutDown) {
  const QString kept = m_dir.filePath(QStringLiteral("motion.wav"));
  // The temporary object creates an empty file and closes it at the end of the statement; that is
  // enough for the path to count as existing.
  QFile(kept).open(QIODevice::WriteOnly);
  // The second sound path names a file that is not created, and RunStatus starts at 0 so that a
  // later change can be told apart.
  writeGlobal(QByteArray("[AlarmGlobal]\nSoundFileMD=") + kept.toUtf8() + "\nSoundFileVL=" +
              m_dir.filePath(QStringLiteral("deleted.wav")).toUtf8() + "\n[RecordPlan]\nRunStatus=0\n");
  CMainIni::setAlarmSound(CMainIni::MotionDetect, true);
  CMainIni::setAlarmSound(CMainIni::BlindDetect, false);
  CMainIni::setAlarmSound(CMainIni::DiskFull, false);
  CMainIni::setAlarmSound(CMainIni::FaceDetect, true);
  CMainIni::setAlarmEnabled(CMainIni::HumanDetect, true);
  // The record-plan service changes its own key meanwhile.
  ASSERT_TRUE(IniFile(globalPath()).setValue("RecordPlan", "RunStatus", 5));
  // Saving after the other writer must touch only the program's own keys. Writing back a whole
  // copy read earlier would turn RunStatus from 5 to 0 again.
  CMainIni::saveData();

  const IniFile ini(globalPath());
  EXPECT_EQ(ini.value("AlarmGlobal", "SoundMD"), QStringLiteral("true"));
  EXPECT_EQ(ini.value("AlarmGlobal", "SoundBD"), QStringLiteral("false"));
  EXPECT_EQ(ini.value("AlarmGlobal", "SoundDF"), QStringLiteral("false"));
  EXPECT_EQ(ini.value("AlarmGlobal", "SoundFD"), QStringLiteral("true"));
  EXPECT_EQ(ini.value("AlarmGlobal", "HumanDetect"), QStringLiteral("true"));
  EXPECT_EQ(ini.value("AlarmGlobal", "SoundFileMD"), kept);
  // A sound file that is gone loses its path. A null and an empty QString compare equal, so this
  // passes for an empty value and for a missing key.
  EXPECT_EQ(ini.value("AlarmGlobal", "SoundFileVL"), QString());
  EXPECT_EQ(ini.intValue("RecordPlan", "RunStatus", -1), 5);
}

TEST_F(GlobalSettingsTest, TheRememberedLoginIsWrittenAsOneRecord) {
  CMainIni::setLoginInfo(QStringLiteral("operator"), QString(), 1);
  CMainIni::setSavePassword(false);
  const LoginAccount account = CMainIni::loginInfo();
  EXPECT_EQ(account.user, QStringLiteral("operator"));
  EXPECT_TRUE(account.password.isEmpty());
  EXPECT_EQ(account.loginType, 1);
  // Read without a saveData() before it: the login reaches the file as soon as it is set and does
  // not wait for shut-down.
  const IniFile ini(globalPath());
  EXPECT_EQ(ini.value("Login", "username"), QStringLiteral("operator"));
  // The fallback "x" tells an empty stored password from a missing key, which would give "x" here.
  EXPECT_EQ(ini.value("Login", "password", QStringLiteral("x")), QString());
  EXPECT_EQ(ini.value("Login", "savepassword"), QStringLiteral("false"));
  EXPECT_EQ(ini.intValue("Login", "type", -1), 1);
}

TEST_F(GlobalSettingsTest, ThreeProcessesWritingDifferentKeysLoseNone) {
  constexpr int kKeys = 40;
  std::vector<std::unique_ptr<QProcess>> writers;
  for (int w = 0; w < 3; ++w) {
    // All three are started before the first is waited for, so their writes can overlap. Each gets
    // the folder, its own number and the count of keys.
    writers.push_back(std::make_unique<QProcess>());
    writers.back()->start(QStringLiteral(NORV_SETTINGS_WRITER),
                          {m_dir.path(), QString::number(w), QString::number(kKeys)});
  }
  for (auto& p : writers) {
    // The limit of 60 seconds turns writers that block each other into a failure instead of a test
    // that hangs.
    ASSERT_TRUE(p->waitForFinished(60000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  const IniFile ini(globalPath());
  // 3 writers with 40 keys each make 120 values. The fallback of -1 is no key's value, so a lost
  // key cannot pass.
  for (int w = 0; w < 3; ++w)
    for (int i = 0; i < kKeys; ++i)
      EXPECT_EQ(ini.intValue(QStringLiteral("Writer%1").arg(w), QStringLiteral("Key%1").arg(i), -1), i);
  // This test sets none of these three, and they differ from the defaults "default", 60 and
  // "admin", so they show that what the writer processes stored is read here.
  EXPECT_EQ(CMainIni::theme(), QStringLiteral("dark"));
  EXPECT_EQ(CMainIni::autoCaptureTime(), 90);
  EXPECT_EQ(CMainIni::loginInfo().user, QStringLiteral("operator"));
}

TEST_F(GlobalSettingsTest, FlagsReadOnOtherThreadsAreAtomicAndNeedNoFile) {
  // Loads everything while the file may still be there; after the removal the getters have to
  // answer from memory.
  CMainIni::loadData();
  QFile::remove(globalPath());
  CMainIni::setShowBitRate(true);
  std::atomic<int> seen{0};
  std::thread reader([&] {
    // showBitRate() adds 1 on each pass and ioAlarm() 0 or 1, depending on how the threads
    // interleave.
    for (int i = 0; i < 1000; ++i) seen += CMainIni::showBitRate() + CMainIni::ioAlarm();
  });
  // Switches the flag while the reader runs, so both threads use it at the same time.
  for (int i = 0; i < 100; ++i) CMainIni::setAlarmEnabled(CMainIni::IOAlarm, i % 2 == 0);
  reader.join();
  // Just the lower bound is certain: 1000 passes with the bit rate shown, while the alarm's share
  // can be anything from 0 to 1000.
  EXPECT_GE(seen.load(), 1000);
}
