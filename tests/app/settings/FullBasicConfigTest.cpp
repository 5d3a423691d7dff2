// The full basic settings page: what a show loads, the boxes that depend on
// each other, the snapshot interval's bounds, what Apply and Default store
// (engine, settings files, log store, alarm rows, auto start entry, the
// remembered login), bad input refused with nothing stored, and the restart
// that records the live pages first.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <cstring>
#include <optional>

#include "AutoStartEntry.h"
#include "CAlarmInfoWidget.h"
#include "CModelManager.h"
#include "CSysBaseConfig.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "ScopedEnv.h"
#include "SettingsPageFixture.h"
#include "core/services/CAutoCapture.h"
#include "core/services/ProgramRestart.h"
#include "core/settings/CMainIni.h"
#include "core/settings/StoredPassword.h"
#include "widgets/messages/CMessageBox.h"

namespace {

using settingstest::engineSettings;
using settingstest::SettingsPageTest;

// What the fake engine keeps of the page's own calls.
struct PageEngine {
  std::string user = "operator";
  std::string password = "pass word\"1";
  std::vector<int> fluencyCalls;
  std::string alarmRecordPath = "/srv/alarm";
};
PageEngine& pageEngine() {
  static PageEngine engine;
  return engine;
}

class FullBasicConfigTest : public SettingsPageTest {
 protected:
  void adjustEngine(EngineApi& api) override {
    pageEngine() = PageEngine{};
    api.GetLoginedUser = [](Kelm_UserInfo* info) {
      if (!info) return 0;
      std::memset(info, 0, sizeof *info);
      std::strncpy(info->Name, pageEngine().user.c_str(), sizeof info->Name - 1);
      std::strncpy(info->Password, pageEngine().password.c_str(), sizeof info->Password - 1);
      return 1;
    };
    api.SetFluencylevel = [](int level) {
      pageEngine().fluencyCalls.push_back(level);
      return 1;
    };
    api.AlarmRecordPath = [](char* buffer, bool set) {
      if (!buffer) return 0;
      if (set) {
        pageEngine().alarmRecordPath = buffer;
        return 1;
      }
      std::strncpy(buffer, pageEngine().alarmRecordPath.c_str(), 511);
      return 1;
    };
  }
  void adjustServices(FacadeServices& services) override { services.logs = &m_logs; }

  void SetUp() override {
    SettingsPageTest::SetUp();
    m_config.emplace("XDG_CONFIG_HOME", m_home.filePath("config").toUtf8());
    const QString languages = m_home.filePath("translations");
    QDir().mkpath(languages);
    for (const char* name : {"English.qm", "SimpChinese.qm", "qt_zh.qm"})
      QFile(languages + "/" + name).open(QIODevice::WriteOnly);
    m_languages = languages;
    CMainIni::setLanguage("English");
    CMainIni::setShowAlarmTips(true);
  }
  void TearDown() override {
    ProgramRestart::setBeforeRestart({});
    CAutoCapture::UnInstance();
    CModelManager::UnInstance();
    m_config.reset();
    SettingsPageTest::TearDown();
  }

  std::unique_ptr<CSysBaseConfig> page() {
    auto p = std::make_unique<CSysBaseConfig>(nullptr, m_languages);
    p->setAutoStartProgram("Norvdesk", m_program);
    p->setFolderChooser([this](QWidget*, const QString& start) {
      m_starts << start;
      return m_pick;
    });
    p->show();
    return p;
  }
  static QCheckBox* box(QWidget& p, const char* name) { return byName<QCheckBox>(p, name); }
  static QComboBox* combo(QWidget& p, const char* name) { return byName<QComboBox>(p, name); }
  static QLineEdit* field(QWidget& p, const char* name) { return byName<QLineEdit>(p, name); }
  static QSpinBox* interval(QWidget& p) { return byName<QSpinBox>(p, "lineEditAutoCapture"); }
  static void click(QWidget& p, const char* name) { byName<QToolButton>(p, name)->click(); }

