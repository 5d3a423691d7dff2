// The record plan's "Advance" dialog on drives of the test's: the drive
// table (sizes in GiB, the service's folder, failed and tiny drives left
// out), what it stores under RecordPlan/, the values it refuses without
// storing anything, and the question when no drive can keep the reserve.
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "ClippedTexts.h"
#include "KelmRecordFolders.h"
#include "SettingsPageFixture.h"
#include "core/settings/CMainIni.h"
#include "settings/recordplan/CRecordPlanDiskSetWidget.h"
#include "widgets/messages/CMessageDlg.h"

namespace {

using settingstest::SettingsPageTest;

// Each test fills m_drives and the stored keys first and opens the dialog afterwards. Both maps
// are keyed by drive root and hold GiB: drives is the free space, totals the full size.
class RecordPlanDiskTest : public SettingsPageTest {
 protected:
  std::unique_ptr<CRecordPlanDiskSetWidget> dialog() {
    auto d = std::make_unique<CRecordPlanDiskSetWidget>();
    d->show();
    return d;
  }
  static QSpinBox* spin(QWidget& d, const char* name) { return byName<QSpinBox>(d, name); }
  // The box is emptied and then typed into key by key, so its own input limits apply as they would
  // for a user. An empty text leaves the field blank, a state that setValue could not produce.
  static void type(QSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  }
  static void ok(QWidget& d) { byName<QToolButton>(d, "toolButtonOK")->click(); }
  // Column 0 holds the check box and is skipped. The other cells are the record folder, then
  // total, used and free GiB, then the free share in percent.
  static QStringList row(QStandardItemModel* model, int r) {
    QStringList cells;
    for (int c = 1; c < model->columnCount(); ++c) cells << model->item(r, c)->text();
    return cells;
  }
  // The six keys as one text, to see that nothing changed.
  static QString keys() {
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(CMainIni::diskReserveSpace())
        .arg(CMainIni::filePacketTime())
        .arg(CMainIni::overWrite())
        .arg(CMainIni::alarmRecordDelayTime())
        .arg(CMainIni::diskNo())
        .arg(CMainIni::streamType());
  }
};

TEST_F(RecordPlanDiskTest, ListsTheDrivesWithSizesAndStoresTheSettings) {
  // Four drives give two rows: b has no total and c has a total of 0, so both are left out. For a,
  // 100 total less 40 free shows as 60 used and 40 percent free.
  m_drives->drives = {{"/srv/a/", 40}, {"/srv/b/", 7}, {"/srv/c/", 0}, {"/srv/d/", 50}};
  m_drives->totals = {{"/srv/a/", 100}, {"/srv/c/", 0}, {"/srv/d/", 50}};  // b cannot tell
  // The stored list ticks /srv/d/ in the table. /srv/x/ matches no drive here and must neither add
  // a row nor upset the others.
  CMainIni::setDiskNo("/srv/d/,/srv/x/");
  CMainIni::setFilePacketTime(5);  // shown as the nearest allowed value
  auto d = dialog();
  QStandardItemModel* model = d->diskModel();
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(row(model, 0), (QStringList{"/srv/a/Records/Record Plan/", "100", "60", "40", "40"}));
  EXPECT_EQ(row(model, 1), (QStringList{"/srv/d/Records/Record Plan/", "50", "0", "50", "100"}));
  EXPECT_EQ(model->item(0, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(model->item(1, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(spin(*d, "lineEditPackageTime")->value(), 10);
  EXPECT_EQ(byName<QComboBox>(*d, "comboBoxOverwrite")->currentIndex(), 1);
  EXPECT_EQ(widgettest::clippedTexts(*d), "") << "every column title shows whole";
  widgettest::saveScreenshot(*d);

  // The ticks are swapped, so the stored list has to be rebuilt from the table: it becomes /srv/a/
  // alone, without /srv/d/ and without the unlisted /srv/x/.
  model->item(0, 0)->setCheckState(Qt::Checked);
  model->item(1, 0)->setCheckState(Qt::Unchecked);
  type(spin(*d, "lineEditPackageTime"), "30");
  type(spin(*d, "lineEditDiskReserveSpace"), "12");
  type(spin(*d, "lineEditAlarmRecordTime"), "120");
  byName<QComboBox>(*d, "comboBoxStream")->setCurrentIndex(1);
  byName<QComboBox>(*d, "comboBoxOverwrite")->setCurrentIndex(0);
  // The spy has to be connected before OK, since the signal comes while the settings are being
  // stored. Its argument is the index chosen in the stream box.
  QSignalSpy stream(d.get(), &CRecordPlanDiskSetWidget::streamTypeChange);
  ok(*d);
  EXPECT_EQ(toast(), "Save Success");
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(keys(), "12 30 0 120 /srv/a/ 1");
  ASSERT_EQ(stream.count(), 1);
  EXPECT_EQ(stream.at(0).at(0).toInt(), 1);

  // The next opening shows what was stored.
  auto again = dialog();
  EXPECT_EQ(again->diskModel()->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(again->diskModel()->item(1, 0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(spin(*again, "lineEditDiskReserveSpace")->value(), 12);
  EXPECT_EQ(byName<QComboBox>(*again, "comboBoxStream")->currentIndex(), 1);
}

TEST_F(RecordPlanDiskTest, AValueOutOfRangeIsRefusedAndNothingStored) {
  m_drives->drives = {{"/srv/a/", 40}};
  m_drives->totals = {{"/srv/a/", 100}};
  // Above the maximum cannot be typed ("61" stops at "6"); below the
  // minimum and nothing can.
  const struct {
    const char* field;
    const char* typed;
    QString notice;
  } cases[] = {
      {"lineEditPackageTime", "5", "The packet time must be more than 10 and less than 60 minutes"},
      {"lineEditPackageTime", "61", "The packet time must be more than 10 and less than 60 minutes"},
      {"lineEditPackageTime", "", "The packet time must be more than 10 and less than 60 minutes"},
      {"lineEditAlarmRecordTime", "9",
       "The alarm record delay time must be more than 10 and less than 120 seconds"},
      {"lineEditAlarmRecordTime", "",
       "The alarm record delay time must be more than 10 and less than 120 seconds"},
      {"lineEditDiskReserveSpace", "", "The disk reserve space must be between 0 and 500 GB"},
  };
  const QString before = keys();
  for (const auto& c : cases) {
    auto d = dialog();
    // With a drive ticked and the other fields left as loaded, the field under test is what the
    // dialog has to object to.
    d->diskModel()->item(0, 0)->setCheckState(Qt::Checked);
    type(spin(*d, c.field), c.typed);
    // The notice of the round before is cleared, because several cases expect the same text and a
    // stale one would pass for a new refusal.
    clearToast();
    ok(*d);
    EXPECT_EQ(toast(), c.notice) << c.field << " " << c.typed;
    EXPECT_TRUE(d->isVisible()) << c.field << " " << c.typed;
    EXPECT_EQ(keys(), before) << c.field << " " << c.typed;
  }
}

TEST_F(RecordPlanDiskTest, ADriveTheStoredListCannotHoldIsRefusedAndNothingStored) {
  // The drives are stored as one text of roots joined by commas, which the
  // service splits again: each root must come back whole. The service makes
  // its record folders on a drive only up to the engine's folder length.
  const int longest = int(Kelm_MaxRecordDiskBytes(true, true));
  const QString fitting = "/" + QString(longest - 2, 'x') + "/";
  const QString oneByteMore = "/" + QString(longest - 1, 'x') + "/";
  const QString pastTheList = "/" + QString(KELM_DISK_PATH_LEN - 2, 'x') + "/";
  const QString tooLong = QString("The path of disk %1 is too long to record on, at most %2 bytes");
  const struct {
    QString root;
    bool accepted;
    QString refusal;
  } cases[] = {
      {"/media/Disk, 2/", false, "disk /media/Disk, 2/ can not be used to record"},
      {pastTheList, false, tooLong.arg(pastTheList).arg(longest)},
      {oneByteMore, false, tooLong.arg(oneByteMore).arg(longest)},
      {fitting, true, ""},
  };
  for (const auto& c : cases) {
    // Without this reset, a list stored by another round could tick drives that this round has not
    // chosen.
    CMainIni::setDiskNo(QString());
    m_drives->drives = {{"/srv/a/", 40}, {c.root, 40}};
    m_drives->totals = {{"/srv/a/", 100}, {c.root, 100}};
    auto d = dialog();
    ASSERT_EQ(d->diskModel()->rowCount(), 2);
    d->diskModel()->item(0, 0)->setCheckState(Qt::Checked);
    d->diskModel()->item(1, 0)->setCheckState(Qt::Checked);
    // A valid change in another field goes along with the bad drive. If the dialog wrote some
    // values before it checked the roots, the comparison of keys() would show it.
    type(spin(*d, "lineEditPackageTime"), "20");
    const QString before = keys();
    clearToast();
    ok(*d);
    // The long roots would swamp a failure message, so the label has the first 20 characters and
    // the full length, which tells the cases apart.
    const std::string label = c.root.left(20).toStdString() + "... " + std::to_string(c.root.size());
    if (c.accepted) {
      EXPECT_EQ(toast(), "Save Success") << label;
      EXPECT_EQ(CMainIni::diskNo(), "/srv/a/," + c.root) << label;
      auto again = dialog();
      EXPECT_EQ(again->diskModel()->item(1, 0)->checkState(), Qt::Checked) << label;
    } else {
      EXPECT_EQ(toast(), c.refusal) << label;
      EXPECT_TRUE(d->isVisible()) << label;
      EXPECT_EQ(keys(), before) << label;
    }
  }
}

TEST_F(RecordPlanDiskTest, AReserveNoDriveCanKeepIsStoredOnlyWhenConfirmed) {
  // A drive has room only when its free space is greater than the reserve. With a reserve of 40, a
  // drive with 40 free still brings the question and one with 41 does not; with a reserve of 0, a
  // drive with 0 free brings it too.
  const struct {
    const char* name;
    std::vector<std::pair<QString, int64_t>> drives;
    const char* reserve;
    bool asks;
  } cases[] = {
      {"no drive at all", {}, "5", true},
      {"reserve 0, nothing free", {{"/srv/a/", 0}}, "0", true},
      {"reserve above every drive's free space", {{"/srv/a/", 40}, {"/srv/b/", 20}}, "40", true},
      {"one drive has room", {{"/srv/a/", 41}, {"/srv/b/", 20}}, "40", false},
  };
  for (const auto& c : cases) {
    m_drives->drives = c.drives;
    m_drives->totals.clear();
    // Every drive gets a total, because one without a total would not be listed at all and the
    // case would turn into "no drive at all".
    for (const auto& [root, free] : c.drives) m_drives->totals[root] = 100;
    for (bool confirm : {false, true}) {
      // Known values are put back for each round. The packet time then tells the outcome: 60 means
      // nothing was stored, 20 means the dialog's values were.
      CMainIni::setDiskReserveSpace(5);
      CMainIni::setFilePacketTime(60);
      auto d = dialog();
      type(spin(*d, "lineEditDiskReserveSpace"), c.reserve);
      type(spin(*d, "lineEditPackageTime"), "20");
      // The answer is set up only where the question is expected: one left
      // unused would answer a later test's dialog.
      QString question;
      // The handler is set up before OK is pressed, because the question is modal and gets
      // answered while ok() is still running. That is also why it may capture this round's locals
      // by reference.
      if (c.asks)
        widgettest::whenModal([&](QWidget* modal) {
          auto* prompt = qobject_cast<CMessageDlg*>(modal);
          // Inside the lambda a failed ASSERT leaves only the lambda, not the test.
          ASSERT_NE(prompt, nullptr);
          question = prompt->text();
          if (!confirm) widgettest::saveScreenshot(*prompt, "-question");
          confirm ? prompt->accept() : prompt->reject();
        });
      ok(*d);
      if (c.asks) { EXPECT_EQ(question, "The space is more than every disk space!Sure to Save?") << c.name; }
      const bool stored = !c.asks || confirm;
      EXPECT_EQ(CMainIni::filePacketTime(), stored ? 20 : 60) << c.name << " " << confirm;
      EXPECT_EQ(d->isVisible(), !stored) << c.name << " " << confirm;
      // Where no question is asked, confirm has no effect, so a second round would only repeat the
      // first.
      if (!c.asks) break;
    }
  }
}

}  // namespace
