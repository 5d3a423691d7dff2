// The alarm configuration page (15), tab "Global Config": the nine rows of
// switches written to config.ini on Apply and read by the facade at the next
// alarm, the tone fields and Play, and a config.ini that cannot be written.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "AlarmFixture.h"
#include "CAlarmConfigWidget.h"
#include "CAlarmGlobalConfigWidget.h"
#include "WaitFor.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/IniFile.h"
#include "widgets/frames/CTabWidget.h"

namespace alarmtest {
namespace {

// The rows as config.ini names them.
struct RowKeys {
  const char* enableBox;
  const char* soundBox;
  const char* enableKey;
  const char* soundKey;
  const char* field;
  const char* wave;
  int alarmType;
};
const RowKeys kRows[] = {
    {"checkBoxEnableMotionDetect", "checkBoxEnableMDSound", "MotionDetect", "SoundMD", "lineEditSoundFileMD",
     "motion.wav", 2},
    {"checkBoxBlindDetect", "checkBoxBDSound", "BlindDetect", "SoundBD", "lineEditSoundFileBD", "cover.wav",
     4},
    {"checkBoxEnableVideoLoss", "checkBoxEnableVLSound", "VideoLoss", "SoundVL", "lineEditSoundFileVL",
     "lost.wav", 0},
    {"checkBoxEnableIOAlarm", "checkBoxEnableIOASound", "IOAlarm", "SoundIOAlarm", "lineEditSoundFileIOA",
     "outAlarm.wav", 1},
    {"checkBoxEnableVideoAnalyse", "checkBoxEnableVASound", "VAalarm", "SoundVA", "lineEditSoundFileVA",
     "analyze.wav", 3},
    {"checkBoxEnableHumanDetect", "checkBoxEnableHumanDetectSound", "HumanDetect", "SoundHumanDetect",
     "lineEditSoundFileHumanDetect", "humanDetect.wav", 8},
    {"checkBoxEnableFaceDetect", "checkBoxEnableFDSound", "FaceDetect", "SoundFD", "lineEditSoundFileFD",
     "facedetect.wav", 9},
    {"checkBoxEnableDiskFull", "checkBoxEnableDFSound", "DiskFull", "SoundDF", "lineEditSoundFileDF",
     "diskfull.wav", 5},
    {"checkBoxEnableDiskError", "checkBoxEnableDESound", "DiskError", "SoundDE", "lineEditSoundFileDE",
     "diskerror.wav", 6},
};

class AlarmConfigTest : public AlarmTest {
 protected:
  void SetUp() override {
    AlarmTest::SetUp();
    m_soundFolder = m_dir.filePath(QStringLiteral("sound/en_us/"));
    ASSERT_TRUE(QDir().mkpath(m_soundFolder));
    CGlobalData::Instance()->setSoundPath(m_soundFolder);
    m_page = std::make_unique<CAlarmConfigWidget>();
    m_page->resize(900, 700);
    m_page->show();
  }
  void TearDown() override {
    m_page.reset();
    AlarmTest::TearDown();
  }