  facadetest::RecordingLogWriter m_logs;
  QString m_languages;
  // A path with spaces and quotes, as an installation may have.
  QString m_program = R"(/opt/my "norv" apps/Norvdesk)";
  QString m_pick;
  QStringList m_starts;
  // The page writes or removes an autostart entry: never the real user's.
  std::optional<kelmtest::ScopedEnv> m_config;
};

TEST_F(FullBasicConfigTest, AShowLoadsWhatIsStored) {
  CMainIni::setLanguage("SimpChinese");
  CMainIni::setFluencyLevel(6);
  CMainIni::setPlaybackDownFormat(1);
  CMainIni::setAutoCapture(true);
  CMainIni::setAutoCaptureTime(300);
  CMainIni::setShowBitRate(true);
  CMainIni::setSavePassword(true);
  CMainIni::setAutoLogin(true);
  CMainIni::setShowAlarmTips(false);
  CMainIni::setAutoRealPlay(true);
  CMainIni::setAutoSyncSystemTime(false);
  CMainIni::setShowWizard(true);
  CMainIni::setAutoStream(true);
  CMainIni::setResumePreview(true);
  CMainIni::setModifyIpStart(120);
  CMainIni::setLogExportPath("/srv/logs");
  engineSettings().capturePath = "/srv/shots";
  ASSERT_TRUE(AutoStartEntry::write("Norvdesk", m_program, nullptr));

  auto p = page();
  widgettest::saveScreenshot(*p);
  EXPECT_EQ(combo(*p, "comboBoxLanguage")->currentData().toString(), "SimpChinese");
  EXPECT_EQ(combo(*p, "comboBoxLanguage")->count(), 2);  // the toolkit's catalogue is no language
  EXPECT_EQ(combo(*p, "comboBoxFluencyLevel")->currentText(), "More Real Time");
  EXPECT_EQ(combo(*p, "comboBoxPlaybackDownFormat")->currentText(), "AVI");
  EXPECT_TRUE(box(*p, "checkBoxAutoCapture")->isChecked());
  EXPECT_TRUE(interval(*p)->isEnabled());
  EXPECT_EQ(interval(*p)->value(), 300);
  for (const char* name : {"checkBoxBitRate", "checkBoxRememberPassword", "checkBoxAutoLogin",
                           "checkBoxAutoStartApp", "checkBoxStartRealplay", "checkBoxShowWizard",
                           "checkBoxAutoSelectStream", "checkBoxResumeLastPreviewStatus"})
    EXPECT_TRUE(box(*p, name)->isChecked()) << name;
  for (const char* name : {"checkBoxShowAlarmTips", "checkBoxAutoSyncSystemTime"})
    EXPECT_FALSE(box(*p, name)->isChecked()) << name;
  EXPECT_EQ(field(*p, "lineEditPicturePath")->text(), "/srv/shots");
  EXPECT_EQ(field(*p, "lineEditAlarmRecordPath")->text(), "/srv/alarm");
  EXPECT_EQ(field(*p, "lineEditLogPath")->text(), "/srv/logs");
  EXPECT_EQ(field(*p, "lineEditStartIp")->text(), "120");
  EXPECT_FALSE(field(*p, "lineEditPicturePath")->isEnabled());  // not typed into

  for (const char* hidden : {"lineEditStartIp", "lineEditEndIp", "lineEditIpAdress", "lineEditPort",
                             "lineEditAlarmRecordPath", "lineEditPlatePicturePath"})
    EXPECT_FALSE(field(*p, hidden)->isVisibleTo(p.get())) << hidden;
  for (const char* hidden : {"checkBoxForbidChange", "checkAutoUpload"})
    EXPECT_FALSE(box(*p, hidden)->isVisibleTo(p.get())) << hidden;
  EXPECT_FALSE(byName<QToolButton>(*p, "toolButtonShowWizard")->isVisibleTo(p.get()));
  EXPECT_FALSE(p->alarmList()->isVisibleTo(p.get()));

  // An unapplied change is gone after the next show.
  box(*p, "checkBoxBitRate")->setChecked(false);
  interval(*p)->setValue(90);
  p->hide();
  p->show();
  EXPECT_TRUE(box(*p, "checkBoxBitRate")->isChecked());
  EXPECT_EQ(interval(*p)->value(), 300);
}

TEST_F(FullBasicConfigTest, TheWizardChoiceIsOnlyForLocalAccounts) {
  for (int loginType : {0, 1}) {
    CMainIni::setLoginInfo("operator", QString(), loginType);
    auto p = page();
    EXPECT_EQ(box(*p, "checkBoxShowWizard")->isVisibleTo(p.get()), loginType == 0) << loginType;
  }
}

TEST_F(FullBasicConfigTest, RetentionAndAlarmRowsShowTheirChoiceAndApplyStoresOneOfThem) {
  const struct {
    int storedDays, storedRows;
    int daysIndex, rowsIndex;
    int appliedDays, appliedRows;
  } cases[] = {
      {30, 30000, 0, 0, 30, 30000}, {60, 60000, 1, 1, 60, 60000}, {90, 90000, 2, 2, 90, 90000},
      {45, 12345, 0, 0, 30, 30000}, {0, 0, 0, 0, 30, 30000},
  };
  for (const auto& c : cases) {
    CMainIni::setLogSavingDays(c.storedDays);
    CMainIni::setMaxAlarmInfoNum(c.storedRows);
    auto p = page();
    const std::string label = std::to_string(c.storedDays) + "/" + std::to_string(c.storedRows);
    EXPECT_EQ(combo(*p, "comboBoxLogRetentionTime")->currentIndex(), c.daysIndex) << label;
    EXPECT_EQ(combo(*p, "comboBoxAlarmInfoNum")->currentIndex(), c.rowsIndex) << label;
    click(*p, "toolButtonApply");
    EXPECT_EQ(CMainIni::logSavingDays(), c.appliedDays) << label;
    EXPECT_EQ(m_logs.days(), c.appliedDays) << label;
    EXPECT_EQ(CMainIni::maxAlarmInfoNum(), c.appliedRows) << label;
    EXPECT_EQ(p->alarmList()->maxAlarmInfoNum(), c.appliedRows) << label;
  }
}

TEST_F(FullBasicConfigTest, DependentBoxesFollowEachOther) {
  struct State {
    bool remember, login, autoStart;
    bool operator==(const State&) const = default;
  };
  const struct {
    State start;
    const char* changed;
    bool to;
    State expected;
  } cases[] = {
      {{true, true, true}, "checkBoxRememberPassword", false, {false, false, false}},
      {{true, true, true}, "checkBoxAutoLogin", false, {true, false, false}},
      {{true, true, true}, "checkBoxAutoStartApp", false, {true, true, false}},
      {{false, false, false}, "checkBoxAutoStartApp", true, {true, true, true}},
      {{false, false, false}, "checkBoxRememberPassword", true, {true, false, false}},
      {{true, false, false}, "checkBoxAutoLogin", true, {true, true, false}},
      {{false, false, false}, "checkBoxAutoLogin", true, {false, true, false}},
  };
  auto p = page();
  auto state = [&] {
    return State{box(*p, "checkBoxRememberPassword")->isChecked(), box(*p, "checkBoxAutoLogin")->isChecked(),
                 box(*p, "checkBoxAutoStartApp")->isChecked()};
  };
  for (const auto& c : cases) {
    // Unchecking remember clears the other two; checking auto start sets them.
    box(*p, "checkBoxRememberPassword")->setChecked(false);
    box(*p, "checkBoxRememberPassword")->setChecked(c.start.remember);
    box(*p, "checkBoxAutoLogin")->setChecked(c.start.login);
    box(*p, "checkBoxAutoStartApp")->setChecked(c.start.autoStart);
    ASSERT_EQ(state(), c.start) << c.changed;
    box(*p, c.changed)->setChecked(c.to);
    const State after = state();
    EXPECT_EQ(after, c.expected) << c.changed << " -> " << c.to << ": " << after.remember << after.login
                                 << after.autoStart;
  }
  for (bool on : {true, false, true}) {
    box(*p, "checkBoxAutoCapture")->setChecked(on);
    EXPECT_EQ(interval(*p)->isEnabled(), on);
  }
}

TEST_F(FullBasicConfigTest, AStoredAutoStartWithoutItsLoginShowsOff) {
  // The stored boxes pass through the same rules: an entry without the
  // remembered password cannot log in by itself.
  ASSERT_TRUE(AutoStartEntry::write("Norvdesk", m_program, nullptr));
  CMainIni::setSavePassword(false);
  CMainIni::setAutoLogin(true);
  auto p = page();
  EXPECT_FALSE(box(*p, "checkBoxAutoStartApp")->isChecked());
  EXPECT_FALSE(box(*p, "checkBoxAutoLogin")->isChecked());
  EXPECT_FALSE(box(*p, "checkBoxRememberPassword")->isChecked());
}

TEST_F(FullBasicConfigTest, TheSnapshotIntervalStaysWithinItsBounds) {
  const struct {
    int entered;
    int stored;
  } cases[] = {{29, 30}, {30, 30}, {31, 31}, {5999, 5999}, {6000, 6000}, {6001, 6000}, {-5, 30}};
  for (const auto& c : cases) {
    auto p = page();
    box(*p, "checkBoxAutoCapture")->setChecked(true);
    interval(*p)->setValue(c.entered);
    click(*p, "toolButtonApply");
    EXPECT_EQ(CMainIni::autoCaptureTime(), c.stored) << c.entered;
    EXPECT_TRUE(CAutoCapture::Instance()->isCapturing()) << c.entered;
    EXPECT_EQ(CAutoCapture::Instance()->intervalMs(), c.stored * 1000) << c.entered;
  }
  // A stored interval out of bounds shows within them.
  for (const auto& [stored, shown] : {std::pair{5, 30}, std::pair{99999, 6000}}) {
    CMainIni::setAutoCaptureTime(stored);
    auto p = page();
    EXPECT_EQ(interval(*p)->value(), shown) << stored;
  }
  auto p = page();
  box(*p, "checkBoxAutoCapture")->setChecked(false);
  click(*p, "toolButtonApply");
  EXPECT_FALSE(CAutoCapture::Instance()->isCapturing());
}

TEST_F(FullBasicConfigTest, ApplyStoresEverySetting) {
  CMainIni::setFluencyLevel(4);
  auto p = page();
  combo(*p, "comboBoxFluencyLevel")->setCurrentIndex(combo(*p, "comboBoxFluencyLevel")->findData(2));
  combo(*p, "comboBoxPlaybackDownFormat")->setCurrentIndex(1);
  combo(*p, "comboBoxLogRetentionTime")->setCurrentIndex(2);
  combo(*p, "comboBoxAlarmInfoNum")->setCurrentIndex(1);
  for (const char* name : {"checkBoxBitRate", "checkBoxStartRealplay", "checkBoxAutoSelectStream",
                           "checkBoxResumeLastPreviewStatus", "checkBoxShowWizard", "checkBoxAutoStartApp"})
    box(*p, name)->setChecked(true);
  box(*p, "checkBoxAutoSyncSystemTime")->setChecked(false);
  field(*p, "lineEditPicturePath")->setText(R"(C:\shots\today)");
  field(*p, "lineEditDownloadPath")->setText("/srv/down");
  field(*p, "lineEditStartIp")->setText("110");
  field(*p, "lineEditEndIp")->setText("2x");  // not a number: stored as 0
  click(*p, "toolButtonApply");

  EXPECT_EQ(toast(), "Success!");
  EXPECT_EQ(pageEngine().fluencyCalls, std::vector<int>{2});
  EXPECT_EQ(CMainIni::fluencyLevel(), 2);
  EXPECT_EQ(CMainIni::playbackDownFormat(), 1);
  EXPECT_EQ(CMainIni::logSavingDays(), 90);
  EXPECT_EQ(m_logs.days(), 90);
  EXPECT_EQ(CMainIni::maxAlarmInfoNum(), 60000);
  EXPECT_TRUE(CMainIni::showBitRate());
  EXPECT_TRUE(CMainIni::autoRealPlay());
  EXPECT_TRUE(CMainIni::autoStream(false));
  EXPECT_TRUE(CMainIni::resumePreview());
  EXPECT_TRUE(CMainIni::showWizard());
  EXPECT_FALSE(CMainIni::autoSyncSystemTime());
  // Auto start brought the login options with it.
  EXPECT_TRUE(CMainIni::autoLogin());
  EXPECT_TRUE(CMainIni::savePassword());
  EXPECT_TRUE(AutoStartEntry::isPresent("Norvdesk", m_program));
  EXPECT_EQ(engineSettings().capturePath, "C:/shots/today");
  EXPECT_EQ(facadetest::fakeEngine().downloadPath, "/srv/down");
  EXPECT_EQ(pageEngine().alarmRecordPath, "/srv/alarm");
  EXPECT_EQ(CMainIni::modifyIpStart(), 110);
  EXPECT_EQ(CMainIni::modifyIpEnd(), 0);

  // The same level again does not trouble the engine.
  clearToast();
  click(*p, "toolButtonApply");
  EXPECT_EQ(pageEngine().fluencyCalls, std::vector<int>{2});
  EXPECT_EQ(toast(), "Success!");
}

TEST_F(FullBasicConfigTest, AppliedSettingsReadBackAfterARestart) {
  {
    auto p = page();
    combo(*p, "comboBoxFluencyLevel")->setCurrentIndex(combo(*p, "comboBoxFluencyLevel")->findData(6));
    combo(*p, "comboBoxPlaybackDownFormat")->setCurrentIndex(1);
    combo(*p, "comboBoxLogRetentionTime")->setCurrentIndex(1);
    combo(*p, "comboBoxAlarmInfoNum")->setCurrentIndex(2);
    box(*p, "checkBoxAutoCapture")->setChecked(true);
    interval(*p)->setValue(450);
    for (const char* name : {"checkBoxBitRate", "checkBoxAutoStartApp", "checkBoxAutoSelectStream",
                             "checkBoxResumeLastPreviewStatus", "checkBoxShowWizard"})
      box(*p, name)->setChecked(true);
    box(*p, "checkBoxAutoSyncSystemTime")->setChecked(false);
    field(*p, "lineEditStartIp")->setText("120");
    field(*p, "lineEditEndIp")->setText("130");
    field(*p, "lineEditLogPath")->setText("/srv/log export");
    click(*p, "toolButtonApply");
    ASSERT_EQ(toast(), "Success!");
  }
  // A new start reads everything from the files again.
  CMainIni::reset();
  CMainIni::setAppDir(m_home.path());
  auto p = page();
  EXPECT_EQ(combo(*p, "comboBoxFluencyLevel")->currentData().toInt(), 6);
  EXPECT_EQ(combo(*p, "comboBoxPlaybackDownFormat")->currentIndex(), 1);
  EXPECT_EQ(combo(*p, "comboBoxLogRetentionTime")->currentIndex(), 1);
  EXPECT_EQ(combo(*p, "comboBoxAlarmInfoNum")->currentIndex(), 2);
  EXPECT_EQ(interval(*p)->value(), 450);
  for (const char* name : {"checkBoxAutoCapture", "checkBoxBitRate", "checkBoxAutoStartApp",
                           "checkBoxAutoLogin", "checkBoxRememberPassword", "checkBoxAutoSelectStream",
                           "checkBoxResumeLastPreviewStatus", "checkBoxShowWizard"})
    EXPECT_TRUE(box(*p, name)->isChecked()) << name;
  EXPECT_FALSE(box(*p, "checkBoxAutoSyncSystemTime")->isChecked());
  EXPECT_EQ(field(*p, "lineEditStartIp")->text(), "120");
  EXPECT_EQ(field(*p, "lineEditEndIp")->text(), "130");
  EXPECT_EQ(field(*p, "lineEditLogPath")->text(), "/srv/log export");
}

TEST_F(FullBasicConfigTest, TheAutoStartEntryFollowsTheBox) {
  const QString entry = AutoStartEntry::filePath("Norvdesk");
  ASSERT_TRUE(entry.startsWith(m_home.filePath("config") + "/autostart/"));
  for (bool on : {true, false}) {
    auto p = page();
    box(*p, "checkBoxAutoStartApp")->setChecked(on);
    click(*p, "toolButtonApply");
    EXPECT_EQ(QFile::exists(entry), on);
    p->hide();
    p->show();
    EXPECT_EQ(box(*p, "checkBoxAutoStartApp")->isChecked(), on);
  }
  // An entry of another copy of the program is not this one's.
  ASSERT_TRUE(AutoStartEntry::write("Norvdesk", "/usr/bin/Norvdesk", nullptr));
  CMainIni::setSavePassword(true);
  CMainIni::setAutoLogin(true);
  auto p = page();
  EXPECT_FALSE(box(*p, "checkBoxAutoStartApp")->isChecked());
}

TEST_F(FullBasicConfigTest, AProgramPathThatCannotBeAnEntryRefusesApplyAndStoresNothing) {
  for (const QString& program : {QString("norv/Norvdesk"), QString("/opt/a\nExec=/bin/sh")}) {
    CMainIni::setShowBitRate(false);
    auto p = page();
    p->setAutoStartProgram("Norvdesk", program);
    clearToast();
    box(*p, "checkBoxBitRate")->setChecked(true);
    box(*p, "checkBoxAutoStartApp")->setChecked(true);
    click(*p, "toolButtonApply");
    EXPECT_EQ(toast(), "This program can not be started with the desktop session");
    EXPECT_FALSE(CMainIni::showBitRate());
    EXPECT_FALSE(CMainIni::autoLogin());
    EXPECT_FALSE(QFile::exists(AutoStartEntry::filePath("Norvdesk")));
  }
}

TEST_F(FullBasicConfigTest, StoresThatFailAreNamedInsteadOfSuccess) {
  // The autostart folder's place is taken by a file, and the engine refuses
  // the picture folder.
  QDir().mkpath(m_home.filePath("config"));
  QFile blocker(AutoStartEntry::folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  engineSettings().captureResult = -1;
  auto p = page();
  box(*p, "checkBoxAutoStartApp")->setChecked(true);
  box(*p, "checkBoxBitRate")->setChecked(true);
  click(*p, "toolButtonApply");
  EXPECT_EQ(toast(), "Save Failed: Auto start application, Picture Path");
  EXPECT_TRUE(CMainIni::showBitRate());  // the rest is stored
}

TEST_F(FullBasicConfigTest, TheRememberedPasswordIsKeptOnlyInItsStoredForm) {
  CMainIni::setLoginInfo("operator", StoredPassword::encode("old"), 0);
  for (bool remember : {true, false}) {
    auto p = page();
    box(*p, "checkBoxRememberPassword")->setChecked(remember);
    click(*p, "toolButtonApply");
    const LoginAccount stored = CMainIni::loginInfo();
    EXPECT_EQ(stored.user, "operator");
    EXPECT_EQ(CMainIni::savePassword(), remember);
    if (remember) {
      EXPECT_EQ(stored.password, StoredPassword::encode(QString::fromStdString(pageEngine().password)));
      EXPECT_FALSE(stored.password.contains("pass"));
      EXPECT_EQ(StoredPassword::decode(stored.password), QString::fromStdString(pageEngine().password));
    } else {
      // Not remembered any more: the stored password goes too.
      EXPECT_TRUE(stored.password.isEmpty());
    }
  }
  QFile config(m_home.filePath("config.ini"));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  EXPECT_FALSE(config.readAll().contains("pass word"));
}

TEST_F(FullBasicConfigTest, ALanguageOrTipsChangeOffersARestartThatRecordsTheLivePagesFirst) {
  const struct {
    const char* language;
    bool tips;
    int answer;  // -1: no question expected
    bool restarts;
  } cases[] = {
      {"SimpChinese", true, 0, true},
      {"SimpChinese", true, 1, false},
      {"English", false, 0, true},
      {"English", true, -1, false},
  };
  for (const auto& c : cases) {
    CMainIni::setLanguage("English");
    CMainIni::setShowAlarmTips(true);
    m_restarts.clear();
    std::vector<std::string> order;
    bool resumeAtRecord = false;
    ProgramRestart::setBeforeRestart([&] {
      order.push_back("record");
      resumeAtRecord = CMainIni::resumePreview();
    });
    auto p = page();
    clearToast();
    auto* language = combo(*p, "comboBoxLanguage");
    language->setCurrentIndex(language->findData(c.language));
    box(*p, "checkBoxShowAlarmTips")->setChecked(c.tips);
    box(*p, "checkBoxResumeLastPreviewStatus")->setChecked(true);
    QString question;
    if (c.answer >= 0) {
      widgettest::whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CMessageBox*>(modal);
        ASSERT_NE(dialog, nullptr);
        question = dialog->text();
        if (c.answer == 0) widgettest::saveScreenshot(*dialog->messageFrame(), "-question");
        dialog->done(c.answer);
      });
    }
    click(*p, "toolButtonApply");
    const std::string label = std::string(c.language) + (c.tips ? " tips" : " no tips");
    EXPECT_EQ(CMainIni::language(), c.language) << label;
    EXPECT_EQ(CMainIni::showAlarmTips(), c.tips) << label;
    if (c.answer >= 0) {
      EXPECT_EQ(question, "Do you want to restart this application immediately?") << label;
      EXPECT_EQ(toast(), QString()) << label;
    } else {
      EXPECT_EQ(toast(), "Success!") << label;
    }
    EXPECT_EQ(m_restarts, c.restarts ? std::vector<int>{799} : std::vector<int>{}) << label;
    EXPECT_EQ(order, c.restarts ? std::vector<std::string>{"record"} : std::vector<std::string>{}) << label;
    if (c.restarts) {
      EXPECT_TRUE(resumeAtRecord) << label;  // stored before the record is written
    }
    ProgramRestart::setBeforeRestart({});
  }
}

