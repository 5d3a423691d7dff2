// The log page and its device tab on the fake engine: the selector of
// logged-in devices, the rows and paging the engine reports, the criteria
// watch, the refusals (no device, a name shared by two devices), the
// capability and storage answers of the chosen device only, the storage
// dialog, the reads answered after the page is gone, the device export's
// file as the engine thread writes it (a file of its own for each export of
// one second) and an export folder that cannot be one, and the page's
// registration.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <cstring>
#include <optional>
#include <thread>

#include "CLogInfoDevice.h"
#include "CLogInfoWidget.h"
#include "CLogStorage.h"
#include "LogPageFixture.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/logs/DeviceLogExport.h"
#include "core/pages/PageRegistry.h"

// Drives CLogInfoWidget and its device tab with a fake engine in place of a device. Tests add
// devices, open the page and press buttons, then read the calls the engine recorded. The engine's
// answers are played by hand: as signals of CGlobalLogic for entries, paging states and
// configuration, and through the stored callback, from a second thread, for exports. Devices are
// listed when the page is shown or its tab changes, so a device added later needs such a change to
// appear. Where a test counts calls, takeCalls() first drops the earlier ones.
void registerPages_logs(PageRegistry& registry);

namespace {

QDateTime day() { return QDateTime(QDate(2024, 5, 6), QTime(0, 0, 0)); }

// Builds an entry at 2024-05-06 01:02 with all other fields zero. The group and code choose the
// type and the content text, and DeviceName is what the table shows as the user. The text is
// copied with strcpy, so it has to fit the Info array.
Kelm_LogInfo entry(int device, int group, int code, const char* info, int second = 0) {
  Kelm_LogInfo e{};
  e.DeviceID = device;
  e.SubLogType = group;
  e.Status = code;
  e.Year = 2024;
  e.Month = 5;
  e.Day = 6;
  e.Hour = 1;
  e.Minute = 2;
  e.Second = second;
  std::strcpy(e.DeviceName, "admin");
  std::strcpy(e.Info, info);
  return e;
}

class DeviceLogTab : public logpagetest::LogPageTest {
 protected:
  void SetUp() override { LogPageTest::SetUp(); }
  void TearDown() override {
    // The page is destroyed first, while the base fixture still holds up what it uses.
    m_page.reset();
    LogPageTest::TearDown();
  }
  // Not part of SetUp, because the selector is filled on show and tests want their devices added
  // before that. Tab 1 is the device tab; it is chosen before the page is shown, and the range is
  // then set to the whole day, 00:00:00 to 23:59:59.
  void openPage() {
    m_page = std::make_unique<CLogInfoWidget>();
    m_page->resize(1200, 760);
    m_page->tabs()->setCurrentIndex(1);
    m_page->show();
    tab()->findChild<QDateTimeEdit*>("BeginTimeEdit")->setDateTime(day());
    tab()->findChild<QDateTimeEdit*>("EndTimeEdit")->setDateTime(day().addSecs(86399));
  }
  CLogInfoDevice* tab() const { return m_page->deviceTab(); }
  QComboBox* selector() const { return tab()->deviceSelector(); }
  // Joins text and device id, as in "Yard:2", since the text alone cannot tell two devices of the
  // same name apart.
  QStringList selectorItems() const {
    QStringList out;
    for (int i = 0; i < selector()->count(); ++i)
      out << QStringLiteral("%1:%2").arg(selector()->itemText(i)).arg(selector()->itemData(i).toInt());
    return out;
  }
  QPushButton* button(const QString& text) const {
    for (QPushButton* b : tab()->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  int rows() const { return tab()->model()->rowCount(); }
  QString cell(int row, int column) const { return tab()->model()->index(row, column).data().toString(); }
  static std::vector<std::string> calls(const char* prefix) {
    return facadetest::fakeEngine().callsOf(prefix);
  }
  // Sends one signal for each entry, every one carrying the size of the whole list, in the way the
  // engine reports a result. An empty list sends nothing, so the "No logs" case has to emit a
  // count of 0 itself.
  void deliver(const std::vector<Kelm_LogInfo>& entries) {
    for (const Kelm_LogInfo& e : entries)
      emit CGlobalLogic::Instance()->deviceLogInfoSearch(e, int(entries.size()));
  }
  // Plays the engine's answer to a configuration read: channel -1 stands for the device as a
  // whole, the length is that of the record, and a result of 0 is a failure.
  void answerConfig(int device, int type, QByteArray record, int result = 1) {
    emit CGlobalLogic::Instance()->deviceConfigUpdated(device, -1, type, record, int(record.size()), result);
  }

  std::unique_ptr<CLogInfoWidget> m_page;
};

TEST_F(DeviceLogTab, TheSelectorListsTheLoggedInDevicesByIdOnEveryShowAndTabChange) {
  addDevice(7, "Yard");
  addDevice(2, "Yard");
  addDevice(5, "Hall", false);
  m_page = std::make_unique<CLogInfoWidget>();
  // The spy is set up before show(), whose refresh already sends the first pair of signals.
  QSignalSpy phases(m_page.get(), &CLogInfoWidget::updateDevicesInfo);
  m_page->show();
  EXPECT_EQ(selectorItems(), QStringList({"Yard:2", "Yard:7"})) << "by id, same names both listed";
  // Each refresh sends 0 before the list changes and 1 after it. One show and two tab changes make
  // 6 signals, and the last tab change makes 8.
  ASSERT_EQ(phases.size(), 2);
  EXPECT_EQ(phases[0][0].toInt(), 0);
  EXPECT_EQ(phases[1][0].toInt(), 1);

  // A device that logs in shows at the next tab change, not before.
  {
    // The engine's devices are shared state and are changed under its mutex. The block ends the
    // lock before the page refreshes. A LoginHandle other than 0 counts as logged in.
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[5].LoginHandle = 9;
  }
  EXPECT_EQ(selector()->count(), 2);
  m_page->tabs()->setCurrentIndex(1);
  EXPECT_EQ(selectorItems(), QStringList({"Yard:2", "Hall:5", "Yard:7"}));
  m_page->tabs()->setCurrentIndex(0);
  EXPECT_EQ(phases.size(), 6);

  // Nobody logged in: an empty selector, still told before and after.
  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    for (auto& [id, d] : facadetest::fakeEngine().devices) d.LoginHandle = 0;
  }
  m_page->tabs()->setCurrentIndex(1);
  EXPECT_EQ(selector()->count(), 0);
  EXPECT_EQ(selector()->currentIndex(), -1);
  EXPECT_EQ(phases.size(), 8);
}

TEST_F(DeviceLogTab, TheChosenDeviceStaysChosenAcrossRefreshesUntilItIsGone) {
  addDevice(1, "Front");
  addDevice(2, "Back");
  openPage();
  // Devices are listed by id, so index 1 is "Back" with id 2. Choosing the second entry matters: a
  // refresh that fell back to the first would go unnoticed otherwise.
  selector()->setCurrentIndex(1);
  EXPECT_EQ(tab()->rememberedDevice(), 2);
  button("Search")->click();
  deliver({entry(2, 6, 0, "admin")});
  ASSERT_EQ(rows(), 1);

  // Two tab changes rebuild the list twice; the choice has to be restored by device id, and the
  // rows must not be cleared on the way.
  m_page->tabs()->setCurrentIndex(0);
  m_page->tabs()->setCurrentIndex(1);
  EXPECT_EQ(selector()->currentText(), "Back");
  EXPECT_EQ(rows(), 1) << "the same device: its rows stay";

  {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[2].LoginHandle = 0;
  }
  // This refresh finds device 2 logged out, so the choice moves to the first device left, id 1.
  // The rows belonged to device 2 and would be misread under the new name.
  m_page->tabs()->setCurrentIndex(0);
  EXPECT_EQ(selector()->currentText(), "Front");
  EXPECT_EQ(rows(), 0) << "the device is gone: its rows go too";
  EXPECT_EQ(tab()->rememberedDevice(), 1);
}

TEST_F(DeviceLogTab, SearchShowsTheEnginesEntriesAndPagesOnlyTheResultOnScreen) {
  addDevice(3, "Front");
  addDevice(4, "Back");
  openPage();
  auto* type = tab()->findChild<QComboBox*>("LogTypeCombo");
  // The index chosen here is the third argument of the query, the 3 in "Front,0,3,".
  type->setCurrentIndex(3);
  button("Search")->click();
  const std::vector<std::string> queries = calls("QueryDeviceLogInfo(Front,0,3,");
  ASSERT_EQ(queries.size(), 1u);
  // The last argument is the direction: 0 for a new search, and 2 for the next page further down.
  EXPECT_EQ(queries[0].substr(queries[0].size() - 3), ",0)");

  // The middle entry carries device 4 while device 3 is chosen. The count sent is 3, yet only two
  // rows may appear.
  deliver({entry(3, 3, 2, "", 1), entry(4, 1, 0, "other device"), entry(3, 6, 0, "admin", 2)});
  ASSERT_EQ(rows(), 2) << "an entry of another device's query is not this table's";
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(0, 1), "2024-05-06 01:02:01");
  EXPECT_EQ(cell(0, 2), "admin");
  EXPECT_EQ(cell(0, 3), "StorageManager");
  EXPECT_EQ(cell(0, 4), "Disk Over");
  EXPECT_EQ(cell(1, 4), "[Login]admin");

