// The settings pages read back after a restart: each page stores what the
// operator set, the program closes (pages, facade, settings) and starts
// again on the same data root, and the page built anew shows every value.
// Values the engine keeps go through the real engine; the rest lives in the
// ini files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "CBasePathConfig.h"
#include "CRecordSettings.h"
#include "CWendlSystemBaseConfig.h"
#include "DriveOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "settings/recordplan/CRecordPlanDiskSetWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Each test sets values in an inner block, so that its pages are destroyed before restartProgram()
// takes the program down under them, and then builds fresh pages that can only show what was
// stored. The base fixture supplies the data root and the single record drive, m_root.
class SettingsRestartOnEngine : public settingstest::DriveOnEngineTest {
 protected:
  // Finds a child by object name or accessible name, since the pages' widgets are reached by
  // either. The first match in child order wins, so a name should be unique for its type. Callers
  // use the result unchecked: the name must exist in the page.
  template <typename T>
  static T* byName(QWidget& parent, const QString& name) {
    for (T* w : parent.findChildren<T*>())
      if (w->objectName() == name || w->accessibleName() == name) return w;
    return nullptr;
  }
  // Searching for QAbstractButton covers tool buttons and push buttons alike.
  // QAbstractButton::click() does nothing on a disabled button.
  static void click(QWidget& parent, const char* name) { byName<QAbstractButton>(parent, name)->click(); }
  static QString toast() { return FancyMessageBox::Instance()->text(); }
  // The message box is one shared instance that keeps its last text. Clearing it before a save
  // makes sure that the text read afterwards comes from that save.
  static void clearToast() { FancyMessageBox::Instance()->setText(QString()); }
};

TEST_F(SettingsRestartOnEngine, TheLocalRecordSettingsPageReadsItsWindowPlanAndStorageBack) {
  constexpr int kWindow = 6;
  {
    CRecordSettings page;
    page.resize(909, 595);
    page.show();
    auto* windows = byName<QComboBox>(page, "comboBoxWindow");
    // 6 is the window number held as item data, not the row. The window is chosen before the other
    // fields because the plan shown belongs to the selected window.
    windows->setCurrentIndex(windows->findData(kWindow));
    byName<QCheckBox>(page, "m_ckbEnable")->setChecked(true);
    byName<QTimeEdit>(page, "m_teStart")->setTime(QTime(1, 30, 0));
    // The odd seconds matter: 22:45:10 is second 81910 of the day, and a store that kept whole
    // minutes would read back 22:45:00 and fail.
    byName<QTimeEdit>(page, "m_teEnd")->setTime(QTime(22, 45, 10));
    // Clearing this box must leave the single days ticked: with Tuesday and Saturday then cleared,
    // five days remain, as the table after the restart expects.
    byName<QCheckBox>(page, "m_ckbEveryDay")->setChecked(false);
    for (const char* day : {"m_ckbTuesday", "m_ckbSaturday"}) byName<QCheckBox>(page, day)->setChecked(false);
    byName<QSpinBox>(page, "m_sbLeaveSpace")->setValue(6000);
    byName<QSpinBox>(page, "m_sbPackageTime")->setValue(45);
    byName<QRadioButton>(page, "m_rbStopRec")->setChecked(true);
    // Checked first because value() of a missing key would give a null box to the next line.
    ASSERT_TRUE(page.diskBoxes().contains(m_root));
    page.diskBoxes().value(m_root)->setChecked(true);
    clearToast();
    click(page, "m_btnApply");
    // Applying goes on after the click returns. The wait keeps the toast from being read too early
    // and the page from being destroyed in the middle of it.
    ASSERT_TRUE(kelmtest::waitFor([&] { return !page.isRunning(); }));
    ASSERT_EQ(toast(), "Success!");
  }

  restartProgram();
  CRecordSettings page;
  page.resize(909, 595);
  page.show();
  auto* windows = byName<QComboBox>(page, "comboBoxWindow");
  windows->setCurrentIndex(windows->findData(kWindow));
  EXPECT_TRUE(byName<QCheckBox>(page, "m_ckbEnable")->isChecked());
  EXPECT_EQ(byName<QTimeEdit>(page, "m_teStart")->time(), QTime(1, 30, 0));
  EXPECT_EQ(byName<QTimeEdit>(page, "m_teEnd")->time(), QTime(22, 45, 10));
  EXPECT_FALSE(byName<QCheckBox>(page, "m_ckbEveryDay")->isChecked());
  // All seven days are compared, not just the two cleared, so a week stored shifted by a day or
  // inverted fails too.
  const struct {
    const char* box;
    bool checked;
  } days[] = {{"m_ckbMonday", true},   {"m_ckbTuesday", false}, {"m_ckbWednesday", true},
              {"m_ckbThursday", true}, {"m_ckbFriday", true},   {"m_ckbSaturday", false},
              {"m_ckbSunday", true}};
  for (const auto& d : days) EXPECT_EQ(byName<QCheckBox>(page, d.box)->isChecked(), d.checked) << d.box;
  EXPECT_EQ(byName<QSpinBox>(page, "m_sbLeaveSpace")->value(), 6000);
  EXPECT_EQ(byName<QSpinBox>(page, "m_sbPackageTime")->value(), 45);
  EXPECT_TRUE(byName<QRadioButton>(page, "m_rbStopRec")->isChecked());
  ASSERT_TRUE(page.diskBoxes().contains(m_root));
  EXPECT_TRUE(page.diskBoxes().value(m_root)->isChecked());
  widgettest::saveScreenshot(page, "-restarted");
  // A window the operator did not set keeps its plan off.
  windows->setCurrentIndex(windows->findData(kWindow + 1));
  // Moving from window 6 to 7 must refill the fields: a tick left over from window 6 would fail
  // here.
  EXPECT_FALSE(byName<QCheckBox>(page, "m_ckbEnable")->isChecked());
}

