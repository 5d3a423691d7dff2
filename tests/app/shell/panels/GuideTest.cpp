// The first-run guide: the volume boxes, the free-space rule, what "Save"
// stores, the folder choices, the once-only showing, and the real volumes.
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <map>

#include "WidgetTestSupport.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "shell/panels/CGuideWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using widgettest::WidgetTest;

// Runs the first-run guide against settings and volumes kept in memory. The fixture owns one log,
// and the fake settings handed to each guide read and write it by reference, so a test prepares
// the log before it builds the guide and afterwards reads from it what Save stored. The fake
// volumes answer with a fixed list of roots and free space. Controls are found by name and
// clicked, and refusals are read from the shared toast box, which is emptied before each test.
// Only the test of the once-per-user showing also uses the program's own settings store, pointed
// at a temporary folder.
struct SettingsLog {
  LocalRecordSettings engine = Kelm_DefaultLocalRecordSettings();
  // Counts calls, so after a refused save even a write of unchanged settings would show.
  int engineWrites = 0;
  QString capture = "/var/pictures", download = "/var/downloads", logExport = "/var/logs";
  // A start value no save produces. It tells a disk list never written from one written empty,
  // which is what a guide without volumes stores.
  QString diskNo = "untouched";
  bool autoAdd = true;
  // autoAdd starts true, so its value alone could not reveal a write of true.
  bool autoAddWritten = false;
};

class FakeSettings : public GuideSettings {
 public:
  // The guide owns and destroys this object, so the results live in the caller's log, which must
  // outlive the guide.
  explicit FakeSettings(SettingsLog& log) : m_log(log) {}
  LocalRecordSettings recordSettings() override { return m_log.engine; }
  void setRecordSettings(const LocalRecordSettings& s) override {
    m_log.engine = s;
    ++m_log.engineWrites;
  }
  QString capturePath() override { return m_log.capture; }
  void setCapturePath(const QString& f) override { m_log.capture = f; }
  QString downloadPath() override { return m_log.download; }
  void setDownloadPath(const QString& f) override { m_log.download = f; }
  QString logExportPath() override { return m_log.logExport; }
  void setLogExportPath(const QString& f) override { m_log.logExport = f; }
  void setDiskNo(const QString& d) override { m_log.diskNo = d; }
  bool autoAddDevice() override { return m_log.autoAdd; }
  void setAutoAddDevice(bool on) override {
    m_log.autoAdd = on;
    m_log.autoAddWritten = true;
  }

 private:
  SettingsLog& m_log;
};

class FakeVolumes : public DriveSource {
 public:
  explicit FakeVolumes(std::vector<std::pair<QString, int64_t>> volumes) : m_volumes(std::move(volumes)) {}
  QStringList recordRoots() const override {
    QStringList roots;
    for (const auto& v : m_volumes) roots << v.first;
    return roots;
  }
  // Looks the root up by its exact text; a root not in the list gives -1. One test also lists a
  // volume with -1, to play one whose space cannot be read.
  int64_t freeGiB(const QString& root) const override {
    for (const auto& v : m_volumes)
      if (v.first == root) return v.second;
    return -1;
  }

 private:
  // A vector keeps the order the test gave, so roots can be offered unsorted and the guide's own
  // order shows.
  std::vector<std::pair<QString, int64_t>> m_volumes;
};

class GuideTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The toast box is one object for the whole process. Without this a text from an earlier test
    // would fail the check that a good save stays silent.
    FancyMessageBox::Instance()->setText(QString());
  }
  // Prepare m_log before calling this: the form already has its texts and ticks when the guide is
  // returned, before it is shown.
  std::unique_ptr<CGuideWidget> guide(std::vector<std::pair<QString, int64_t>> volumes) {
    return std::make_unique<CGuideWidget>(nullptr, std::make_unique<FakeSettings>(m_log),
                                          std::make_unique<FakeVolumes>(std::move(volumes)));
  }
  static QString toast() { return FancyMessageBox::Instance()->text(); }
  // Some controls carry a style name as object name and their own name as accessible name, so both
  // are compared: "toolButtonBrowse" is found by the second. The first match wins, and the result
  // is null when no child matches.
  template <typename T>
  static T* byName(QWidget& parent, const QString& name) {
    for (T* w : parent.findChildren<T*>())
      if (w->objectName() == name || w->accessibleName() == name) return w;
    return nullptr;
  }
  static void save(CGuideWidget& g) { byName<QPushButton>(g, "btnSave")->click(); }

  SettingsLog m_log;
};