  // The arguments are the device, then whether there is a previous page, then whether there is a
  // next one.
  emit CGlobalLogic::Instance()->emitLoginfoDeviceBtnState(3, 0, 1);
  EXPECT_TRUE(button("Next Page")->isEnabled());
  EXPECT_FALSE(button("Previous Page")->isEnabled());
  // A changed criterion stops paging; set back, the reported states return.
  type->setCurrentIndex(4);
  EXPECT_FALSE(button("Next Page")->isEnabled());
  type->setCurrentIndex(3);
  EXPECT_TRUE(button("Next Page")->isEnabled());
  auto* begin = tab()->findChild<QDateTimeEdit*>("BeginTimeEdit");
  begin->setDateTime(day().addSecs(1));
  EXPECT_FALSE(button("Next Page")->isEnabled());
  // Restores the begin time, or Next Page would stay disabled and the click below would do
  // nothing.
  begin->setDateTime(day());

  // The click empties the table and disables paging until the engine reports again, so a second
  // click cannot ask for another page in between.
  button("Next Page")->click();
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(button("Next Page")->isEnabled());
  // The offset taken from the first query fits this one too, because the two calls differ only in
  // their last digit and have the same length.
  EXPECT_EQ(calls("QueryDeviceLogInfo(Front,0,3,").back().substr(queries[0].size() - 3), ",2)");
  deliver({entry(3, 3, 2, "", 5)});
  EXPECT_EQ(cell(0, 0), "1") << "the next page counts from 1 again";