TEST_F(SettingsRestartOnEngine, TheBasicAndPathTabsReadTheirValuesBack) {
  const QString languages = m_home.filePath("translations");
  ASSERT_TRUE(QDir().mkpath(languages));
  for (const char* name : {"English.qm", "SimpChinese.qm"}) {
    // The files stay empty, as the test uses just their names: "SimpChinese" is later looked up as
    // item data without the suffix.
    QFile file(languages + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Starts from the other language, so that picking SimpChinese below is a real change and brings
  // up the restart question.
  CMainIni::setLanguage("English");
  const QString pictures = m_home.filePath("pictures");
  const QString downloads = m_home.filePath("downloads");
  const QString logs = m_home.filePath("logs");
  for (const QString& folder : {pictures, downloads, logs}) ASSERT_TRUE(QDir().mkpath(folder));

  // Each setting the operator changes, away from what a new data root holds.
  const struct {
    const char* box;
    bool checked;
  } boxes[] = {{"checkBoxAutoLogin", true},
               {"checkBoxAutoRealPlay", false},
               {"checkBoxAutoSyncSystemTime", false},
               {"checkBoxAutoSelectStream", false},
               {"checkBoxAutoAdd", false}};
  {
    CWendlSystemBaseConfig basic(nullptr, languages);
    basic.show();
    for (const auto& b : boxes) {
      // A box that already had the target value would pass after the restart even if nothing had
      // been stored.
      ASSERT_NE(byName<QCheckBox>(basic, b.box)->isChecked(), b.checked) << b.box << " is already so";
      byName<QCheckBox>(basic, b.box)->setChecked(b.checked);
    }
    byName<QSpinBox>(basic, "m_sbLeaveSpace")->setValue(7000);
    byName<QSpinBox>(basic, "m_sbPackageTime")->setValue(25);
    byName<QRadioButton>(basic, "m_rbStopRec")->setChecked(true);
    ASSERT_TRUE(basic.diskBoxes().contains(m_root));
    basic.diskBoxes().value(m_root)->setChecked(true);
    auto* language = byName<QComboBox>(basic, "comboBoxLanguage");
    language->setCurrentIndex(language->findData("SimpChinese"));
    // The new language offers a restart now; the operator restarts later.
    bool asked = false;
    // Registered before the click, because a modal dialog holds the click until it is closed.
    // Closing it without an answer leaves the restart to the test.
    widgettest::whenModal([&](QWidget* modal) {
      asked = true;
      modal->close();
    });
    click(basic, "toolButtonApply");
    EXPECT_TRUE(asked);

    CBasePathConfig paths;
    // The answers follow the order of the browse clicks below, not that of the folders above: the
    // second click is the log path and takes logs. Each click must use up exactly one, as
    // takeFirst() needs a non-empty list.
    QStringList answers = {pictures, logs, downloads};
    paths.setFolderChooser([&](QWidget*, const QString&) { return answers.takeFirst(); });
    paths.show();
    for (const char* browse : {"toolButtonBrowse", "toolButtonLogPath", "toolButtonDownloadBrowse"})
      click(paths, browse);
    clearToast();
    click(paths, "btnSave");
    ASSERT_EQ(toast(), "Save Success!");
  }

  restartProgram();
  // Needs the same translations folder as before, or the stored language would have no entry to
  // select.
  CWendlSystemBaseConfig basic(nullptr, languages);
  basic.show();
  for (const auto& b : boxes) EXPECT_EQ(byName<QCheckBox>(basic, b.box)->isChecked(), b.checked) << b.box;
  EXPECT_EQ(byName<QSpinBox>(basic, "m_sbLeaveSpace")->value(), 7000);
  EXPECT_EQ(byName<QSpinBox>(basic, "m_sbPackageTime")->value(), 25);
  EXPECT_TRUE(byName<QRadioButton>(basic, "m_rbStopRec")->isChecked());
  ASSERT_TRUE(basic.diskBoxes().contains(m_root));
  EXPECT_TRUE(basic.diskBoxes().value(m_root)->isChecked());
  EXPECT_EQ(byName<QComboBox>(basic, "comboBoxLanguage")->currentData().toString(), "SimpChinese");
  widgettest::saveScreenshot(basic, "-basic-restarted");

  CBasePathConfig paths;
  paths.show();
  EXPECT_EQ(byName<QLineEdit>(paths, "lineEditPicturePath")->text(), pictures);
  EXPECT_EQ(byName<QLineEdit>(paths, "lineEditDownloadPath")->text(), downloads);
  EXPECT_EQ(byName<QLineEdit>(paths, "lineEditLogPath")->text(), logs);
  widgettest::saveScreenshot(paths, "-paths-restarted");
}

TEST_F(SettingsRestartOnEngine, TheRecordPlanDrivesDialogReadsItsKeysBack) {
  // Types as a user would, so the digits pass the spin box's own validation and range, which
  // setValue() would bypass. selectAll() leaves out any prefix or suffix, so Backspace clears the
  // number alone.
  const auto type = [](QSpinBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
  };
  {
    CRecordPlanDiskSetWidget dialog;
    dialog.show();
    // The one row is the fixture's drive; without it item(0, 0) would be null.
    ASSERT_EQ(dialog.diskModel()->rowCount(), 1);
    dialog.diskModel()->item(0, 0)->setCheckState(Qt::Checked);
    type(byName<QSpinBox>(dialog, "lineEditPackageTime"), "35");
    type(byName<QSpinBox>(dialog, "lineEditDiskReserveSpace"), "12");
    type(byName<QSpinBox>(dialog, "lineEditAlarmRecordTime"), "90");
    byName<QComboBox>(dialog, "comboBoxStream")->setCurrentIndex(1);
    byName<QComboBox>(dialog, "comboBoxOverwrite")->setCurrentIndex(0);
    clearToast();
    click(dialog, "toolButtonOK");
    // Read without a wait: this dialog saves within the click, unlike the local record page.
    ASSERT_EQ(toast(), "Save Success");
  }

  restartProgram();
  CRecordPlanDiskSetWidget dialog;
  dialog.show();
  ASSERT_EQ(dialog.diskModel()->rowCount(), 1);
  // The row itself comes from the drive source, so it is the tick that proves the stored drive was
  // read back.
  EXPECT_EQ(dialog.diskModel()->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(byName<QSpinBox>(dialog, "lineEditPackageTime")->value(), 35);
  EXPECT_EQ(byName<QSpinBox>(dialog, "lineEditDiskReserveSpace")->value(), 12);
  EXPECT_EQ(byName<QSpinBox>(dialog, "lineEditAlarmRecordTime")->value(), 90);
  EXPECT_EQ(byName<QComboBox>(dialog, "comboBoxStream")->currentIndex(), 1);
  EXPECT_EQ(byName<QComboBox>(dialog, "comboBoxOverwrite")->currentIndex(), 0);
  widgettest::saveScreenshot(dialog, "-restarted");
}

}  // namespace
