// The client log tab over a log database of its own: paging by 128 rows,
// the refused range, the rows' cells, the CSV export's exact bytes and its
// failures, and exports of one second that keep a file each.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <optional>

#include "CLogInfoClient.h"
#include "LogPageFixture.h"
#include "WaitFor.h"

namespace {

using logpagetest::operation;

// Runs CLogInfoClient on records that each test writes with writeLogs, then checks the table
// model, the paging buttons, the notices and the bytes of the exported files. SetUp shows a tab
// whose range is the one day that day() starts. Tests press buttons by caption: step() waits until
// the query is over, exportNow() until the export is over and has left a notice. Notices pile up
// during a test, so checks read the last one or compare the count with an earlier one. The
// expected file names all hold the same second, 2025-06-07-08-09-10, which is what makes two
// exports compete for one name.
QDateTime day() { return QDateTime(QDate(2024, 5, 6), QTime(0, 0, 0)); }

class ClientLogTab : public logpagetest::LogPageTest {
 protected:
  void SetUp() override {
    LogPageTest::SetUp();
    m_tab = std::make_unique<CLogInfoClient>();
    m_tab->resize(1100, 700);
    m_tab->show();
    edit("BeginTimeEdit")->setDateTime(day());
    // 86399 seconds after midnight is 23:59:59, the last second of the same day, so a record two
    // days later lies outside the range.
    edit("EndTimeEdit")->setDateTime(day().addSecs(86399));
  }
  void TearDown() override {
    // Waits for a running export before the tab is destroyed, and destroys the tab before the base
    // fixture takes down what it stands on. The null test covers a SetUp that ended before the tab
    // was made.
    if (m_tab) kelmtest::waitFor([&] { return !m_tab->exporting(); });
    m_tab.reset();
    LogPageTest::TearDown();
  }
  QDateTimeEdit* edit(const char* name) { return m_tab->findChild<QDateTimeEdit*>(name); }
  // Finds a button by its exact caption and gives null when there is none. Callers use the result
  // unchecked, so a changed caption has to be changed in the tests too.
  QPushButton* button(const QString& text) {
    for (QPushButton* b : m_tab->findChildren<QPushButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  // A click and, when it started a query, the page it delivered.
  void step(const QString& text) {
    // A click that starts no query, such as a refused range, passes the wait at once. A failed
    // ASSERT leaves only this helper, and the calling test runs on.
    button(text)->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return !m_tab->querying(); }));
  }
  // An index outside the table gives an empty string, the same as a cell without text; where the
  // difference matters, tests ask the model for the item itself.
  QString cell(int row, int column) { return m_tab->model()->index(row, column).data().toString(); }
  int rows() { return m_tab->model()->rowCount(); }
  QString exportPath() const {
    return exportFolder() + QStringLiteral("/Client_Operation_Log_2025-06-07-08-09-10.csv");
  }
  void exportNow() {
    // The count is taken before the click because the notice may arrive at any time after it.
    // Waiting for exporting() alone could end before the outcome is told.
    const int before = int(notices().size());
    button("Export")->click();
    ASSERT_TRUE(kelmtest::waitFor([&] { return !m_tab->exporting() && notices().size() > before; }));
  }

  std::unique_ptr<CLogInfoClient> m_tab;
};

TEST_F(ClientLogTab, PagesOf128RowsNumberedFromOneWithTheNextPageOnlyWhileRowsFollow) {
  std::vector<Kelm_LogInfo> records;
  // Records 0 to 128 lie at 60 to 188 seconds past midnight, one more than a page holds. The type
  // alternates between 1 (Login) and 2 (Logout), and the channel runs through -1, 0 and 1.
  for (int i = 0; i < 129; ++i) records.push_back(operation(day().addSecs(60 + i), 1 + i % 2, 0, i % 3 - 1));
  records.push_back(operation(day().addDays(2), 1));  // outside the range, but it follows in the table
  writeLogs(records);

  step("Search");
  EXPECT_EQ(rows(), 128);
  EXPECT_EQ(cell(0, 0), "1");
  EXPECT_EQ(cell(127, 0), "128");
  EXPECT_EQ(cell(0, 1), "2024-05-06 00:01:00");
  EXPECT_EQ(cell(0, 3), "Login");
  EXPECT_EQ(cell(1, 3), "Logout");
  EXPECT_TRUE(button("Next Page")->isEnabled());
  EXPECT_FALSE(button("Previous Page")->isEnabled());
  widgettest::saveScreenshot(*m_tab);

  step("Next Page");
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(cell(0, 0), "1") << "each page counts from 1";
  // The 129th record: 60 + 128 = 188 seconds, which is 00:03:08.
  EXPECT_EQ(cell(0, 1), "2024-05-06 00:03:08");
  EXPECT_TRUE(button("Previous Page")->isEnabled());
  // The record two days later still follows in the table, so this fails if the next page is judged
  // by the table and not by the range.
  EXPECT_FALSE(button("Next Page")->isEnabled());

  step("Previous Page");
  EXPECT_EQ(rows(), 128);
  EXPECT_FALSE(button("Previous Page")->isEnabled());
}