  // A count of 0 is how the engine says that nothing matched; the empty entry that comes with it
  // is not a row.
  emit CGlobalLogic::Instance()->deviceLogInfoSearch(Kelm_LogInfo{}, 0);
  EXPECT_EQ(notices().last(), "No logs");
}

TEST_F(DeviceLogTab, RequestsAreRefusedWithoutADeviceOrForANameTwoDevicesShare) {
  openPage();
  for (const char* text : {"Search", "Clear", "Export", "Next Page"}) {
    SCOPED_TRACE(text);
    // A disabled button ignores click(), and Next Page is disabled without a result. Enabling it
    // by hand reaches the refusal in the handler itself.
    button(text)->setEnabled(true);
    button(text)->click();
    EXPECT_EQ(notices().last(), "There is no device!");
  }
  auto* end = tab()->findChild<QDateTimeEdit*>("EndTimeEdit");
  // Begin now equals end and there is still no device. The notice is about the time, so Search
  // checks the range before the device.
  end->setDateTime(day());
  button("Search")->click();
  EXPECT_EQ(notices().last(), "Begin time more than end time");
  // Puts the range in order again, so that the refusals below can only come from the shared name.
  end->setDateTime(day().addSecs(600));

  addDevice(1, "Front");
  addDevice(2, "Front", false);  // the same name, logged out: still found by name
  m_page->tabs()->setCurrentIndex(0);
  m_page->tabs()->setCurrentIndex(1);
  // Only the logged-in device is listed, so the operator sees one "Front". The request goes out by
  // name, though, and could reach the other one.
  ASSERT_EQ(selector()->count(), 1);
  // Drops the calls made so far, so that the empty lists below speak for the refused clicks alone.
  facadetest::fakeEngine().takeCalls();
  for (const char* text : {"Search", "Clear", "Export", "Next Page"}) {
    SCOPED_TRACE(text);
    button(text)->setEnabled(true);
    button(text)->click();
    EXPECT_EQ(notices().last(), "Another device is also named \"Front\": rename one to reach its log");
  }
  EXPECT_TRUE(calls("QueryDeviceLogInfo").empty());
  EXPECT_TRUE(calls("ExportDeviceLogInfo").empty());
  EXPECT_TRUE(calls("ClearDevLog").empty());
  EXPECT_FALSE(QDir(exportFolder()).entryList({"*.csv"}).size()) << "a refused export leaves no file";
}

TEST_F(DeviceLogTab, CapabilityAndStorageAnswersCountOnlyForTheChosenDevice) {
  addDevice(1, "Front");
  addDevice(2, "Back");
  openPage();
  ASSERT_EQ(tab()->rememberedDevice(), 1);
  EXPECT_FALSE(calls("GetDeviceConfig(1,-1,0,").empty()) << "the capability is asked on show";
  // A record of zeros in which a single byte says whether the log storage can be set; the test
  // then changes only that byte.
  QByteArray capability(CLogInfoDevice::kCapabilitySize, '\0');
  capability[CLogInfoDevice::kLogStorageByte] = 1;
  answerConfig(2, 0, capability);
  EXPECT_FALSE(button("Set")->isVisible()) << "another device's answer";
  // The same record with the result 0: its byte is set, but a failed read must not show the
  // button.
  answerConfig(1, 0, capability, 0);
  EXPECT_FALSE(button("Set")->isVisible()) << "a failed answer";
  answerConfig(1, 0, capability);
  EXPECT_TRUE(button("Set")->isVisible());
  capability[CLogInfoDevice::kLogStorageByte] = 0;
  answerConfig(1, 0, capability);
  EXPECT_FALSE(button("Set")->isVisible());
  // Any value but 0 counts as yes: 1 and 7 both show the button, and it has to be visible for the
  // click that follows.
  capability[CLogInfoDevice::kLogStorageByte] = 7;
  answerConfig(1, 0, capability);
  ASSERT_TRUE(button("Set")->isVisible());

  button("Set")->click();
  // Set opens no dialog yet. It asks for the two-byte record of type 340, and the dialog waits for
  // the answer.
  EXPECT_FALSE(calls("GetDeviceConfig(1,-1,340,p,2,-1)").empty());
  answerConfig(2, CLogStorage::kConfigType, QByteArray("\1\1", 2));
  EXPECT_FALSE(tab()->storageDialog()->isVisible()) << "another device's record opens nothing";
  bool shown = false;
  // Arranged before the answer is sent, because the answer opens the dialog as a modal one. The
  // function then runs while it is open, checks it and closes it with Save.
  widgettest::whenModal([&](QWidget* modal) {
    shown = modal == tab()->storageDialog();
    EXPECT_TRUE(modal->findChild<QCheckBox*>("MemoryCheck")->isChecked());
    EXPECT_FALSE(modal->findChild<QCheckBox*>("FlashCheck")->isChecked());
    widgettest::saveScreenshot(*modal, "_storage");
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "Save") b->click();
  });
  // Memory is 1 and flash is 0, which are the two check boxes the function above expects.
  answerConfig(1, CLogStorage::kConfigType, QByteArray("\1\0", 2));
  EXPECT_TRUE(shown);
  EXPECT_EQ(calls("SetDeviceConfig(").size(), 1u);
  EXPECT_FALSE(calls("SetDeviceConfig(1,-1,340,p,2)").empty());
  // The save is reported by a signal with a result: 1 is success, and 0 is a failure whose value
  // is shown in the notice.
  emit CGlobalLogic::Instance()->deviceConfigSaved(1, -1, 340, 1);
  EXPECT_EQ(notices().last(), "Save Success !");
  emit CGlobalLogic::Instance()->deviceConfigSaved(1, -1, 340, 0);
  EXPECT_EQ(notices().last(), "Save Fail nRet=0");
}

