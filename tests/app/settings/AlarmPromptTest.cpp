// The alarm prompt settings: what a new page shows from the user's file,
// Browse and Listen per row, and what Apply stores (empty paths included).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "CAlarmPromptConfig.h"
#include "IAlarmSound.h"
#include "SettingsPageFixture.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/IniFile.h"

namespace {

using settingstest::SettingsPageTest;

// Playback is observed through this one list. The page asks the factory for a sound, the sound's
// play() appends its path here, and the tests read the list from the fixture. Factory and sounds
// hold it by reference, so it stays a single record however many sounds a page creates.
struct PlayLog {
  QStringList played;
};

class RecordingSound : public IAlarmSound {
 public:
  RecordingSound(PlayLog& log, QString path) : m_log(log), m_path(std::move(path)) {}
  // Nothing is really played, so a sound counts as finished at any moment.
  bool isFinished() const override { return true; }
  void play() override { m_log.played << m_path; }
  void stop() override {}

 private:
  PlayLog& m_log;
  QString m_path;
};

class RecordingSounds : public IAlarmSoundFactory {
 public:
  explicit RecordingSounds(PlayLog& log) : m_log(log) {}
  std::unique_ptr<IAlarmSound> create(const QString& path) override {
    // The caller owns the sound; only the log is shared, so a sound must not outlive it.
    return std::make_unique<RecordingSound>(m_log, path);
  }

 private:
  PlayLog& m_log;
};

class AlarmPromptTest : public SettingsPageTest {
 protected:
  // Each call builds a new page, which takes its values from the file as it is then. A test that
  // edits the file calls this afterwards.
  std::unique_ptr<CAlarmPromptConfig> page() {
    auto p = std::make_unique<CAlarmPromptConfig>(nullptr, std::make_shared<RecordingSounds>(m_log));
    // The answer is read when Browse is clicked, not when the page is built, so a test can change
    // m_answer between clicks. An empty answer stands for a cancelled dialog.
    p->setFileChooser([this](QWidget*, const QString& filter) {
      m_filters << filter;
      return m_answer;
    });
    p->resize(760, 520);
    p->show();
    return p;
  }
  static QString stored(const char* key) {
    // The default tells a key that was never written from one stored with an empty value.
    return IniFile(CMainIni::userFilePath()).value("AlarmSoundPath", key, "<absent>");
  }

  PlayLog m_log;
  QString m_answer;
  QStringList m_filters;
};

TEST_F(AlarmPromptTest, ANewPageShowsTheStoredValuesOrTheDefaults) {
  {
    // The inner scope destroys this page before the file is edited, so the checks further down can
    // only concern a newly built one.
    auto p = page();
    widgettest::saveScreenshot(*p);
    EXPECT_EQ(byName<QComboBox>(*p, "comboBoxLinkVideoType")->currentText(), "Main Stream");
    EXPECT_FALSE(byName<QCheckBox>(*p, "checkBoxLoopPlay")->isChecked());
    for (const char* key : CAlarmPromptConfig::kPathKeys)
      EXPECT_EQ(byName<QLineEdit>(*p, key)->text(), "") << key;
  }
  IniFile ini(CMainIni::userFilePath());
  ASSERT_TRUE(ini.setValue("AlarmSoundPath", "AlarmLinkVideoType", 1));
  // 5 and not 1: the box must also come up checked for a number other than the 1 that Apply
  // writes.
  ASSERT_TRUE(ini.setValue("AlarmSoundPath", "isLoop", 5));
  ASSERT_TRUE(ini.setValue("AlarmSoundPath", "DiskFullPath", QString("/srv/sounds/full.wav")));
  auto p = page();
  EXPECT_EQ(byName<QComboBox>(*p, "comboBoxLinkVideoType")->currentText(), "Sub Stream");
  EXPECT_TRUE(byName<QCheckBox>(*p, "checkBoxLoopPlay")->isChecked());
  EXPECT_EQ(byName<QLineEdit>(*p, "DiskFullPath")->text(), "/srv/sounds/full.wav");
  EXPECT_FALSE(byName<QCheckBox>(*p, "checkBoxOpenVideo")->isChecked());
}

TEST_F(AlarmPromptTest, BrowseFillsItsRowAndListenPlaysItsFileOnce) {
  auto p = page();
  m_answer = "/srv/sounds/motion.wav";
  byName<QPushButton>(*p, "Browse1")->click();
  EXPECT_EQ(m_filters, QStringList({"Motion Detect File(*.wav)"}));
  EXPECT_EQ(byName<QLineEdit>(*p, "MotionDetectPath")->text(), "/srv/sounds/motion.wav");
  m_answer.clear();
  byName<QPushButton>(*p, "Browse1")->click();  // cancelled
  EXPECT_EQ(byName<QLineEdit>(*p, "MotionDetectPath")->text(), "/srv/sounds/motion.wav");

  byName<QToolButton>(*p, "Listen1")->click();
  byName<QToolButton>(*p, "Listen0")->click();  // an empty row plays nothing
  // The whole list is compared, so a second play or an empty path added by Listen0 would fail
  // here.
  EXPECT_EQ(m_log.played, QStringList({"/srv/sounds/motion.wav"}));
  EXPECT_EQ(stored("MotionDetectPath"), "<absent>");  // nothing stored before Apply
}

TEST_F(AlarmPromptTest, ApplyStoresEveryControlAndDefaultChangesNothing) {
  auto p = page();
  byName<QComboBox>(*p, "comboBoxLinkVideoType")->setCurrentIndex(1);
  byName<QCheckBox>(*p, "checkBoxLoopPlay")->setChecked(true);
  byName<QLineEdit>(*p, "ExternalPath")->setText("/srv/sounds/ext.wav");
  // Default is pressed between the edit and Apply, so it must neither reset the field nor store
  // it.
  byName<QToolButton>(*p, "Default")->click();
  EXPECT_EQ(byName<QLineEdit>(*p, "ExternalPath")->text(), "/srv/sounds/ext.wav");
  EXPECT_EQ(stored("ExternalPath"), "<absent>");
  byName<QToolButton>(*p, "Apply")->click();
  EXPECT_EQ(stored("AlarmLinkVideoType"), "1");
  EXPECT_EQ(stored("isLoop"), "1");
  EXPECT_EQ(stored("ExternalPath"), "/srv/sounds/ext.wav");
  EXPECT_EQ(stored("CameraMaskingPath"), "");  // an empty field is stored empty
  // A successful Apply shows no message.
  EXPECT_EQ(toast(), QString());
}

}  // namespace