TEST_F(GuideTest, GuideShowsItsFormFromTheCurrentSettings) {
  // The opposite of the log's default, so the cleared box below must come from the settings.
  m_log.autoAdd = false;
  auto g = guide({{"/srv/data/", 40}, {"/srv/disk1/", 900}});
  EXPECT_EQ(g->title(), "Setup Wizard");
  EXPECT_EQ(byName<QLineEdit>(*g, "lineEditPicturePath")->text(), "/var/pictures");
  EXPECT_EQ(byName<QLineEdit>(*g, "lineEditDownloadPath")->text(), "/var/downloads");
  EXPECT_EQ(byName<QLineEdit>(*g, "lineEditLogPath")->text(), "/var/logs");
  EXPECT_TRUE(byName<QLineEdit>(*g, "lineEditLogPath")->isReadOnly());
  EXPECT_FALSE(byName<QCheckBox>(*g, "checkBoxAutoAdd")->isChecked());
  EXPECT_EQ(byName<QToolButton>(*g, "toolButtonBrowse")->objectName(), "WhiteToolButton");
  EXPECT_EQ(byName<QPushButton>(*g, "btnSave")->objectName(), "NormalToolButton");
  ASSERT_EQ(g->diskBoxes().size(), 2);
  // The map is keyed by the bare root, while the box shows that root with the record folders
  // appended.
  EXPECT_EQ(g->diskBoxes().value("/srv/data/")->text(), "/srv/data/Records/Local Records/");
  EXPECT_FALSE(g->diskBoxes().value("/srv/data/")->isChecked());
  EXPECT_TRUE(g->diskBoxes().value("/srv/disk1/")->isChecked());  // the last one
  g->show();
  widgettest::saveScreenshot(*g);
}

// Nine boxes make a row: volume 8 lands at row 0, column 8, and volume 9 at row 1, column 0.
// Volume 9, being the last, is the one that starts ticked.
TEST_F(GuideTest, TenVolumesFillARowOfNineAndOneMore) {
  std::vector<std::pair<QString, int64_t>> volumes;
  for (int i = 0; i < 10; ++i) volumes.emplace_back(QString("/mnt/v%1/").arg(i), 100);
  auto g = guide(volumes);
  auto* grid = g->findChild<QGridLayout*>("gridLayout");
  ASSERT_NE(grid, nullptr);
  for (int i = 0; i < 10; ++i) {
    // getItemPosition leaves these alone for an index the grid does not hold, so a box missing
    // from the grid fails with -1.
    int row = -1, column = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(g->diskBoxes().value(QString("/mnt/v%1/").arg(i))), &row, &column,
                          &rs, &cs);
    EXPECT_EQ(row, i / 9) << i;
    EXPECT_EQ(column, i % 9) << i;
    EXPECT_EQ(g->diskBoxes().value(QString("/mnt/v%1/").arg(i))->isChecked(), i == 9) << i;
  }
  // The count follows with no turn of the event loop in between, so the old boxes must have left
  // the guide when this returns; with a deferred delete 20 would be found.
  g->updateDiskInfo();  // rebuilt, not doubled
  EXPECT_EQ(g->findChildren<QCheckBox*>("checkBoxDisk").size(), 10);
}

// The engine starts with /old/ and /srv/b/, and a, b and c are ticked. Save keeps the engine's
// order and appends the missing a and c, whereas the plan's list holds just the three ticked roots
// in key order, without /old/.
TEST_F(GuideTest, SaveStoresEverythingWithCheckedVolumesBehindTheEngineDisks) {
  RecordDrives::appendDisk(m_log.engine, "/old/");
  RecordDrives::appendDisk(m_log.engine, "/srv/b/");
  m_log.capture = "C:\\pictures\\today";
  auto g = guide({{"/srv/a/", 10}, {"/srv/c/", 10}, {"/srv/b/", 10}});
  for (QCheckBox* box : g->diskBoxes()) box->setChecked(true);
  byName<QCheckBox>(*g, "checkBoxAutoAdd")->setChecked(false);
  g->show();
  save(*g);
  EXPECT_FALSE(g->isVisible());
  // Save closes the dialog without accepting it, so the result does not tell a save from a cancel.
  EXPECT_EQ(g->result(), QDialog::Rejected);
  EXPECT_EQ(m_log.engineWrites, 1);
  // Key order (ascending roots); a disk the engine lists already is not doubled.
  EXPECT_EQ(RecordDrives::disks(m_log.engine), QStringList({"/old/", "/srv/b/", "/srv/a/", "/srv/c/"}));
  EXPECT_EQ(m_log.diskNo, "/srv/a/,/srv/b/,/srv/c/");
  EXPECT_EQ(m_log.capture, "C:/pictures/today");
  EXPECT_EQ(m_log.download, "/var/downloads");
  EXPECT_TRUE(m_log.autoAddWritten);
  EXPECT_FALSE(m_log.autoAdd);
  EXPECT_TRUE(toast().isEmpty());
}

