// The basic settings tab: the languages on disk, what Apply stores and in
// which order, the free-space rule on the drives, Default, the restart offer
// and what a show reloads.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "CWendlSystemBaseConfig.h"
#include "SettingsPageFixture.h"
#include "TranslationLanguages.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/CMessageDlg.h"

namespace {

using settingstest::engineSettings;
using settingstest::SettingsPageTest;

QString makeLanguageFolder(const QTemporaryDir& dir, const QStringList& files) {
  const QString folder = dir.filePath("translations");
  QDir().mkpath(folder);
  for (const QString& name : files) {
    QFile file(folder + "/" + name);
    file.open(QIODevice::WriteOnly);
  }
  return folder;
}

TEST(TranslationLanguages, OffersOneLanguagePerCatalogueWithEnglishAlways) {
  const struct {
    QStringList files;
    QStringList expected;  // sorted: the folder's listing order is the system's
  } cases[] = {
      {{"English.qm", "SimpChinese.qm", "SimpChinese_Qt.qm", "qt_de.qm"}, {"English", "SimpChinese"}},
      {{"Russian.qm", "QT_ru.qm", "notes.txt", "TradChinese.qm"}, {"English", "Russian", "TradChinese"}},
      {{}, {"English"}},
  };
  for (const auto& c : cases) {
    QTemporaryDir dir;
    QStringList names = TranslationLanguages::fromFolder(makeLanguageFolder(dir, c.files));
    if (!c.files.contains("English.qm")) {
      ASSERT_FALSE(names.isEmpty());
      EXPECT_EQ(names.last(), "English");  // appended after the files
    }
    names.sort();
    EXPECT_EQ(names, c.expected) << c.files.join(",").toStdString();
  }
  EXPECT_EQ(TranslationLanguages::fromFolder("/no/such/folder"), QStringList({"English"}));
}

class BasicConfigTest : public SettingsPageTest {
 protected:
  void SetUp() override {
    SettingsPageTest::SetUp();
    m_languages = makeLanguageFolder(m_home, {"English.qm", "SimpChinese.qm", "SimpChinese_Qt.qm"});
    CMainIni::setLanguage("English");
  }
  std::unique_ptr<CWendlSystemBaseConfig> tab() {
    auto t = std::make_unique<CWendlSystemBaseConfig>(nullptr, m_languages);
    t->show();
    return t;
  }
  static void apply(QWidget& t) { byName<QToolButton>(t, "toolButtonApply")->click(); }
  static QCheckBox* box(QWidget& t, const char* name) { return byName<QCheckBox>(t, name); }