TEST_F(ClientLogTab, PagingButtonsFollowThePageReportAndStopAtTheLastPageTheDatabaseKeeps) {
  struct Case {
    int page, rows;
    bool previous, next;
  };
  // Previous is on for a page above 0. Next needs more than 128 rows and a page below 127: page
  // 126 with 129 rows has it, page 127 with the same 129 rows does not.
  const Case cases[] = {
      {0, 129, false, true}, {0, 128, false, false}, {0, 0, false, false},    {1, 0, true, false},
      {5, 129, true, true},  {126, 129, true, true}, {127, 129, true, false}, {127, 12, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " rows " << c.rows);
    // Calls the slot directly, without a query, so high page numbers can be tried without writing
    // thousands of records.
    m_tab->ongetQueryLogInfoNumResult(c.page, c.rows, 1, 2);
    EXPECT_EQ(button("Previous Page")->isEnabled(), c.previous);
    EXPECT_EQ(button("Next Page")->isEnabled(), c.next);
  }
}

TEST_F(ClientLogTab, TheTextExportWritesTheRowsShown) {
  // Nothing has been searched yet, so there are no rows to write and the export says so.
  m_tab->onExportClientLogInfo();
  EXPECT_EQ(notices().last(), "No logs");
  // Channels are stored from 0 and shown from 1, so 1 comes out as "Channel:2"; device 0 leaves
  // the device field empty.
  writeLogs({operation(day().addSecs(1), 2, 0, 1, "x")});
  step("Search");
  m_tab->onExportClientLogInfo();
  EXPECT_EQ(notices().last(), "Client log info export success");
  const QByteArray text =
      logpagetest::fileBytes(exportFolder() + "/Client Log(Operation)-2025-06-07-08-09-10.txt");
  EXPECT_EQ(text,
            "No:1\t Time:2024-05-06 00:00:01\t User Name:admin\t Type:Logout\t Device:\t Channel:2\t "
            "Remark:x\t\n\n");
}

TEST_F(ClientLogTab, AnEmptyRangeAndAnUnorderedRangeSayWhy) {
  writeLogs({operation(day().addSecs(10), 1)});
  // A filter that matches nothing: "No logs", nothing to page.
  auto* subType = m_tab->findChild<QComboBox*>("SubTypeCombo");
  // Looks the entry up by its data, the log type, so the test does not depend on the order or
  // captions of the list.
  subType->setCurrentIndex(subType->findData(16));
  step("Search");
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(notices().value(0), "No logs");
  EXPECT_FALSE(button("Next Page")->isEnabled());

  // Index 0 lifts the filter: the record of type 1 is found again.
  subType->setCurrentIndex(0);
  step("Search");
  ASSERT_EQ(rows(), 1);
  // Begin at end: refused, and the rows on screen stay.
  edit("EndTimeEdit")->setDateTime(edit("BeginTimeEdit")->dateTime());
  step("Search");
  EXPECT_EQ(notices().last(), "Begin time more than end time");
  EXPECT_EQ(rows(), 1);
}

TEST_F(ClientLogTab, RowsShowTheDeviceChannelUserAndRemark) {
  addDevice(4, "Front");
  // The three rows cover the device cases: 4 is known, 77 is not, and 0 means none. Channel 0
  // shows as "1" and -1 as no cell. "Sub" is expanded to a stream text for type 5, while the
  // remark of type 21 is shown as it stands.
  writeLogs({operation(day().addSecs(1), 5, 4, 0, "Sub", ""),
             operation(day().addSecs(2), 9, 77, -1, "x", "op"),
             operation(day().addSecs(3), 21, 0, 2, "Device Playback")});
  // Each row goes in whole: no layout change per cell, on which the view
  // would go over every row again.
  QSignalSpy layouts(m_tab->model(), &QAbstractItemModel::layoutChanged);
  step("Search");
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(layouts.count(), 0);
  EXPECT_EQ(cell(0, 2), "admin") << "no user name: the logged-in user";
  EXPECT_EQ(cell(0, 4), "Front");
  EXPECT_EQ(cell(0, 5), "1");
  EXPECT_EQ(cell(0, 6), "Stream Type:Sub Stream");
  EXPECT_EQ(cell(1, 2), "op");
  EXPECT_EQ(cell(1, 4), "Device Not Exist");
  // Asks for the item because cell() would return an empty string for an item without text as
  // well.
  EXPECT_FALSE(m_tab->model()->item(1, 5)) << "no channel, no cell";
  EXPECT_EQ(cell(2, 3), "Save Tour Node");
  EXPECT_FALSE(m_tab->model()->item(2, 4)) << "no device, no cell";
  EXPECT_EQ(cell(2, 6), "Device Playback");
}