TEST_F(DeviceLogTab, ReadsAnsweredAfterThePageIsGoneAreWrittenIntoBuffersThatOutliveIt) {
  addDevice(1, "Front");
  openPage();
  QByteArray capability(CLogInfoDevice::kCapabilitySize, '\0');
  capability[CLogInfoDevice::kLogStorageByte] = 1;
  answerConfig(1, CLogInfoDevice::kCapabilityType, capability);
  ASSERT_TRUE(button("Set")->isVisible());

  // A storage read and a capability read (the page shown again) are pending when the page goes.
  button("Set")->click();
  // Hiding and showing the page makes it ask for the capability once more, after the storage read
  // of the click above.
  m_page->hide();
  m_page->show();
  const std::vector<logpagetest::ConfigRead> reads = logpagetest::configReads();
  // At least three reads: the capability on opening, the storage record after Set, and the
  // capability on the second show. The last two are the pending ones, in that order.
  ASSERT_GE(reads.size(), 3u);
  const logpagetest::ConfigRead storage = reads[reads.size() - 2];
  const logpagetest::ConfigRead pending = reads.back();
  ASSERT_EQ(storage.type, CLogStorage::kConfigType);
  ASSERT_EQ(storage.size, CLogStorage::kRecordSize);
  ASSERT_NE(storage.buffer, nullptr);
  ASSERT_EQ(pending.type, CLogInfoDevice::kCapabilityType);
  ASSERT_EQ(pending.size, CLogInfoDevice::kCapabilitySize);
  ASSERT_NE(pending.buffer, nullptr);
  // Destroys the page while the engine still holds both pointers. Had the buffers been members of
  // the page or its dialog, the writes below would hit freed memory.
  m_page.reset();

  // The engine copies both late answers back into the buffers it was handed, then delivers them.
  std::memset(pending.buffer, 0, size_t(pending.size));
  static_cast<char*>(pending.buffer)[CLogInfoDevice::kLogStorageByte] = 1;
  std::memcpy(storage.buffer, "\1\1", 2);
  // With the page gone, these signals must not reach a slot of a deleted object.
  answerConfig(1, CLogStorage::kConfigType, QByteArray("\1\1", 2));
  answerConfig(1, CLogInfoDevice::kCapabilityType, capability);

  // A new page reads and shows as before.
  openPage();
  // The new page starts without the button: the answers delivered before it existed must not count
  // for it.
  EXPECT_FALSE(button("Set")->isVisible());
  answerConfig(1, CLogInfoDevice::kCapabilityType, capability);
  ASSERT_TRUE(button("Set")->isVisible());
  button("Set")->click();
  bool shown = false;
  // Same order as with any modal dialog here: the function is in place before the answer opens the
  // dialog, and Cancel closes it so that the call can return.
  widgettest::whenModal([&](QWidget* modal) {
    shown = modal == tab()->storageDialog();
    EXPECT_TRUE(modal->findChild<QCheckBox*>("MemoryCheck")->isChecked());
    EXPECT_TRUE(modal->findChild<QCheckBox*>("FlashCheck")->isChecked());
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == "Cancel") b->click();
  });
  answerConfig(1, CLogStorage::kConfigType, QByteArray("\1\1", 2));
  EXPECT_TRUE(shown);
}