// Joined, the two roots would read "/media/Disk, 2/,/srv/a/" and split into three parts. The
// engine keeps its disks as separate entries, so both are stored there.
TEST_F(GuideTest, AVolumeWithACommaRecordsLocallyButStaysOutOfTheRecordPlansList) {
  // The plan's list joins roots with commas: this one would come back split.
  auto g = guide({{"/media/Disk, 2/", 10}, {"/srv/a/", 10}});
  for (QCheckBox* box : g->diskBoxes()) box->setChecked(true);
  g->show();
  save(*g);
  EXPECT_EQ(RecordDrives::disks(m_log.engine), QStringList({"/media/Disk, 2/", "/srv/a/"}));
  EXPECT_EQ(m_log.diskNo, "/srv/a/");
}

// With 5000 to be left free, 5 is enough and 4 is not. All ticked volumes are judged before
// anything is stored, and the first short one in key order is named: a passes, b stops the save,
// and c with -1 counts as short once b is unticked.
TEST_F(GuideTest, AVolumeShortOfSpaceStopsTheWholeSaveAndIsNamed) {
  m_log.engine.LeaveSpace = 5000;
  auto g = guide({{"/srv/a/", 5}, {"/srv/b/", 4}, {"/srv/c/", -1}});
  for (QCheckBox* box : g->diskBoxes()) box->setChecked(true);
  g->show();
  save(*g);
  EXPECT_TRUE(g->isVisible());  // the guide stays open
  EXPECT_EQ(toast(), "disk /srv/b/ was not enough free space, the free space must be more than 5GB");
  EXPECT_EQ(m_log.engineWrites, 0);
  EXPECT_EQ(m_log.diskNo, "untouched");
  EXPECT_FALSE(m_log.autoAddWritten);
  EXPECT_EQ(m_log.capture, "/var/pictures");

  // Unchecking the short one leaves the unreadable one to be named.
  g->diskBoxes().value("/srv/b/")->setChecked(false);
  save(*g);
  EXPECT_EQ(toast(), "disk /srv/c/ was not enough free space, the free space must be more than 5GB");
  EXPECT_EQ(m_log.engineWrites, 0);
}

// A volume whose record folders the engine could not make stops the save
// with the reason; the longest one it records on is stored.
TEST_F(GuideTest, AVolumeTooLongToRecordOnStopsTheSaveAndIsNamed) {
  // The limit includes both slashes, so longest - 2 letters make a root of exactly the limit and
  // longest - 1 letters one byte more. The letters are ASCII, so characters and bytes agree.
  const int longest = RecordDrives::maxRecordDiskBytes("/", false);
  const QString fits = "/" + QString(longest - 2, 'v') + "/";
  const QString tooLong = "/" + QString(longest - 1, 'v') + "/";
  auto g = guide({{fits, 10}, {tooLong, 10}});
  for (QCheckBox* box : g->diskBoxes()) box->setChecked(true);
  g->show();
  save(*g);
  EXPECT_TRUE(g->isVisible());
  EXPECT_EQ(
      toast(),
      QString("The path of disk %1 is too long to record on, at most %2 bytes").arg(tooLong).arg(longest));
  EXPECT_EQ(m_log.engineWrites, 0);
  EXPECT_EQ(m_log.diskNo, "untouched");

  // Only ticked volumes are judged, so the same guide can now save the root that just fits.
  g->diskBoxes().value(tooLong)->setChecked(false);
  save(*g);
  EXPECT_EQ(RecordDrives::disks(m_log.engine), QStringList({fits}));
  EXPECT_EQ(m_log.diskNo, fits);
}

