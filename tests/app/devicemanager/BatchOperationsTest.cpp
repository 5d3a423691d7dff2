// The batch dialog on the fake engine: upgrade states and progress, the
// firmware path and device-count refusals, select all, configuration export
// files (names, bytes, never overwritten) and imports (refused files, results,
// the reboot), with the engine's answers injected as the facade delivers them.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <cstring>

#include "CGlobalLogic.h"
#include "ClippedTexts.h"
#include "DeviceListImport.h"
#include "ManagerFixture.h"
#include "core/services/ConfigTransferFile.h"
#include "devicemanager/tools/CBatchUpgradeWidget.h"
#include "devicetree/CModelManager.h"
#include "devicetree/ModelRoles.h"

namespace {

using managertest::managerEngine;
using managertest::ManagerTest;

// Fixture for the tests of the batch dialog. It puts three devices in the fake engine, stops the
// dialog's clock and gives each test an empty temporary folder. The helpers work on the shared
// device list model by device id instead of row, and answers are injected by emitting the
// CGlobalLogic signals the dialog follows, so a test can check cells and notices right after an
// emit.
class BatchOperations : public ManagerTest {
 protected:
  // The base set-up runs first because the devices are added to what it prepares. The third name
  // holds a slash on purpose, for the export file names. The fixed time 15:30:12 shows up in those
  // names as 202403011530, without the seconds.
  void SetUp() override {
    ManagerTest::SetUp();
    addDevice(1, "Gate", "127.0.0.2");
    addDevice(2, "Yard", "127.0.0.3");
    addDevice(3, "a/b", "127.0.0.4");
    CBatchUpgradeWidget::clock() = [] { return QDateTime(QDate(2024, 3, 1), QTime(15, 30, 12)); };
    ASSERT_TRUE(m_folder.isValid());
  }
  // The clock and the file chooser are static and outlive the test, so both are put back here.
  // Otherwise the next test would get the frozen time or a path chosen by this one.
  void TearDown() override {
    CBatchUpgradeWidget::clock() = [] { return QDateTime::currentDateTime(); };
    DeviceListImport::fileChooser() = m_savedChooser;
    ManagerTest::TearDown();
  }
  static QStandardItemModel* list() { return CModelManager::Instance()->model(UpgradeDeviceList); }
  // Searches the id role of column 0, as rows need not follow device ids. Gives -1 for a device
  // that is not listed.
  static int rowOf(int device) {
    for (int row = 0; row < list()->rowCount(); ++row)
      if (list()->item(row, 0)->data(IdRole).toInt() == device) return row;
    return -1;
  }
  // Sets the check state on the model item itself, without a click. The device must be listed,
  // because the item is dereferenced without a test.
  static void check(int device, bool on = true) {
    list()->item(rowOf(device), 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  // Reads through an index, not an item, so an unlisted device gives an invalid index and thus an
  // empty string.
  static QString cell(int device, int column) {
    return list()->index(rowOf(device), column).data().toString();
  }
  // The bar's value sits in the user role, in tenths of a percent: 45 percent reads 450, and a
  // failed upgrade reads -1000.
  static int progress(int device) {
    return list()->index(rowOf(device), CBatchUpgradeWidget::kProgressColumn).data(Qt::UserRole).toInt();
  }
  static QString result(int device) { return cell(device, CBatchUpgradeWidget::kResultColumn); }
  // Replaces both choosers, so a call that names a file also resets the folder answer to an empty
  // string, and the other way round. The lambdas capture copies because they run later, when the
  // dialog's browse button is clicked.
  void choose(const QString& open, const QString& folder = {}) {
    DeviceListImport::fileChooser().open = [open](const QString&, const QString&, const QString&) {
      return open;
    };
    DeviceListImport::fileChooser().folder = [folder](const QString&, const QString&) { return folder; };
  }
  // Delivers one device's exported record. By default the length field is the size of the data; a
  // length of zero or more overrides it, so a test can send a record whose length does not match
  // its bytes. The data itself must fit the record's array, as it is copied unchecked.
  static void exportAnswer(int device, int sequence, const QByteArray& data, int result = 1,
                           int length = -1) {
    // Zeroed first, so the bytes behind the copied data are defined when the whole record is sent.
    DEVICEIMPORTANDEXPORT_CONFIG record{};
    record.length = length >= 0 ? length : int(data.size());
    std::memcpy(record.data, data.constData(), size_t(data.size()));
    emit CGlobalLogic::Instance()->deviceConfigUpdated(
        device, sequence, 350, QByteArray(reinterpret_cast<const char*>(&record), sizeof record),
        sizeof record, result);
  }
  // Uses EXPECT since ASSERT needs a function that returns void. The file closes when it goes out
  // of scope on return, so its bytes are on disk before the dialog reads the path.
  QString writeFile(const char* name, const QByteArray& bytes) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  QTemporaryDir m_folder;
  // The initialiser runs when the fixture is constructed, before SetUp or a test can replace the
  // chooser, so this holds the one to restore.
  DeviceListImport::FileChooser m_savedChooser = DeviceListImport::fileChooser();
};

// Checks the two static mappings alone, without a dialog or an engine.
TEST(BatchUpgradeStates, TextAndProgressPerState) {
  struct Case {
    int state;
    int progress;
    const char* text;
    int value;
  };
  // A failure ignores the percentage it came with and gives -1000; the other states with a text
  // give ten times the percentage, such as 45 to 450.
  const Case cases[] = {
      {0, 30, "Upgrade Failed", -1000},
      {1, 100, "Upgrade Success", 1000},
      {2, 0, "Start Upgrade", 0},
      {3, 45, "Downloading", 450},
      {4, 80, "SendData", 800},
      {5, 99, "Upgrading", 990},
      {6, 100, "", 1000},
      {-1, 0, "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CBatchUpgradeWidget::stateText(c.state), c.text) << c.state;
    // States without a text (6 and -1) are checked for their empty text alone; their value column
    // is not compared.
    if (*c.text) { EXPECT_EQ(CBatchUpgradeWidget::progressValue(c.state, c.progress), c.value) << c.state; }
  }
}

// Walks one batch from its refusals to its end. The order matters: the missing file is told before
// the missing device, so the device notice can be reached once a path has been taken.
TEST_F(BatchOperations, UpgradeRunsTheCheckedDevicesAndFollowsTheirStates) {
  CBatchUpgradeWidget dialog;
  dialog.show();
  ASSERT_EQ(list()->rowCount(), 3);
  button(&dialog, "toolButtonUpgrade")->click();
  EXPECT_EQ(lastNotice(), "Please select one upgrade file");

  // The slash and 256 letters make 257 characters, one more than the field takes. The path is
  // refused when it is chosen, not when the upgrade starts.
  choose("/" + QString(256, 'f'));
  button(&dialog, "toolButtonBroswe")->click();
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("lineEditUpgradeFilePath")->text().isEmpty());
  EXPECT_EQ(lastNotice(), "The upgrade file path is too long!");
  const QString path = "/" + QString(255, 'f');
  choose(path);
  button(&dialog, "toolButtonBroswe")->click();
  EXPECT_EQ(dialog.findChild<QLineEdit*>("lineEditUpgradeFilePath")->text(), path) << "256 characters fit";
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("lineEditUpgradeFilePath")->isEnabled());

  button(&dialog, "toolButtonUpgrade")->click();
  EXPECT_EQ(lastNotice(), "Please select one device");
  EXPECT_TRUE(calls("StartDeviceBatchUpgrade").empty());

  check(1);
  check(2);
  button(&dialog, "toolButtonUpgrade")->click();
  ASSERT_EQ(calls("StartDeviceBatchUpgrade").size(), 1u);
  // The checked devices go out in a single call, their ids joined by a comma and followed by their
  // count.
  EXPECT_EQ(calls("StartDeviceBatchUpgrade")[0],
            "StartDeviceBatchUpgrade(\"" + path.toStdString() + "\",256,\"1,2\",2)");
  EXPECT_FALSE(button(&dialog, "toolButtonUpgrade")->isEnabled());
  EXPECT_EQ(cell(1, 5), "Waiting For Upgrade");
  EXPECT_EQ(progress(2), 0);
  EXPECT_EQ(cell(3, 5), "") << "an unchecked device is not touched";

  // Sends one progress signal as the engine would. The third and fourth varying values are the
  // state and the result; a device id of -1 marks the end of the whole batch.
  auto report = [](int device, int progress, int state, int result) {
    emit CGlobalLogic::Instance()->updateDeviceBatchUpgradeProgress(device, 0, 2, progress, state, result);
  };
  // The result code supplies the reason in the result column, while the state supplies the text
  // and the bar.
  report(1, 0, 0, -1);
  EXPECT_EQ(cell(1, 5), "Upgrade Failed");
  EXPECT_EQ(progress(1), -1000);
  EXPECT_EQ(result(1), "Device is not connected");
  EXPECT_EQ(lastNotice(), "Device:127.0.0.2 Upgrade Failed");
  report(2, 45, 3, 0);
  EXPECT_EQ(cell(2, 5), "Downloading");
  EXPECT_EQ(progress(2), 450);
  report(2, 100, 6, 0);
  EXPECT_EQ(cell(2, 5), "Downloading") << "state 6 changes nothing";
  // Device 99 has no row in the list; its report must pass without harm to the others.
  report(99, 10, 3, 0);
  report(2, 100, 1, 1);
  EXPECT_EQ(cell(2, 5), "Upgrade Success");
  EXPECT_EQ(progress(2), 1000);
  EXPECT_EQ(result(2), "");
  EXPECT_EQ(lastNotice(), "Device:127.0.0.3 Upgrade Success");
  // Both devices have their final state by now, yet the button stays off: it waits for the closing
  // report with device -1, sent below.
  EXPECT_FALSE(button(&dialog, "toolButtonUpgrade")->isEnabled());
  widgettest::saveScreenshot(dialog);
  report(-1, 0, 0, 0);
  EXPECT_TRUE(button(&dialog, "toolButtonUpgrade")->isEnabled());
}

// The progress cell takes the list's own colours in either skin: past its
// bar it shows the row's background, and its text is drawn as the row's
// texts are, light on the dark skin (it was white with black text there).
TEST_F(BatchOperations, TheProgressCellTakesTheSkinsColours) {
  // The skin is set before the dialog is built, so each pass starts with a new dialog in its own
  // colours.
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    CBatchUpgradeWidget dialog;
    dialog.show();
    check(2);
    choose("/fw.bin");
    button(&dialog, "toolButtonBroswe")->click();
    button(&dialog, "toolButtonUpgrade")->click();
    emit CGlobalLogic::Instance()->updateDeviceBatchUpgradeProgress(2, 0, 2, 45, 3, 0);
    ASSERT_EQ(progress(2), 450);
    auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableViewDeviceUpgrade"));
    ASSERT_TRUE(table);
    // Lets pending layout and paint events run, so the cell rectangles and the grabbed picture
    // belong to the same state.
    QCoreApplication::processEvents();
    // One fixed pixel format without alpha, so that colours taken from different places can be
    // compared directly.
    const QImage shown = table->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int row = rowOf(2);
    const QRect bar = table->visualRect(list()->index(row, CBatchUpgradeWidget::kProgressColumn));
    const QRect beside = table->visualRect(list()->index(row, CBatchUpgradeWidget::kResultColumn));
    // The background is sampled near the corner of the neighbouring cell in the same row, so an
    // alternating row colour or a skin cannot upset the comparison.
    const QRgb back = shown.pixel(beside.left() + 2, beside.top() + 1);
    // First column past the filled part, with two pixels to spare. In a cell 200 pixels wide the
    // bar ends at 90 and the search starts at 92.
    const int unfilled = bar.left() + bar.width() * 45 / 100 + 2;
    EXPECT_EQ(QColor(shown.pixel(bar.right() - 2, bar.top() + 1)), QColor(back));
    // The text pixel furthest from the background past the bar.
    QRgb text = back;
    for (int y = bar.top(); y <= bar.bottom(); ++y)
      for (int x = unfilled; x < bar.right(); ++x)
        if (qAbs(qGray(shown.pixel(x, y)) - qGray(back)) > qAbs(qGray(text) - qGray(back)))
          text = shown.pixel(x, y);
    const QColor rowText = table->palette().color(QPalette::Text);
    // If no text pixel were found, text would still equal the background and the comparison below
    // would say nothing. The minimum of 60 grey levels also rules out faint edge pixels.
    ASSERT_GT(qAbs(qGray(text) - qGray(back)), 60) << "the text shows past the bar";
    // Compares directions, not exact colours: the drawn text must be lighter than the background
    // just when the palette's text colour is. Smoothed glyph edges make exact colours unreliable.
    EXPECT_EQ(qGray(text) > qGray(back), rowText.lightness() > QColor(back).lightness());
    widgettest::saveScreenshot(dialog, QStringLiteral("_%1").arg(QLatin1String(skin)));
  }
}

TEST_F(BatchOperations, SelectAllChecksEveryVisibleRow) {
  CBatchUpgradeWidget dialog;
  dialog.show();
  // Hides the row in the view alone; the device stays in the model, where its check state can
  // still be read.
  dialog.table()->setRowHidden(rowOf(3), true);
  auto* all = dialog.findChild<QCheckBox*>("checkBoxSelectAll");
  all->setChecked(true);
  EXPECT_EQ(list()->item(rowOf(1), 0)->checkState(), Qt::Checked);
  EXPECT_EQ(list()->item(rowOf(2), 0)->checkState(), Qt::Checked);
  EXPECT_EQ(list()->item(rowOf(3), 0)->checkState(), Qt::Unchecked) << "hidden rows keep their state";
  all->setChecked(false);
  EXPECT_EQ(list()->item(rowOf(1), 0)->checkState(), Qt::Unchecked);
}

TEST_F(BatchOperations, MoreDevicesThanOneBatchTakesAreRefused) {
  // Adds a full batch to the fixture's three devices: 1024 and 3 make 1027, so checking all of
  // them goes over the limit.
  for (int id = 10; id < 10 + CBatchUpgradeWidget::kMaxUpgradeDevices; ++id)
    addDevice(id, qPrintable(QString("cam%1").arg(id)), "127.0.0.5");
  CBatchUpgradeWidget dialog;
  choose("/fw.bin");
  button(&dialog, "toolButtonBroswe")->click();
  for (int row = 0; row < list()->rowCount(); ++row) list()->item(row, 0)->setCheckState(Qt::Checked);
  button(&dialog, "toolButtonUpgrade")->click();
  EXPECT_EQ(lastNotice(), "At most 1024 devices can be upgraded at once");
  EXPECT_TRUE(calls("StartDeviceBatchUpgrade").empty());
  // Unchecking three of the 1027 rows leaves 1024, the largest batch that is taken. Which devices
  // these rows hold does not matter.
  list()->item(0, 0)->setCheckState(Qt::Unchecked);
  list()->item(1, 0)->setCheckState(Qt::Unchecked);
  list()->item(2, 0)->setCheckState(Qt::Unchecked);
  button(&dialog, "toolButtonUpgrade")->click();
  EXPECT_EQ(calls("StartDeviceBatchUpgrade").size(), 1u) << "exactly 1024 go";
}

// Follows two export runs. Each answer is saved as it arrives, and the finish is told once the
// last awaited device has answered, whether it succeeded or not.
TEST_F(BatchOperations, ExportWritesOneNewFilePerAnswer) {
  CBatchUpgradeWidget dialog;
  dialog.show();
  button(&dialog, "btnExport")->click();
  EXPECT_EQ(lastNotice(), "Please select the export path first");
  choose({}, m_folder.path());
  button(&dialog, "btnBrowseExport")->click();
  button(&dialog, "btnExport")->click();
  EXPECT_EQ(lastNotice(), "Please select one device");
  for (int id : {1, 2, 3}) check(id);
  button(&dialog, "btnExport")->click();
  // A reference into the fake engine, so it shows the reads recorded by the click above.
  const auto& reads = managerEngine().configReads;
  ASSERT_EQ(reads.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(reads[k].device, k + 1);
    EXPECT_EQ(reads[k].channel, k + 1);
    EXPECT_EQ(reads[k].type, 350);
    EXPECT_EQ(reads[k].size, 65604);
  }
  exportAnswer(1, 1, "gate config");
  // A failed device counts as answered: its error goes to its own row and the run goes on with the
  // rest.
  exportAnswer(2, 2, "", -11);
  EXPECT_EQ(lastNotice(), "Please select one device") << "no finish before the last answer";
  // The explicit size of 10 keeps the zero byte and what follows it. Built from the plain literal,
  // the array would end after "slash" and the test would miss a save that stops at a zero.
  exportAnswer(3, 3, QByteArray("slash\0name", 10));
  EXPECT_EQ(lastNotice(), "Export Config Finish!");
  EXPECT_EQ(result(1), "Export Config Success!");
  EXPECT_EQ(result(2), "Export Config Failed!" + CGlobalLogic::errorString(-11));
  EXPECT_EQ(result(3), "Export Config Success!");
  QFile gate(m_folder.filePath("Cfg_Gate_202403011530_.cfg"));
  ASSERT_TRUE(gate.open(QIODevice::ReadOnly));
  EXPECT_EQ(gate.readAll(), "gate config");
  QFile slash(m_folder.filePath("Cfg_a_b_202403011530_.cfg"));
  ASSERT_TRUE(slash.open(QIODevice::ReadOnly)) << "the device name is made a safe file name";
  EXPECT_EQ(slash.readAll(), QByteArray("slash\0name", 10));
  auto* table = dialog.findChild<QTableView*>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(widgettest::clippedCells(*table), "") << "a failure's reason is read whole";
  widgettest::saveScreenshot(dialog);

  // The same device again within the minute: a second file, the first kept.
  button(&dialog, "btnExport")->click();
  exportAnswer(1, 1, "second");
  // Device 1 has already answered this run, so a further answer must not be saved; the check for a
  // file numbered 3 below proves it.
  exportAnswer(1, 1, "nobody asked");
  QFile second(m_folder.filePath("Cfg_Gate_202403011530_2_.cfg"));
  ASSERT_TRUE(second.open(QIODevice::ReadOnly));
  EXPECT_EQ(second.readAll(), "second");
  // The handle opened earlier is still in use, so it must go back to the start to read the first
  // file again.
  gate.seek(0);
  EXPECT_EQ(gate.readAll(), "gate config");
  EXPECT_FALSE(QFile::exists(m_folder.filePath("Cfg_Gate_202403011530_3_.cfg")));

  // The result says success but the length claims 70000 bytes, more than the record can hold.
  // Trusting it would read past the record's end.
  exportAnswer(2, 2, "x", 1, 70000);
  EXPECT_EQ(result(2), "Export Config Failed!") << "a length past the record saves nothing";
  exportAnswer(3, 3, "");
  EXPECT_EQ(result(3), "Export Config Failed!" + CGlobalLogic::errorString(0))
      << "a transfer that delivered no bytes is no success";
  EXPECT_FALSE(QFile::exists(m_folder.filePath("Cfg_a_b_202403011530_2_.cfg"))) << "and writes no file";
  EXPECT_EQ(lastNotice(), "Export Config Finish!");
}

TEST_F(BatchOperations, ExportIntoAFolderThatCannotTakeFiles) {
  CBatchUpgradeWidget dialog;
  // The folder does not exist, and the dialog accepts it when it is chosen. The failure shows when
  // the answer is written, with its own text that tells a disk failure from a device's refusal.
  choose({}, m_folder.filePath("missing/deeper"));
  button(&dialog, "btnBrowseExport")->click();
  check(1);
  button(&dialog, "btnExport")->click();
  exportAnswer(1, 1, "data");
  EXPECT_EQ(result(1), "Save Config To File Failed!");
}

// Covers files that are refused before a device is asked, then two overlapping runs and how their
// answers are matched to them.
TEST_F(BatchOperations, ImportRefusesBadFilesAndFollowsEachAnswer) {
  CBatchUpgradeWidget dialog;
  dialog.show();
  button(&dialog, "btnImport")->click();
  EXPECT_EQ(lastNotice(), "Please select an config file first");
  for (int id : {1, 2, 3}) check(id);
  struct Refusal {
    QString path;
    const char* notice;
  };
  // The files are written while this array is built. The last one holds 65537 bytes, one over the
  // 65536 that are accepted further down.
  const Refusal refusals[] = {
      {m_folder.filePath("absent.cfg"), "The config file cannot be read"},
      {writeFile("empty.cfg", {}), "The config file is empty"},
      {writeFile("big.cfg", QByteArray(65537, 'b')), "The config file is larger than 64 KB"},
  };
  for (const Refusal& r : refusals) {
    choose(r.path);
    button(&dialog, "btnBrowseImport")->click();
    button(&dialog, "btnImport")->click();
    EXPECT_EQ(lastNotice(), r.notice);
  }
  // Three devices were checked throughout, so an empty list shows that the files were refused
  // before sending began.
  EXPECT_TRUE(calls("SetDeviceConfig").empty());

  const QByteArray content(65536, 'c');
  choose(writeFile("full.cfg", content));
  button(&dialog, "btnBrowseImport")->click();
  button(&dialog, "btnImport")->click();
  const auto& writes = managerEngine().jsonWrites;
  ASSERT_EQ(writes.size(), 3u);
  // The pointer the dialog handed to the engine, not a copy. It is read again after the second
  // run, so the block must stay alive while answers are due.
  const auto* block = static_cast<const DEVICEIMPORTANDEXPORT_CONFIG*>(writes[0].record);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(writes[k].type, 350);
    EXPECT_EQ(writes[k].size, 65604);
    EXPECT_EQ(writes[k].record, block) << "one block per run";
  }
  EXPECT_EQ(calls("SetDeviceConfig(1,1,350,65604)").size(), 1u);
  EXPECT_EQ(calls("SetDeviceConfig(3,3,350,65604)").size(), 1u);
  EXPECT_EQ(block->length, 65536);
  EXPECT_EQ(QByteArray(block->data, block->length), content);