TEST_F(ClientLogTab, TheExportWritesTheExactGbkBytesAndSaysSo) {
  addDevice(4, "Gate");
  writeLogs(
      {operation(day().addSecs(1), 1, 4, 0, "said \"hi\""), operation(day().addSecs(2), 8, 5, -1, "Main")});
  exportNow();
  EXPECT_EQ(notices().last(), "Client log info export success");
  const QByteArray header =
      "\"\xD0\xF2\xBA\xC5\",\"\xCA\xB1\xBC\xE4\",\"\xD3\xC3\xBB\xA7\xC3\xFB\",\"\xC0\xE0"
      "\xD0\xCD\",\"\xC9\xE8\xB1\xB8\",\"\xCD\xA8\xB5\xC0\",\"\xB1\xB8\xD7\xA2\"\r\n";
  // Seven names of 30 bytes in all, 14 quotes, 6 commas and the line end of 2 make 52; a slip in
  // the escapes shows here before the long comparison.
  ASSERT_EQ(header.size(), 52);
  // The file differs from the table for the second record: unknown device 5 gives an empty field,
  // not "Device Not Exist", and channel -1 is written as "0". A quote inside a field is doubled.
  const QByteArray expected = header +
                              "\"1\",\"2024-05-06 00:00:01\",\"admin\",\"Login\",\"Gate\",\"1\",\"said "
                              "\"\"hi\"\"\"\r\n"
                              "\"2\",\"2024-05-06 00:00:02\",\"admin\",\"Stop Record\",\"\",\"0\",\"Stream "
                              "Type:Main Stream\"\r\n";
  EXPECT_EQ(logpagetest::fileBytes(exportPath()), expected);
}

TEST_F(ClientLogTab, AnExportThatCannotBeWrittenSaysItFailedAndNamesTheFile) {
  writeLogs({operation(day().addSecs(1), 1)});
  ASSERT_TRUE(QFileInfo::exists("/dev/full"));
  struct Case {
    const char* name;
    bool fullDisk;
  };
  const Case cases[] = {{"the export folder is a file", false}, {"the disk is full", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the folder an earlier step may have left; a file cannot be created where a directory
    // still stands.
    QDir(exportFolder()).removeRecursively();
    if (!c.fullDisk) {
      QFile blocker(exportFolder());
      ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    // Optional so that only the second case has a full disk, which then lasts until the end of
    // this pass and covers the export.
    std::optional<logpagetest::FullDisk> disk;
    if (c.fullDisk) disk.emplace();
    exportNow();
    EXPECT_EQ(notices().last(), "Client log info export failed: " + exportPath());
    EXPECT_FALSE(notices().contains("Client log info export success"));
    // Takes the blocking file away so that the next case can have a real folder at that path.
    QFile::remove(exportFolder());
  }
}

// Exports begun within one second write a file each: the second never
// empties the first's file, nor adds to it. The CSV export and the text
// export of the rows shown alike.
TEST_F(ClientLogTab, TwoExportsWithinOneSecondWriteTwoFiles) {
  writeLogs({operation(day().addSecs(1), 1), operation(day().addSecs(2), 2)});
  auto* subType = m_tab->findChild<QComboBox*>("SubTypeCombo");
  const QString second = exportFolder() + "/Client_Operation_Log_2025-06-07-08-09-10_2.csv";
  subType->setCurrentIndex(subType->findData(1));
  // No search comes before this: the CSV export follows the chosen filter by itself, not the rows
  // on screen.
  exportNow();
  subType->setCurrentIndex(subType->findData(2));
  exportNow();
  EXPECT_EQ(notices(), QStringList(2, "Client log info export success"));
  const QByteArray first = logpagetest::fileBytes(exportPath());
  const QByteArray other = logpagetest::fileBytes(second);
  EXPECT_TRUE(first.contains("\"Login\"") && !first.contains("\"Logout\"")) << first.toStdString();
  EXPECT_TRUE(other.contains("\"Logout\"") && !other.contains("\"Login\"")) << other.toStdString();

  const QString text = exportFolder() + "/Client Log(Operation)-2025-06-07-08-09-10";
  for (int type : {1, 2}) {
    subType->setCurrentIndex(subType->findData(type));
    // The text export writes the rows shown, so each type has to be searched before it is
    // exported.
    step("Search");
    m_tab->onExportClientLogInfo();
  }
  EXPECT_EQ(logpagetest::fileBytes(text + ".txt"),
            "No:1\t Time:2024-05-06 00:00:01\t User Name:admin\t Type:Login\t Device:\t Channel:\t "
            "Remark:\t\n\n");
  EXPECT_EQ(logpagetest::fileBytes(text + "_2.txt"),
            "No:1\t Time:2024-05-06 00:00:02\t User Name:admin\t Type:Logout\t Device:\t Channel:\t "
            "Remark:\t\n\n");
}

}  // namespace