  QString m_languages;
};

TEST_F(BasicConfigTest, ApplyStoresEveryOptionAndTheRecordSettings) {
  m_drives->drives = {{"/srv/a/", 100}, {"/srv/b/", 100}};
  auto t = tab();
  widgettest::saveScreenshot(*t);
  ASSERT_EQ(t->diskBoxes().size(), 2);
  EXPECT_EQ(t->diskBoxes().value("/srv/a/")->text(), "/srv/a/Records/Local Records/");
  byName<QSpinBox>(*t, "m_sbLeaveSpace")->setValue(6000);
  byName<QSpinBox>(*t, "m_sbPackageTime")->setValue(30);
  byName<QRadioButton>(*t, "m_rbStopRec")->setChecked(true);
  t->diskBoxes().value("/srv/b/")->setChecked(true);
  box(*t, "checkBoxAutoLogin")->setChecked(true);
  box(*t, "checkBoxAutoRealPlay")->setChecked(true);
  box(*t, "checkBoxAutoSyncSystemTime")->setChecked(false);
  box(*t, "checkBoxAutoSelectStream")->setChecked(false);
  box(*t, "checkBoxAutoAdd")->setChecked(false);
  CMainIni::setResumePreview(true);
  apply(*t);

  EXPECT_EQ(toast(), "Success!");
  EXPECT_TRUE(m_restarts.empty());
  const LocalRecordSettings& r = engineSettings().record;
  EXPECT_EQ(r.LeaveSpace, 6000);
  EXPECT_EQ(r.PackageTime, 30);
  EXPECT_EQ(r.IsCover, 0);
  EXPECT_EQ(RecordDrives::disks(r), QStringList({"/srv/b/"}));
  EXPECT_TRUE(CMainIni::autoLogin());
  EXPECT_TRUE(CMainIni::savePassword());
  EXPECT_TRUE(CMainIni::autoRealPlay());
  EXPECT_FALSE(CMainIni::autoSyncSystemTime());
  EXPECT_FALSE(CMainIni::autoStream(true));
  EXPECT_FALSE(CMainIni::autoAddDevice());
  EXPECT_FALSE(CMainIni::resumePreview());  // always false after Apply
}

TEST_F(BasicConfigTest, UncheckingAutoLoginKeepsTheRememberedPasswordFlag) {
  for (bool remembered : {false, true}) {
    CMainIni::setSavePassword(remembered);
    CMainIni::setAutoLogin(true);
    auto t = tab();
    box(*t, "checkBoxAutoLogin")->setChecked(false);
    apply(*t);
    EXPECT_FALSE(CMainIni::autoLogin());
    EXPECT_EQ(CMainIni::savePassword(), remembered);
  }
}

TEST_F(BasicConfigTest, ADriveWithoutTheReserveRefusesApplyAndStoresNothing) {
  const struct {
    int64_t freeGiB;
    int reserveMb;
    bool accepted;
    const char* need;
  } cases[] = {
      {5, 5000, true, "5"},     {4, 5000, false, "5"},  {11, 10240, true, "11"},
      {10, 10240, false, "11"}, {-1, 5000, false, "5"},  // the free space could not be read
  };
  for (const auto& c : cases) {
    engineSettings() = {};
    CMainIni::setAutoRealPlay(false);
    m_drives->drives = {{"/srv/a/", c.freeGiB}};
    auto t = tab();
    clearToast();
    byName<QSpinBox>(*t, "m_sbLeaveSpace")->setValue(c.reserveMb);
    t->diskBoxes().value("/srv/a/")->setChecked(true);
    box(*t, "checkBoxAutoRealPlay")->setChecked(true);
    apply(*t);
    const std::string label = std::to_string(c.freeGiB) + " GiB, " + std::to_string(c.reserveMb) + " MB";
    if (c.accepted) {
      EXPECT_EQ(toast(), "Success!") << label;
      EXPECT_EQ(RecordDrives::disks(engineSettings().record), QStringList({"/srv/a/"})) << label;
    } else {
      EXPECT_EQ(toast(),
                QString("disk /srv/a/ was not enough free space, the free space must be more than %1GB")
                    .arg(c.need))
          << label;
      EXPECT_EQ(engineSettings().recordWrites, 0) << label;
      EXPECT_FALSE(CMainIni::autoRealPlay()) << label;  // nothing stored before the check
    }
  }
}

TEST_F(BasicConfigTest, ARootTooLongForTheEngineIsRefused) {
  const QString longRoot = "/" + QString(KELM_DISK_PATH_LEN, 'x') + "/";
  m_drives->drives = {{longRoot, 100}};
  auto t = tab();
  t->diskBoxes().value(longRoot)->setChecked(true);
  apply(*t);
  // Refused before the engine sees it, with the reason and the limit.
  EXPECT_EQ(toast(), QString("The path of disk %1 is too long to record on, at most %2 bytes")
                         .arg(longRoot)
                         .arg(RecordDrives::maxRecordDiskBytes(longRoot, false)));
  EXPECT_EQ(engineSettings().recordWrites, 0);
}

TEST_F(BasicConfigTest, AnEngineThatRefusesTheSettingsIsNoSuccess) {
  engineSettings().recordResult = -1;
  auto t = tab();
  apply(*t);
  EXPECT_EQ(toast(), "Failed!");
}

TEST_F(BasicConfigTest, ANewLanguageIsStoredAndOffersARestart) {
  for (bool accept : {false, true}) {
    CMainIni::setLanguage("English");
    auto t = tab();
    clearToast();
    auto* language = byName<QComboBox>(*t, "comboBoxLanguage");
    language->setCurrentIndex(language->findData("SimpChinese"));
    QString question;
    widgettest::whenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<CMessageDlg*>(modal);
      ASSERT_NE(dialog, nullptr);
      question = dialog->text();
      widgettest::saveScreenshot(*dialog, accept ? "-ok" : "-cancel");
      accept ? dialog->accept() : dialog->reject();
    });
    apply(*t);
    EXPECT_EQ(question, "Do you want to restart this application immediately?");
    EXPECT_EQ(CMainIni::language(), "SimpChinese");  // stored before the question
    EXPECT_EQ(toast(), QString());
    EXPECT_EQ(m_restarts, accept ? std::vector<int>{799} : std::vector<int>{});
  }
}