// Having no volumes is no error: Save still writes the engine settings once and replaces
// "untouched" with an empty list.
TEST_F(GuideTest, WithoutVolumesSaveStoresAnEmptyDiskList) {
  auto g = guide({});
  EXPECT_TRUE(g->diskBoxes().isEmpty());
  save(*g);
  EXPECT_EQ(m_log.engineWrites, 1);
  EXPECT_EQ(m_log.diskNo, "");
}

TEST_F(GuideTest, FolderChoicesChangeTheirFieldAndTooLongDownloadsAreRefused) {
  auto g = guide({});
  QStringList starts;
  QString answer;
  // The chooser holds starts and answer by reference, so each later assignment to answer decides
  // what the next click returns.
  g->setFolderChooser([&](QWidget*, const QString& start) {
    starts << start;
    return answer;
  });
  auto* picture = byName<QLineEdit>(*g, "lineEditPicturePath");
  auto* download = byName<QLineEdit>(*g, "lineEditDownloadPath");
  auto* log = byName<QLineEdit>(*g, "lineEditLogPath");

  answer = "/data/pictures";
  byName<QToolButton>(*g, "toolButtonBrowse")->click();
  EXPECT_EQ(picture->text(), "/data/pictures");
  answer.clear();  // cancelled: nothing changes
  byName<QToolButton>(*g, "toolButtonLogPath")->click();
  EXPECT_EQ(log->text(), "/var/logs");
  // An empty field gives the chooser no folder to start from, so the third entry in starts is the
  // fallback "/home"; the first two are the texts the fields held when clicked.
  log->clear();
  answer = "/data/logs";
  byName<QToolButton>(*g, "toolButtonLogPath")->click();
  EXPECT_EQ(log->text(), "/data/logs");
  EXPECT_EQ(starts, QStringList({"/var/pictures", "/var/logs", "/home"}));

  answer = "/" + QString(169, 'd');  // 170 characters: accepted
  byName<QToolButton>(*g, "toolButtonDownloadBrowse")->click();
  EXPECT_EQ(download->text(), answer);
  const QString kept = answer;
  answer = "/" + QString(170, 'd');  // 171: refused
  byName<QToolButton>(*g, "toolButtonDownloadBrowse")->click();
  EXPECT_EQ(download->text(), kept);
  EXPECT_EQ(toast(), "Download path is too long, please reset the download path");
}

TEST_F(GuideTest, CloseAndEscapeSaveNothing) {
  auto g = guide({{"/srv/a/", 100}});
  g->show();
  byName<QToolButton>(*g, "SysClose")->click();
  EXPECT_FALSE(g->isVisible());
  g->show();
  QTest::keyClick(g.get(), Qt::Key_Escape);
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(m_log.engineWrites, 0);
  EXPECT_EQ(m_log.diskNo, "untouched");
  EXPECT_FALSE(m_log.autoAddWritten);
}

TEST_F(GuideTest, GuideAppearsOnceForANewUser) {
  QTemporaryDir dir;
  CMainIni::reset();
  // The first-run mark is kept in CMainIni, so it gets a fresh folder and a user name before the
  // guide asks for it.
  CMainIni::setAppDir(dir.path());
  CMainIni::setLoginInfo("newuser", QString(), 0);
  int shown = 0;
  // Must be set up before the call below, which does not return until the modal guide is closed.
  widgettest::whenModal([&shown](QWidget* modal) {
    ++shown;
    static_cast<QDialog*>(modal)->reject();
  });
  // True means the guide was shown, not that it was saved: the answer here rejects it, and the
  // first run is over all the same.
  EXPECT_TRUE(CGuideWidget::showOnFirstRun(
      nullptr, std::make_unique<FakeSettings>(m_log),
      std::make_unique<FakeVolumes>(std::vector<std::pair<QString, int64_t>>{})));
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(CMainIni::firstRun());
  EXPECT_FALSE(CGuideWidget::showOnFirstRun(
      nullptr, std::make_unique<FakeSettings>(m_log),
      std::make_unique<FakeVolumes>(std::vector<std::pair<QString, int64_t>>{})));
  EXPECT_EQ(shown, 1);

  // Another user sees it once as well.
  CMainIni::setLoginInfo("another", QString(), 0);
  // The mark belongs to the user name, so logging in under another name finds it unset.
  EXPECT_TRUE(CMainIni::firstRun());
  // CMainIni is shared by the whole process and still points at the folder that is about to be
  // deleted.
  CMainIni::reset();
}

}  // namespace