  // A second run while the first is unanswered leaves the first block as sent.
  choose(writeFile("small.cfg", "small"));
  button(&dialog, "btnBrowseImport")->click();
  check(3, false);
  check(2, false);
  button(&dialog, "btnImport")->click();
  ASSERT_EQ(writes.size(), 4u);
  // The second run needs a block of its own: reusing the first would change bytes that the engine
  // may still be sending to devices 2 and 3.
  EXPECT_NE(writes[3].record, block);
  EXPECT_EQ(block->length, 65536);

  auto answer = [](int device, int sequence, int result) {
    emit CGlobalLogic::Instance()->deviceConfigSaved(device, sequence, 350, result);
  };
  // Here -100 is a success that needs a restart, so it must lead to one reboot call and not to an
  // error text.
  answer(2, 2, -100);
  EXPECT_EQ(result(2), "Import Config Success!Wait Reboot");
  EXPECT_EQ(calls("RebootDevice(2)").size(), 1u);
  // Only device 1 belongs to the second run, so the answers of 2 and 3 cannot finish it.
  answer(3, 3, -11);
  EXPECT_EQ(result(3), "Import Config Failed!" + CGlobalLogic::errorString(-11));
  EXPECT_NE(lastNotice(), "Import Config Finish!") << "the finish belongs to the latest run";
  // Device 1 was asked by both runs and therefore answers twice; the finish is checked after the
  // second answer.
  answer(1, 1, 1);
  EXPECT_EQ(result(1), "Import Config Success!");
  answer(1, 1, 1);
  EXPECT_EQ(lastNotice(), "Import Config Finish!");
  answer(2, 2, -100);
  EXPECT_EQ(calls("RebootDevice(2)").size(), 1u) << "an answer nobody waits for reboots nothing";
}