TEST_F(BasicConfigTest, DefaultStoresTheRecordDefaultsAtOnceWithTheLastOfSeveralDrives) {
  const struct {
    std::vector<std::pair<QString, int64_t>> drives;
    QStringList expected;
  } cases[] = {
      {{{"/srv/d/", 100}, {"/srv/c/", 100}}, {"/srv/d/"}},
      {{{"/srv/c/", 100}}, {}},
  };
  for (const auto& c : cases) {
    m_drives->drives = c.drives;
    engineSettings() = {};
    engineSettings().record.LeaveSpace = 9000;
    auto t = tab();
    box(*t, "checkBoxAutoLogin")->setChecked(true);
    box(*t, "checkBoxAutoAdd")->setChecked(false);
    byName<QToolButton>(*t, "toolButtonDefault")->click();
    const LocalRecordSettings& r = engineSettings().record;
    EXPECT_EQ(r.LeaveSpace, 5000);
    EXPECT_EQ(r.PackageTime, 60);
    EXPECT_EQ(r.IsCover, 1);
    EXPECT_EQ(RecordDrives::disks(r), c.expected);
    EXPECT_EQ(byName<QSpinBox>(*t, "m_sbLeaveSpace")->value(), 5000);
    EXPECT_FALSE(box(*t, "checkBoxAutoLogin")->isChecked());
    EXPECT_TRUE(box(*t, "checkBoxAutoAdd")->isChecked());
    EXPECT_EQ(byName<QComboBox>(*t, "comboBoxLanguage")->currentData().toString(), "SimpChinese");
    // The form's other defaults are lost on the next show without Apply.
    t->hide();
    t->show();
    EXPECT_EQ(byName<QComboBox>(*t, "comboBoxLanguage")->currentData().toString(), "English");
  }
}

TEST_F(BasicConfigTest, AShowReloadsTheStoredValuesAndTheLimitsComeFromTheUserFile) {
  engineSettings().record.LeaveSpace = 7000;
  engineSettings().record.PackageTime = 45;
  engineSettings().record.IsCover = 1;
  RecordDrives::appendDisk(engineSettings().record, "/srv/b/");
  m_drives->drives = {{"/srv/a/", 100}, {"/srv/b/", 100}};
  CMainIni::setAutoAddDevice(false);
  auto t = tab();
  EXPECT_EQ(byName<QSpinBox>(*t, "m_sbLeaveSpace")->value(), 7000);
  EXPECT_EQ(byName<QSpinBox>(*t, "m_sbPackageTime")->value(), 45);
  EXPECT_TRUE(byName<QRadioButton>(*t, "m_rbRecover")->isChecked());
  EXPECT_FALSE(t->diskBoxes().value("/srv/a/")->isChecked());
  EXPECT_TRUE(t->diskBoxes().value("/srv/b/")->isChecked());
  EXPECT_FALSE(box(*t, "checkBoxAutoAdd")->isChecked());
  EXPECT_EQ(byName<QLabel>(*t, "labelReseveSpace")->text(), "5000-5000000(MB)");
  EXPECT_EQ(byName<QLabel>(*t, "labelPacketTime")->text(), "5-120(minute)");
  EXPECT_FALSE(box(*t, "checkBoxProxyConnection")->isVisibleTo(t.get()));
  EXPECT_FALSE(box(*t, "checkBoxResumeLastPreviewStatus")->isVisibleTo(t.get()));

  box(*t, "checkBoxAutoAdd")->setChecked(true);
  t->hide();
  t->show();
  EXPECT_FALSE(box(*t, "checkBoxAutoAdd")->isChecked());  // the change was not applied
}

TEST_F(BasicConfigTest, ATenthDriveStartsASecondRow) {
  for (int i = 0; i < 10; ++i) m_drives->drives.emplace_back(QString("/mnt/v%1/").arg(i), 100);
  auto t = tab();
  auto* grid = t->findChild<QGridLayout*>("gridLayout");
  ASSERT_NE(grid, nullptr);
  int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
  grid->getItemPosition(grid->indexOf(t->diskBoxes().value("/mnt/v8/")), &row, &column, &rowSpan,
                        &columnSpan);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(0, 8));
  grid->getItemPosition(grid->indexOf(t->diskBoxes().value("/mnt/v9/")), &row, &column, &rowSpan,
                        &columnSpan);
  EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 0));
}

}  // namespace