  template <typename T>
  T* child(const char* name) const {
    return m_page->findChild<T*>(QLatin1String(name));
  }
  // Play, Browse and Apply share style names; the form keeps each one's own.
  QToolButton* button(const QString& designerName) const {
    for (QToolButton* b : m_page->globalConfig()->findChildren<QToolButton*>())
      if (b->property("designerName").toString() == designerName) return b;
    return nullptr;
  }
  void apply() { QTest::mouseClick(button(QStringLiteral("toolButtonApply")), Qt::LeftButton); }
  bool stored(const char* key) const {
    return IniFile(m_dir.filePath(QStringLiteral("config.ini")))
        .boolValue(QStringLiteral("AlarmGlobal"), QLatin1String(key), false);
  }
  void writeWave(const char* name) const {
    QFile file(m_soundFolder + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
  }

  QString m_soundFolder;
  std::unique_ptr<CAlarmConfigWidget> m_page;
};

TEST_F(AlarmConfigTest, FreshSettingsShowEveryRowOffWithItsOwnTone) {
  CTabWidget* tabs = m_page->tabWidget();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Global Config"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Alarm Linkage"));
  for (const RowKeys& row : kRows) {
    ASSERT_TRUE(child<QCheckBox>(row.enableBox)) << row.enableBox;
    EXPECT_FALSE(child<QCheckBox>(row.enableBox)->isChecked()) << row.enableBox;
    EXPECT_FALSE(child<QCheckBox>(row.soundBox)->isChecked()) << row.soundBox;
    QLineEdit* field = child<QLineEdit>(row.field);
    EXPECT_EQ(field->text(), m_soundFolder + QLatin1String(row.wave));
    EXPECT_FALSE(field->isEnabled());
  }
  EXPECT_TRUE(child<QCheckBox>("checkBoxAlarmRecord")->isHidden());
  EXPECT_EQ(child<QLineEdit>("lineEditPreRecord")->text(), QStringLiteral("0"));
  widgettest::saveScreenshot(*m_page);
}

TEST_F(AlarmConfigTest, ApplyWritesBothKeysOfEveryRow) {
  // Each row gets its own pattern so a key written under another row's name shows.
  int i = 0;
  for (const RowKeys& row : kRows) {
    child<QCheckBox>(row.enableBox)->setChecked(i % 2 == 0);
    child<QCheckBox>(row.soundBox)->setChecked(i % 3 == 0);
    ++i;
  }
  apply();
  EXPECT_EQ(toast(), QStringLiteral("Success!"));
  i = 0;
  for (const RowKeys& row : kRows) {
    EXPECT_EQ(stored(row.enableKey), i % 2 == 0) << row.enableKey;
    EXPECT_EQ(stored(row.soundKey), i % 3 == 0) << row.soundKey;
    ++i;
  }
}

TEST_F(AlarmConfigTest, UnappliedChangesAreDroppedWhenShownAgain) {
  child<QCheckBox>("checkBoxEnableDiskFull")->setChecked(true);
  m_page->globalConfig()->hide();
  m_page->globalConfig()->show();
  EXPECT_FALSE(child<QCheckBox>("checkBoxEnableDiskFull")->isChecked());
}

TEST_F(AlarmConfigTest, AnUntickedTypeDropsTheNextAlarmAndATickedOneTakesItIn) {
  addDevice(7, 4);
  QStandardItemModel* list = m_manager->model(AlarmInfoList);
  child<QCheckBox>("checkBoxEnableDiskFull")->setChecked(true);
  apply();
  engineAlarm(5, 7, 0, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return list->rowCount() == 1; }));

  child<QCheckBox>("checkBoxEnableDiskFull")->setChecked(false);
  apply();
  engineAlarm(5, 7, 0, 0);
  // A marker alarm of a ticked type shows when everything before it arrived.
  child<QCheckBox>("checkBoxEnableIOAlarm")->setChecked(true);
  apply();
  engineAlarm(1, 7, 1, 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return cellText(list, 0, 2) == QStringLiteral("Exteranl"); }));
  EXPECT_EQ(list->rowCount(), 2);
}

TEST_F(AlarmConfigTest, PlayStartsTheRowsToneAndAMissingFileStaysSilent) {
  writeWave("motion.wav");
  QTest::mouseClick(button(QStringLiteral("toolButtonPlayMDSound")), Qt::LeftButton);
  EXPECT_EQ(m_sounds.played, QStringList{m_soundFolder + QStringLiteral("motion.wav")});
  // Each click is a new playback.
  QTest::mouseClick(button(QStringLiteral("toolButtonPlayMDSound")), Qt::LeftButton);
  EXPECT_EQ(m_sounds.played.size(), 2);
  QTest::mouseClick(button(QStringLiteral("toolButtonPlayDESound")), Qt::LeftButton);
  EXPECT_EQ(m_sounds.played.size(), 2);
  EXPECT_EQ(toast(), QString());
  int browseButtons = 0;
  for (QToolButton* b :
       m_page->globalConfig()->findChildren<QToolButton*>(QStringLiteral("SoundToolButton"))) {
    if (b->text() != QStringLiteral("Browse")) continue;
    ++browseButtons;
    EXPECT_TRUE(b->isHidden()) << b->property("designerName").toString().toStdString();
  }
  EXPECT_EQ(browseButtons, 9);
}

TEST_F(AlarmConfigTest, ApplyReportsAConfigFileThatWasNotWritten) {
  // A folder where config.ini should be: no write can succeed, even as root.
  QFile::remove(m_dir.filePath(QStringLiteral("config.ini")));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("config.ini")));
  child<QCheckBox>("checkBoxEnableMotionDetect")->setChecked(true);
  apply();
  EXPECT_EQ(toast(), QStringLiteral("Save Failed!"));
}

}  // namespace
}  // namespace alarmtest