TEST_F(FullBasicConfigTest, DefaultFillsTheFormAndStoresOnlyItsImmediateSettings) {
  CMainIni::setLogSavingDays(90);
  CMainIni::setMaxAlarmInfoNum(90000);
  CMainIni::setFluencyLevel(7);
  CMainIni::setAutoSyncSystemTime(false);
  CMainIni::setShowBitRate(true);
  CMainIni::setAutoCaptureTime(300);
  auto p = page();
  click(*p, "toolButtonDefault");

  // Stored at once.
  EXPECT_EQ(CMainIni::logSavingDays(), 30);
  EXPECT_EQ(m_logs.days(), 30);
  EXPECT_EQ(CMainIni::maxAlarmInfoNum(), 30000);
  EXPECT_EQ(p->alarmList()->maxAlarmInfoNum(), 30000);
  EXPECT_EQ(CMainIni::fluencyLevel(), 4);
  EXPECT_EQ(pageEngine().fluencyCalls, std::vector<int>{4});
  EXPECT_TRUE(CMainIni::autoSyncSystemTime());
  // Only in the form.
  const QString user = CMainIni::userFolder();
  EXPECT_EQ(field(*p, "lineEditPicturePath")->text(), user + "/pictures");
  EXPECT_EQ(field(*p, "lineEditDownloadPath")->text(), user + "/downloads");
  EXPECT_EQ(field(*p, "lineEditAlarmRecordPath")->text(), user + "/AlarmRecord");
  EXPECT_EQ(field(*p, "lineEditLogPath")->text(), user + "/log");
  EXPECT_EQ(field(*p, "lineEditStartIp")->text(), "101");
  EXPECT_EQ(field(*p, "lineEditEndIp")->text(), "255");
  EXPECT_EQ(interval(*p)->value(), 60);
  EXPECT_FALSE(interval(*p)->isEnabled());
  EXPECT_EQ(combo(*p, "comboBoxLanguage")->currentData().toString(), "SimpChinese");
  EXPECT_EQ(combo(*p, "comboBoxFluencyLevel")->currentData().toInt(), 4);
  EXPECT_EQ(combo(*p, "comboBoxPlaybackDownFormat")->currentIndex(), 0);
  EXPECT_TRUE(box(*p, "checkBoxShowAlarmTips")->isChecked());
  EXPECT_FALSE(box(*p, "checkBoxBitRate")->isChecked());
  EXPECT_TRUE(CMainIni::showBitRate());
  EXPECT_EQ(CMainIni::autoCaptureTime(), 300);

  // A second Default leaves the engine's level alone.
  click(*p, "toolButtonDefault");
  EXPECT_EQ(pageEngine().fluencyCalls, std::vector<int>{4});
  p->hide();
  p->show();
  EXPECT_TRUE(box(*p, "checkBoxBitRate")->isChecked());
}