TEST_F(DeviceLogTab, TheStorageDialogShowsAndWritesTheRecordsTwoBytes) {
  struct Case {
    // Each record is built with its length of 2, because a zero byte would otherwise end the text
    // early and cut the record short.
    QByteArray record;
    bool memory, flash, flashEnabled;
    std::function<void(CLogStorage&)> act;
    const char* written;
  };
  // Returns a function that clicks the named box, so a case can say what the user does. A case
  // with nullptr changes nothing, and the empty function is skipped.
  auto click = [](const char* name) {
    return [name](CLogStorage& d) { d.findChild<QCheckBox*>(name)->click(); };
  };
  // Any byte but 0 checks its box: 5 checks flash and 3 checks memory. Flash can be changed only
  // while memory is checked, so in the first case it is shown checked but disabled.
  const Case cases[] = {
      {QByteArray("\0\5", 2), false, true, false, nullptr, "\0\1"},
      {QByteArray("\3\0", 2), true, false, true, click("FlashCheck"), "\1\1"},
      {QByteArray("\1\1", 2), true, true, true, click("MemoryCheck"), "\0\0"},
      {QByteArray("\0\0", 2), false, false, false, click("MemoryCheck"), "\1\0"},
  };
  for (const Case& c : cases) {
    // Labels the case in a failure message by a number from its two bytes: "\1\1" gives 1 + 2 * 1
    // = 3, "\0\1" gives 2.
    SCOPED_TRACE(c.written[0] + 2 * c.written[1]);
    CLogStorage dialog;
    EXPECT_EQ(dialog.objectName(), "BoxDialog_LogStorageDlg");
    EXPECT_EQ(dialog.size(), QSize(340, 200));
    dialog.setStorageRecord(9, reinterpret_cast<const uint8_t*>(c.record.constData()));
    EXPECT_EQ(dialog.findChild<QCheckBox*>("MemoryCheck")->isChecked(), c.memory);
    EXPECT_EQ(dialog.findChild<QCheckBox*>("FlashCheck")->isChecked(), c.flash);
    EXPECT_EQ(dialog.findChild<QCheckBox*>("FlashCheck")->isEnabled(), c.flashEnabled);
    if (c.act) c.act(dialog);
    // Each case saves once, so the calls of the earlier cases are dropped before the count of
    // exactly one.
    facadetest::fakeEngine().takeCalls();
    dialog.onSave();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(calls("SetDeviceConfig(").size(), 1u);
    // The device is the 9 given to setStorageRecord: the dialog has to remember whose record it
    // shows until it is saved.
    EXPECT_EQ(calls("SetDeviceConfig(")[0], "SetDeviceConfig(9,-1,340,p,2)");
  }
  // Unchecking memory unchecks and disables flash; checking it again enables flash, unchecked.
  CLogStorage dialog;
  dialog.setStorageRecord(1, reinterpret_cast<const uint8_t*>("\1\1"));
  dialog.findChild<QCheckBox*>("MemoryCheck")->click();
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("FlashCheck")->isEnabled());
  dialog.findChild<QCheckBox*>("MemoryCheck")->click();
  EXPECT_TRUE(dialog.findChild<QCheckBox*>("FlashCheck")->isEnabled());
  EXPECT_FALSE(dialog.findChild<QCheckBox*>("FlashCheck")->isChecked());
  // Cancel writes nothing.
  facadetest::fakeEngine().takeCalls();
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == "Cancel") b->click();
  EXPECT_TRUE(calls("SetDeviceConfig(").empty());
}