TEST(ConfigTransferFileTest, ExportNamesAreSafeAndNew) {
  QTemporaryDir dir;
  const QDateTime when(QDate(2024, 3, 1), QTime(9, 5));
  struct Case {
    QString name;
    const char* file;
  };
  // A slash and a tab each become an underscore while dots stay, so "../up" can no longer leave
  // the folder. An empty name is replaced by "device", and 9:05 is written with its leading zero
  // as 0905.
  const Case cases[] = {
      {"Gate", "Cfg_Gate_202403010905_.cfg"},
      {"../up", "Cfg_.._up_202403010905_.cfg"},
      {"", "Cfg_device_202403010905_.cfg"},
      {"tab\there", "Cfg_tab_here_202403010905_.cfg"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QFileInfo(ConfigTransferFile::exportPath(dir.path(), c.name, when)).fileName(), c.file)
        << c.file;
  // Creates the plain name. The refusal and the numbered name below both depend on this file being
  // there, hence the ASSERT.
  ASSERT_TRUE(ConfigTransferFile::write(dir.filePath("Cfg_Gate_202403010905_.cfg"), "a", 1));
  EXPECT_FALSE(ConfigTransferFile::write(dir.filePath("Cfg_Gate_202403010905_.cfg"), "b", 1))
      << "never overwrites";
  // With the plain name taken, the next path carries a 2 after the time.
  EXPECT_EQ(QFileInfo(ConfigTransferFile::exportPath(dir.path(), "Gate", when)).fileName(),
            "Cfg_Gate_202403010905_2_.cfg");
}

}  // namespace