TEST_F(FullBasicConfigTest, DefaultKeepsTheFoldersWhenTheUserHasNoFolder) {
  // A remembered name that cannot be a folder gives no user folder.
  CMainIni::setLoginInfo("../elsewhere", QString(), 0);
  ASSERT_TRUE(CMainIni::userFolder().isEmpty());
  auto p = page();
  const QString log = field(*p, "lineEditLogPath")->text();
  click(*p, "toolButtonDefault");
  EXPECT_EQ(field(*p, "lineEditPicturePath")->text(), "/srv/pictures");
  EXPECT_EQ(field(*p, "lineEditAlarmRecordPath")->text(), "/srv/alarm");
  EXPECT_EQ(field(*p, "lineEditLogPath")->text(), log);
}

TEST_F(FullBasicConfigTest, PickedFoldersAreCheckedBeforeTheFieldTakesThem) {
  const QString download = "/" + QString(169, 'd');  // 170 characters
  const struct {
    const char* button;
    const char* field;
    QString picked;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"toolButtonDownloadBrowse", "lineEditDownloadPath", download, nullptr},
      {"toolButtonDownloadBrowse", "lineEditDownloadPath", download + "d",
       "Download path is too long, please reset the download path"},
      {"toolButtonBrowse", "lineEditPicturePath", "/" + QString(300, 'p'), nullptr},
      {"toolButtonBrowse", "lineEditPicturePath", "/" + QString(511, 'p'),
       "The path is too long, please choose another path"},
      // 256 characters, but 766 bytes in the engine's buffer.
      {"toolButtonLogPath", "lineEditLogPath", "/" + QString(255, QChar(0x4e2d)),
       "The path is too long, please choose another path"},
      {"toolButtonLogPath", "lineEditLogPath", "/srv/logs two", nullptr},
      {"toolButtonBrowse", "lineEditPicturePath", QString(), nullptr},  // cancelled
  };
  for (const auto& c : cases) {
    auto p = page();
    QLineEdit* target = field(*p, c.field);
    target->setText("/srv/before");
    clearToast();
    m_pick = c.picked;
    click(*p, c.button);
    const std::string label = std::string(c.field) + " " + std::to_string(c.picked.size());
    const bool accepted = !c.refusal && !c.picked.isEmpty();
    EXPECT_EQ(target->text(), accepted ? c.picked : QString("/srv/before")) << label;
    EXPECT_EQ(toast(), c.refusal ? QString(c.refusal) : QString()) << label;
  }
  // An empty field starts the dialog at /home.
  auto p = page();
  field(*p, "lineEditDownloadPath")->clear();
  m_starts.clear();
  m_pick.clear();
  click(*p, "toolButtonDownloadBrowse");
  EXPECT_EQ(m_starts, QStringList({"/home"}));
}

}  // namespace