TEST_F(DeviceLogTab, TheExportFileIsWrittenOnTheEngineThreadAndItsEndIsReported) {
  addDevice(3, "Front");
  openPage();
  const QString path = exportFolder() + "/Device_Log_2025-06-07-08-09-10.csv";
  const QByteArray header =
      "\"\xD0\xF2\xBA\xC5\",\"\xCA\xB1\xBC\xE4\",\"\xD3\xC3\xBB\xA7\xC3\xFB\",\"\xC0\xE0"
      "\xD0\xCD\",\"\xB1\xB8\xD7\xA2\"\r\n";
  struct Case {
    const char* name;
    std::vector<int> results;  // entries (>= 1) and end values, in the engine's order
    bool fullDisk;
    QStringList notices;
    QByteArray lines;
  };
  const QString failed = "Device log info export failed: " + path;
  // The 2 in the first case comes with both entries, yet the rows are numbered 1 and 2: the writer
  // counts for itself. An empty range still ends in success and leaves a file with the header
  // alone, after a "No logs" of its own. Lines of "-" mean that the content is not compared.
  const Case cases[] = {
      {"two entries",
       {2, 2, DeviceLogExport::kDone},
       false,
       {"Device log info export success"},
       "\"1\",\"2024-05-06 01:02:00\",\"admin\",\"ConfigOperation\",\"[Save Config]say \"\"x\"\"\"\r\n"
       "\"2\",\"2024-05-06 01:02:00\",\"admin\",\"ConfigOperation\",\"[Save Config]say \"\"x\"\"\"\r\n"},
      {"an empty range",
       {DeviceLogExport::kEmpty, DeviceLogExport::kDone},
       false,
       {"No logs", "Device log info export success"},
       ""},
      {"a page the device would not give", {1, DeviceLogExport::kFailed}, false, {failed}, "-"},
      {"a full disk", {1, DeviceLogExport::kDone}, true, {failed}, "-"},
  };
  ASSERT_TRUE(QFileInfo::exists("/dev/full"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Frees the name, since an export that finds its file taken writes to another one ending in
    // "_2".
    QFile::remove(path);
    std::optional<logpagetest::FullDisk> disk;
    // In place before the click, so the file is opened and written with the disk already full, and
    // gone again at the end of this pass.
    if (c.fullDisk) disk.emplace();
    const int before = int(notices().size());
    button("Export")->click();
    const logpagetest::ExportRequest request = logpagetest::lastExport();
    ASSERT_TRUE(request.callback && request.user);
    // Declared outside the thread, which only borrows its address; the join below keeps it alive
    // long enough.
    const Kelm_LogInfo e = entry(3, 2, 0, "say \"x\"");
    // The callback runs on a thread other than the page's, as the engine would call it. A result
    // of 1 or more brings an entry, and the end values bring none.
    std::thread engine([&] {
      for (int result : c.results) request.callback(result >= 1 ? &e : nullptr, result, request.user);
    });
    engine.join();
    // The notices are shown on the page's own thread and may come after the join, so they are
    // waited for. mid(before) then leaves out those of the earlier cases.
    ASSERT_TRUE(kelmtest::waitFor([&] { return notices().size() >= before + c.notices.size(); }));
    EXPECT_EQ(notices().mid(before), c.notices);
    if (QByteArray(c.lines) != "-") { EXPECT_EQ(logpagetest::fileBytes(path), header + c.lines); }
    // The ended export is forgotten: a late call reaches nothing.
    request.callback(&e, 1, request.user);
  }
}

// Two exports begun within one second write two files, each whole with its
// own entries: the second neither empties the first's file nor adds to it.
TEST_F(DeviceLogTab, TwoExportsWithinOneSecondWriteTwoFiles) {
  addDevice(3, "Front");
  openPage();
  const QByteArray header =
      "\"\xD0\xF2\xBA\xC5\",\"\xCA\xB1\xBC\xE4\",\"\xD3\xC3\xBB\xA7\xC3\xFB\",\"\xC0\xE0"
      "\xD0\xCD\",\"\xB1\xB8\xD7\xA2\"\r\n";
  button("Export")->click();
  const logpagetest::ExportRequest first = logpagetest::lastExport();
  // Changes the type between the two clicks: the first export is still running, and its file has
  // to keep to its own entries.
  tab()->findChild<QComboBox*>("LogTypeCombo")->setCurrentIndex(6);
  button("Export")->click();
  const logpagetest::ExportRequest second = logpagetest::lastExport();
  // The user pointer is all that tells the callbacks apart, so two running exports must not share
  // one.
  ASSERT_TRUE(first.user && second.user && first.user != second.user);
  const Kelm_LogInfo saved = entry(3, 2, 0, "x");
  const Kelm_LogInfo login = entry(3, 6, 0, "admin");
  std::thread engine([&] {
    // The calls of the two exports are interleaved, so both files are open at once. Each starts
    // its numbering at 1, which a counter shared between them would break.
    first.callback(&saved, 1, first.user);
    second.callback(&login, 1, second.user);
    first.callback(nullptr, DeviceLogExport::kDone, first.user);
    second.callback(nullptr, DeviceLogExport::kDone, second.user);
  });
  engine.join();
  // Exactly two: one success for each export, with no third notice.
  ASSERT_TRUE(kelmtest::waitFor([&] { return notices().size() == 2; }));
  EXPECT_EQ(notices(), QStringList(2, "Device log info export success"));
  const QString stem = exportFolder() + "/Device_Log_2025-06-07-08-09-10";
  EXPECT_EQ(logpagetest::fileBytes(stem + ".csv"),
            header + "\"1\",\"2024-05-06 01:02:00\",\"admin\",\"ConfigOperation\",\"[Save Config]x\"\r\n");
  EXPECT_EQ(logpagetest::fileBytes(stem + "_2.csv"),
            header + "\"1\",\"2024-05-06 01:02:00\",\"admin\",\"UserManager\",\"[Login]admin\"\r\n");
}

// An export folder that is a file cannot hold the export: the operator is
// told it failed and where, and the device is not asked for its log at all.
TEST_F(DeviceLogTab, AnExportFolderThatIsAFileFailsWithoutAskingTheDevice) {
  addDevice(3, "Front");
  openPage();
  // The directory has to go before a file can be created at the same path.
  QDir(exportFolder()).removeRecursively();
  QFile blocker(exportFolder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // Forgets what opening the page asked, so that the check below is about this click.
  facadetest::fakeEngine().takeCalls();
  const int before = int(notices().size());
  button("Export")->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return notices().size() > before; }));
  // The notice names the plain path without "_2": a folder that cannot hold a file must not send
  // the search for a free name on and on.
  EXPECT_EQ(notices().mid(before), QStringList{"Device log info export failed: " + exportFolder() +
                                               "/Device_Log_2025-06-07-08-09-10.csv"});
  EXPECT_TRUE(calls("ExportDeviceLogInfo(").empty());
  // The file standing in the way is left alone: a failed export must not replace it with a folder.
  EXPECT_TRUE(QFileInfo(exportFolder()).isFile());
}

// The log viewer is function 10, for users with the client log right (bit 5).
TEST_F(DeviceLogTab, ThePageIsRegisteredAsFunctionTenUnderTheClientLogRight) {
  PageRegistry registry;
  registerPages_logs(registry);
  // The whole list is compared, so a second page registered under the logs would fail here as
  // well. The next check ties the enum value Logs to the same number.
  EXPECT_EQ(registry.ids(), QList<int>{10});
  ASSERT_TRUE(registry.contains(FunctionPageId::Logs));
  EXPECT_EQ(registry.info(10)->right, 5);
  EXPECT_EQ(registry.info(10)->title, QStringLiteral("Log"));
  // The page is created without a parent, so the pointer owns it. The cast gives null both for a
  // missing page and for one of another class, and one check covers the two.
  std::unique_ptr<QWidget> page(registry.create(10));
  ASSERT_TRUE(qobject_cast<CLogInfoWidget*>(page.get()));
}

}  // namespace
