// The other tools page's automatic maintenance on the fake engine: the hour
// follows the reboot day, the deletion age shows as "DeleteNever" or its
// days held to 1..255, the automatic-upgrade switch only where bytes 0 and
// 16 offer it (byte 84 going back unchanged otherwise), and a save sends
// the whole record with the untouched upgrade part as read. The upgrade
// group offers its rows as the device's upgrade information and login say,
// and a local upgrade starts only for a named, readable, non-empty file.
// The configuration import sends a readable, non-empty file (read-only ones
// too) as its path or, in the record, only whole; an export is a success
// only once its file holds the device's bytes, named safely in its folder.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>
#include <vector>

#include "ConfigFixture.h"
#include "SentRecords.h"
#include "binding/RecordBytes.h"
#include "core/logs/LogExportClock.h"
#include "maintenance/COtherToolFunctionConfig.h"
#include "maintenance/ConfigTransferRequests.h"

namespace {

using P = COtherToolFunctionConfig;
// The device's number in the fake engine; the tests that change the engine's data use it as the
// key.
constexpr int kDevice = 7;

// The record starts as random bytes from a fixed seed, and only the named fields are set. Bytes
// the form does not show are thus rarely zero, so a save that cleared them would be noticed.
QByteArray maintenance(int day, int hour, int days, char offerA, char offerB, char upgrade) {
  QByteArray r = configtest::randomBytes(P::kSize, 68);
  const auto put = [&](int at, int v) { RecordBytes::writeInt(r.data(), P::kSize, at, 4, v); };
  put(P::kRebootDay, day);
  put(P::kRebootHour, hour);
  put(P::kDeleteDays, days);
  // Both this byte and byte 16 must be set for the switch to be offered; the cases clear one at a
  // time.
  r[0] = offerA;
  r[16] = offerB;
  r[P::kAutoUpgrade] = upgrade;
  return r;
}

// Tests load a record into the page, change the form or click, and look at the records kept by the
// engine wrapper. Neither chooser nor clock is replaced until a test calls choose().
class OtherToolsPage : public configtest::ConfigTest {
 protected:
  EngineApi engineApi() const override {
    return maintenancetest::withSentRecords(facadetest::fakeEngineApi());
  }
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 4, 0);
    bind(kDevice, -1);
    m_page = std::make_unique<P>();
    m_page->resize(895, 627);
  }
  // The clock is reset even for tests that never set it, since it is static and would otherwise
  // outlive the test that did.
  void TearDown() override {
    m_page.reset();
    LogExportClock::setClock({});
    ConfigTest::TearDown();
  }
  // The page's choosers answer path, and the export's time is fixed.
  void choose(const QString& path) {
    // The path is captured by value, so another answer needs another call of choose(). An empty
    // path stands for a cancelled dialog.
    m_page->setFileChooser([path](QWidget*, const QString&, const QString&) { return path; });
    // The time is given to the minute because this page's file names stop there: 202603040506.
    LogExportClock::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6)); });
  }
  // The buttons are known by their formName property, not by their object name. A name that
  // matches no button clicks nothing and reports nothing, so the callers' checks on records and
  // toasts have to show that the click worked.
  void click(const char* formName) {
    for (QToolButton* b : m_page->findChildren<QToolButton*>())
      if (b->property("formName") == QLatin1String(formName)) b->click();
  }
  QString file(const char* name, const QByteArray& bytes) const {
    return maintenancetest::writeFile(m_dir.path(), name, bytes);
  }
  // The last transfer record the page handed over, as saved or read.
  static QByteArray lastTransfer(const std::vector<maintenancetest::SentRecord>& records, int type) {
    // The search runs from the newest record back, as earlier cases may have left records of the
    // same type. With none found the result is an empty array, which fails the callers' checks.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if (it->type == type) return it->bytes;
    return QByteArray();
  }
  static QString pathIn(const QByteArray& record) { return maintenancetest::transferPath(record); }
  // Hiding first makes show() take effect on a page that is already visible. The record is then
  // handed over as the engine's answer to the read.
  void load(const QByteArray& record) {
    m_page->hide();
    m_page->show();
    answer(P::kType, record);
  }
  template <typename T>
  T* w(const char* name) const {
    return m_page->findChild<T*>(name);
  }
  // Returns the record that Apply sent, or an empty array unless exactly one was sent. Callers
  // check the size before they read from it.
  QByteArray save() {
    const size_t before = maintenancetest::sentRecords().size();
    m_page->onSaveConfig();
    const auto sent = maintenancetest::sentRecords();
    if (sent.size() != before + 1) return QByteArray();
    // The engine's success is reported too, so the page goes through what follows a save before
    // the caller looks at the form again.
    saved(P::kType, 1);
    return sent.back().bytes;
  }
  // Reads four bytes as a signed number, which lets a wrong negative value show as such.
  static int word(const QByteArray& r, int at) {
    return int(RecordBytes::readInt(r.constData(), int(r.size()), at, 4, true));
  }

  std::unique_ptr<P> m_page;
};

TEST_F(OtherToolsPage, TheFormFollowsTheRecordAndTheSaveKeepsWhatItDoesNotShow) {
  // The delete index is 0 for "DeleteNever" and 1 for a custom age. The saved fields are what
  // Apply must send, which can differ from the record: 300 days are shown and saved as 255.
  struct Case {
    const char* name;
    QByteArray record;
    bool hourShown;
    int deleteIndex;
    const char* daysText;
    bool upgradeShown;
    int savedDays;
    char savedUpgrade;
  };
  const Case cases[] = {
      {"never rebooted, deleted after 300 days", maintenance(0, 5, 300, 1, 1, 1), false, 1, "255", true, 255,
       1},
      {"every day, never deleted", maintenance(1, 23, 0, 1, 1, 0), true, 0, "1", true, 0, 0},
      {"switch not offered by byte 0", maintenance(3, 2, 7, 0, 1, 1), true, 1, "7", false, 7, 1},
      {"switch not offered by byte 16", maintenance(8, 0, 1, 1, 0, 9), true, 1, "1", false, 1, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load(c.record);
    EXPECT_EQ(w<QComboBox>("comboBoxAtTime")->isVisible(), c.hourShown);
    EXPECT_EQ(w<QComboBox>("comboBoxAutoDelete")->currentIndex(), c.deleteIndex);
    EXPECT_EQ(w<QLineEdit>("lineEditDaysAgo")->text(), c.daysText);
    // The age field keeps a text while it is hidden: for 0 days it holds "1", and the save still
    // sends 0.
    EXPECT_EQ(w<QLineEdit>("lineEditDaysAgo")->isVisible(), c.deleteIndex == 1);
    EXPECT_EQ(w<QCheckBox>("checkBoxAutoUpgrade")->isVisible(), c.upgradeShown);
    const QByteArray sent = save();
    ASSERT_EQ(sent.size(), P::kSize);
    EXPECT_EQ(word(sent, P::kDeleteDays), c.savedDays);
    // Where the switch is not offered the byte must go back as it came, even a value a check box
    // cannot express, such as the 9 in the last case.
    EXPECT_EQ(sent[P::kAutoUpgrade], c.savedUpgrade);
    // Everything from byte 96 on is compared as hex, so that a difference can be read in the
    // test's output.
    EXPECT_EQ(sent.mid(96).toHex(), c.record.mid(96).toHex()) << "the upgrade part as read";
    // In the first case the day is 0, which hides the hour, yet its 5 must still be sent.
    EXPECT_EQ(word(sent, P::kRebootHour), word(c.record, P::kRebootHour)) << "a hidden hour keeps its index";
  }
  widgettest::saveScreenshot(*m_page, "_maintenance");
}

// The hour shows while the day is not "Never" (a day the list lacks is
// none), the age while the deletion is custom, through a change of either
// list, Apply, the save's reload and the next load.
TEST_F(OtherToolsPage, TheHourAndTheAgeShowAsTheirListsSayThroughApplyAndTheNextLoad) {
  // isVisibleTo() asks whether a widget would be visible if the page were, so the answer does not
  // depend on the page itself being on screen. The order is hour, its label, age, its label.
  const auto shown = [this] {
    return std::vector<bool>{w<QComboBox>("comboBoxAtTime")->isVisibleTo(m_page.get()),
                             w<QLabel>("labelAt")->isVisibleTo(m_page.get()),
                             w<QLineEdit>("lineEditDaysAgo")->isVisibleTo(m_page.get()),
                             w<QLabel>("labelDaysAgo")->isVisibleTo(m_page.get())};
  };
  // Day 1 shows the hour, and 0 days means never deleted, so the age is hidden.
  load(maintenance(1, 3, 0, 1, 1, 0));
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  // Both lists are changed against the loaded record, so the hour must go and the age must appear
  // without a save.
  w<QComboBox>("comboBoxAutoReboot")->setCurrentIndex(0);
  w<QComboBox>("comboBoxAutoDelete")->setCurrentIndex(1);
  const std::vector<bool> edited{false, false, true, true};
  EXPECT_EQ(shown(), edited);
  const QByteArray sent = save();
  ASSERT_FALSE(sent.isEmpty());
  EXPECT_EQ(shown(), edited);
  // The record just sent comes back as the device's own, which shows that the edited state is in
  // the record and not merely left over in the form.
  load(sent);
  EXPECT_EQ(shown(), edited);
  w<QComboBox>("comboBoxAutoReboot")->setCurrentIndex(2);
  w<QComboBox>("comboBoxAutoDelete")->setCurrentIndex(0);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
  // The list has no entry for day 12, so its index becomes -1. That is not the entry "Never", so
  // the hour stays visible; the 5 days show the age as well.
  load(maintenance(12, 3, 5, 1, 1, 0));
  ASSERT_EQ(w<QComboBox>("comboBoxAutoReboot")->currentIndex(), -1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true}));
  widgettest::saveScreenshot(*m_page, "_unlisted_day");
}

TEST_F(OtherToolsPage, TheDaysHoldToOneTo255AsTheyAreTypedAndNeverSavesZero) {
  load(maintenance(1, 3, 30, 1, 1, 0));
  auto* days = w<QLineEdit>("lineEditDaysAgo");
  // Each text is replaced at once: empty and "0" become 1, "999" becomes 255. The valid 42 comes
  // last because the save below is checked against it.
  const std::pair<const char*, const char*> typed[] = {{"", "1"}, {"0", "1"}, {"999", "255"}, {"42", "42"}};
  for (const auto& [text, shown] : typed) {
    // setText() emits textChanged but not textEdited, so the limits have to hold for text set by
    // code as well as for typed text.
    days->setText(text);
    EXPECT_EQ(days->text(), shown) << text;
  }
  // The record was loaded with the switch off, so the 1 in the saved byte can only come from this
  // change.
  w<QCheckBox>("checkBoxAutoUpgrade")->setChecked(true);
  QByteArray sent = save();
  EXPECT_EQ(word(sent, P::kDeleteDays), 42);
  EXPECT_EQ(sent[P::kAutoUpgrade], 1);
  // The field still holds 42 here, but the list alone decides that 0 is sent.
  w<QComboBox>("comboBoxAutoDelete")->setCurrentIndex(0);
  sent = save();
  EXPECT_EQ(word(sent, P::kDeleteDays), 0) << "DeleteNever whatever the field holds";
}

// The upgrade information of a device: board, build date, online state.
struct Upgrade {
  const char* board;
  int year, month, day;
  char offered;
  int check, found;
  const char* name;
  const char* date;
};

QByteArray withUpgrade(const Upgrade& u) {
  QByteArray r = maintenance(1, 3, 30, 1, 1, 0);
  // The random bytes from 96 to 3083 are cleared, so that a flag not set below is 0 and the texts,
  // written without a terminator, are followed by zeros. The replacement is as long as what it
  // replaces, so the record keeps its size.
  r.replace(96, 2988, QByteArray(2988, '\0'));
  const auto put = [&](int at, int v) { RecordBytes::writeInt(r.data(), P::kSize, at, 4, v); };
  r.replace(P::kBoard, int(std::strlen(u.board)), u.board);
  // Year, month and day lie in three successive numbers of four bytes.
  put(P::kBuildDate, u.year);
  put(P::kBuildDate + 4, u.month);
  put(P::kBuildDate + 8, u.day);
  r[P::kOnlineOffered] = u.offered;
  put(P::kOnlineCheck, u.check);
  put(P::kOnlineFound, u.found);
  r.replace(P::kOnlineBlock, int(std::strlen(u.name)), u.name);
  r.replace(P::kOnlineDate, int(std::strlen(u.date)), u.date);
  return r;
}

TEST_F(OtherToolsPage, TheUpgradeRowsFollowTheDevicesUpgradeInformationAndLogin) {
  // This board loses its local upgrade row only together with the build date 2014-9-26. Another
  // year keeps the row, and so does the board's name in small letters, so the match minds the
  // case.
  constexpr const char* kBoard = "XX_HI3518E_72R06M_T41";
  struct Case {
    const char* name;
    Upgrade upgrade;
    int loginType;
    // The group is shown exactly when one of its two rows is. The button is a condition of its
    // own, as the online row may show only a message.
    bool group, local, online, button;
    const char* version;
  };
  // The version is shown without its first part: "FW_V1.2.3.R" becomes "V1.2.3.R". The button
  // needs a check that succeeded, a firmware found and a date after the build: for a build of
  // 2020-1-2, 2021-05-06 offers it and 2019-12-31 does not. Login type 2 hides the whole group
  // whatever the record says.
  const Case cases[] = {
      {"a newer firmware found",
       {"board", 2020, 1, 2, 1, 1, 1, "FW_V1.2.3.R", "2021-05-06"},
       0,
       true,
       true,
       true,
       true,
       "V1.2.3.R"},
      {"the withdrawn board and date",
       {kBoard, 2014, 9, 26, 1, 1, 1, "FW_V2", "2099-01-01"},
       0,
       true,
       false,
       true,
       true,
       "V2"},
      {"the board with another year",
       {kBoard, 2015, 9, 26, 0, 0, 0, "", ""},
       0,
       true,
       true,
       false,
       false,
       ""},
      {"the board in other letters",
       {"hi3518e_72r06m_t41", 2014, 9, 26, 0, 0, 0, "", ""},
       0,
       true,
       true,
       false,
       false,
       ""},
      {"withdrawn and nothing online",
       {kBoard, 2014, 9, 26, 0, 1, 1, "FW_V2", "2099-01-01"},
       0,
       false,
       false,
       false,
       false,
       ""},
      {"the online check failed",
       {"board", 2020, 1, 2, 1, 0, 1, "FW_V3", "2099-01-01"},
       0,
       true,
       true,
       true,
       false,
       "Online Failed"},
      {"nothing found",
       {"board", 2020, 1, 2, 1, 1, 0, "FW_V3", "2099-01-01"},
       0,
       true,
       true,
       true,
       false,
       "Online Version New"},
      {"an older firmware found",
       {"board", 2020, 1, 2, 1, 1, 1, "FW_V3", "2019-12-31"},
       0,
       true,
       true,
       true,
       false,
       "Online Version New"},
      {"reached by its cloud serial",
       {"board", 2020, 1, 2, 1, 1, 1, "FW_V3", "2099-01-01"},
       2,
       false,
       false,
       false,
       false,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The login type is set under the engine's lock and before load(), so the page sees it when
      // the record arrives. The braces release the lock first.
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      facadetest::fakeEngine().devices[kDevice].LoginType = c.loginType;
    }
    load(withUpgrade(c.upgrade));
    EXPECT_EQ(w<QWidget>("groupBoxUpgrade")->isVisible(), c.group);
    EXPECT_EQ(w<QLineEdit>("lineEditFilePath")->isVisible(), c.local);
    EXPECT_EQ(w<QLabel>("labelOnlineUpgradeVersion")->isVisible(), c.online);
    // The text counts only while the row is visible, so the hidden rows' empty version is not
    // compared.
    if (c.online) { EXPECT_EQ(w<QLabel>("labelOnlineUpgradeVersion")->text(), c.version); }
    // Stays false when no button has this name, so the cases that offer the button also prove that
    // it exists.
    bool button = false;
    for (QToolButton* b : m_page->findChildren<QToolButton*>())
      if (b->property("formName") == QStringLiteral("toolButtonOnlineUpgrade")) button = b->isVisible();
    EXPECT_EQ(button, c.button);
  }
}

TEST_F(OtherToolsPage, ALocalUpgradeStartsOnlyForANamedReadableFile) {
  // Nothing is offered online and the board is an ordinary one, so the local row is the one in
  // use.
  load(withUpgrade({"board", 2020, 1, 2, 0, 0, 0, "", ""}));
  QSignalSpy starts(m_page.get(), &P::startUpgrade);
  const QString firmware = m_dir.filePath("firmware.bin");
  QFile file(firmware);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("firmware bytes");
  file.close();
  const QString emptyFile = m_dir.filePath("empty.bin");
  // Opening for writing creates the file, and the temporary object closes it again at once,
  // leaving 0 bytes.
  QFile(emptyFile).open(QIODevice::WriteOnly);
  struct Case {
    const char* name;
    QString path;
    QString toast;  // empty: started
  };
  const QString unreadable = "The upgrade file can not be read: ";
  // The long path is "/" and 256 letters, 257 characters. No such file exists either, so its toast
  // also shows that the length is checked before the file is opened.
  const Case cases[] = {
      {"no file", "", "Please select a upgrade file!"},
      {"a typed path of 257 characters", "/" + QString(256, 'a'), "The upgrade filepath is too long!"},
      {"a file that is not there", m_dir.filePath("missing.bin"), unreadable + m_dir.filePath("missing.bin")},
      {"an empty file", emptyFile, unreadable + emptyFile},
      {"a folder", m_dir.path(), unreadable + m_dir.path()},
      {"a firmware file", firmware, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearToast();
    w<QLineEdit>("lineEditFilePath")->setText(c.path);
    const qsizetype before = starts.size();
    for (QToolButton* b : m_page->findChildren<QToolButton*>())
      if (b->property("formName") == QStringLiteral("toolButtonLocalUpgrade")) b->click();
    EXPECT_EQ(toast(), c.toast);
    // An empty toast stands for a start, which must add one signal; a refusal must add none.
    EXPECT_EQ(starts.size(), before + (c.toast.isEmpty() ? 1 : 0));
  }
  // Guards the access to starts[0] below, which needs a signal to be there.
  ASSERT_EQ(starts.size(), 1);
  // The variable firmware is the path, so size() is the number of characters in the path and not
  // the length of the file.
  EXPECT_EQ(starts[0][1].toInt(), firmware.size());
  EXPECT_EQ(starts[0][2].toInt(), 0);
}

TEST_F(OtherToolsPage, AnImportSendsAWholeReadableFileAsItsPathOrItsContent) {
  const QByteArray content("config text\n");
  const QString readOnly = file("readonly.cfg", content);
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
  // One byte more than the record's data part can hold, while the next file fills it exactly.
  // Together they fix the limit: the full size is still sent, one more is refused in the record
  // but accepted by path.
  const QString large = file("large.cfg", QByteArray(ConfigTransferRequests::kDataSize + 1, 'x'));
  const QString full = file("full.cfg", QByteArray(ConfigTransferRequests::kDataSize, 'y'));
  const QString empty = file("empty.cfg", QByteArray());
  const QString missing = m_dir.filePath("missing.cfg");
  // The type and length are read only for cases that send; the refused ones leave them 0.
  struct Case {
    const char* name;
    bool fileMode;
    QString path;
    QString toast;  // empty: sent
    int type;
    qint64 length;
  };
  const Case cases[] = {
      {"a read-only file by its path", true, readOnly, "", P::kTypeFileImport, content.size()},
      {"a file over 64 KiB by its path", true, large, "", P::kTypeFileImport,
       ConfigTransferRequests::kDataSize + 1},
      {"an empty file by its path", true, empty, "Open File Failed", 0, 0},
      {"a missing file by its path", true, missing, "Open File Failed", 0, 0},
      {"a folder by its path", true, m_dir.path(), "Open File Failed", 0, 0},
      {"a read-only file in the record", false, readOnly, "", P::kTypeTransfer, content.size()},
      {"64 KiB in the record", false, full, "", P::kTypeTransfer, ConfigTransferRequests::kDataSize},
      {"over 64 KiB in the record", false, large, "The config file is larger than 64 KB", 0, 0},
      {"an empty file in the record", false, empty, "The config file is empty", 0, 0},
      {"a missing file in the record", false, missing, "Open File Failed", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capability decides which way the click takes: 1 sends the path, 0 puts the content into
    // the record.
    m_capabilities[P::kCapFileTransfer] = c.fileMode ? 1 : 0;
    choose(c.path);
    clearToast();
    const size_t before = maintenancetest::sentRecords().size();
    click("toolButtonImportConfig");
    EXPECT_EQ(toast(), c.toast);
    const auto sent = maintenancetest::sentRecords();
    ASSERT_EQ(sent.size(), before + (c.toast.isEmpty() ? 1 : 0));
    // A refused case has nothing more to check once it is known that no record was added.
    if (!c.toast.isEmpty()) continue;
    const QByteArray& record = sent.back().bytes;
    EXPECT_EQ(sent.back().type, c.type);
    ASSERT_EQ(record.size(), ConfigTransferRequests::kSize);
    // The first four bytes state the length of the file in both ways, so a path record can state
    // 65537 although it carries no content.
    EXPECT_EQ(RecordBytes::readInt(record.constData(), int(record.size()), 0, 4, false), c.length);
    // The name field stays all zeros for an import, whichever way is taken.
    EXPECT_EQ(record.mid(ConfigTransferRequests::kNameAt, ConfigTransferRequests::kNameSize),
              QByteArray(ConfigTransferRequests::kNameSize, '\0'));
    if (c.fileMode) {
      EXPECT_EQ(pathIn(record), c.path);
    } else {
      QFile f(c.path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(record.mid(ConfigTransferRequests::kDataAt, int(c.length)), f.readAll());
    }
  }
  // Gives the write permission back, so that the file can be deleted with its folder on platforms
  // that keep read-only files.
  QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(OtherToolsPage, AnImportResultIsShownAndAfterARebootNeededTheDeviceRebootsOnlyWhenAsked) {
  const QString path = file("a.cfg", "config");
  choose(path);
  QSignalSpy back(m_page.get(), &CConfigPageBase::returnToMainPanel);
  // The result -100 is the one that brings up the prompt. It shows the success toast even if the
  // reboot is declined, and the reboot and the return to the main panel follow an accepted prompt
  // alone.
  struct Case {
    const char* name;
    bool fileMode;
    int result;
    bool reboot;  // the operator's answer to the prompt
    const char* toast;
    bool asked, rebooted;
  };
  const Case cases[] = {
      {"taken by its path", true, 1, false, "Import Config Success!", false, false},
      {"refused by its path", true, 0, false, "Import Config Failed!", false, false},
      {"refused in the record", false, -11404, false, "Import Config Failed!", false, false},
      {"a reboot declined", false, -100, false, "Import Config Success!", true, false},
      {"a reboot accepted", true, -100, true, "Import Config Success!", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_capabilities[P::kCapFileTransfer] = c.fileMode ? 1 : 0;
    bool asked = false;
    // The title is compared, so a different prompt would not count as the question about the
    // reboot. The lambda refers to this round's variables and is replaced in each case.
    m_router->setConfirm([&](const QString& title, const QString&) {
      asked = title == QLatin1String("Reboot Device");
      return c.reboot;
    });
    // The import has to be under way before its result is reported by saved() below, with the type
    // that fits the chosen way.
    click("toolButtonImportConfig");
    const qsizetype backBefore = back.size();
    const size_t rebootsBefore = callCount("RebootDevice(");
    clearToast();
    saved(c.fileMode ? P::kTypeFileImport : P::kTypeTransfer, c.result);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(asked, c.asked);
    // The count covers this case alone, as reboots of earlier cases stay in the engine's call
    // list.
    EXPECT_EQ(callCount("RebootDevice(") - rebootsBefore, c.rebooted ? 1u : 0u);
    EXPECT_EQ(back.size() - backBefore, c.rebooted ? 1 : 0);
  }
}

// An export answer in the record: the stated length, the device's name.
QByteArray exportAnswer(int stated, const QByteArray& name, char fill = 'c') {
  QByteArray r(ConfigTransferRequests::kSize, fill);
  RecordBytes::writeInt(r.data(), int(r.size()), 0, 4, stated);
  // The name is padded with zeros, or cut, to exactly kNameSize, so the replacement does not move
  // the data behind it.
  r.replace(ConfigTransferRequests::kNameAt, ConfigTransferRequests::kNameSize,
            name.leftJustified(ConfigTransferRequests::kNameSize, '\0', true));
  return r;
}

TEST_F(OtherToolsPage, AnExportInTheRecordWritesWhatTheDeviceSentUnderASafeNewName) {
  m_capabilities[P::kCapFileTransfer] = 0;
  // The exports go to a subfolder, so that a name with "../" would leave a file in the parent,
  // where the last check looks for it.
  const QString folder = m_dir.filePath("exports");
  ASSERT_TRUE(QDir().mkpath(folder));
  choose(folder);
  struct Case {
    const char* name;
    QByteArray answer;
    int result;
    QString toast;
    const char* file;  // the new file in the folder; empty: none
    int length;
  };
  const QString failed = "Export Config Failed!";
  // The cases share a folder and a minute, so the second "NVR" gets _2. Slashes become
  // underscores, an empty name drops out with its separator, and a stated 70000 is cut to
  // kDataSize. A length of 0 or below writes no file.
  const Case cases[] = {
      {"a device name", exportAnswer(5, "NVR"), 1, "Export Config Success!", "Cfg_NVR_202603040506.cfg", 5},
      {"the same minute again", exportAnswer(6, "NVR"), 1, "Export Config Success!",
       "Cfg_NVR_202603040506_2.cfg", 6},
      {"a name that climbs out", exportAnswer(3, "../../up"), 1, "Export Config Success!",
       "Cfg_.._.._up_202603040506.cfg", 3},
      {"no name", exportAnswer(2, ""), 1, "Export Config Success!", "Cfg_202603040506.cfg", 2},
      {"a length past the record", exportAnswer(70000, "big"), 1, "Export Config Success!",
       "Cfg_big_202603040506.cfg", ConfigTransferRequests::kDataSize},
      {"no bytes", exportAnswer(0, "none"), 1, failed, "", 0},
      {"a negative length", exportAnswer(-5, "neg"), 1, failed, "", 0},
      {"the device failed", QByteArray(), 0, failed + " " + CGlobalLogic::errorString(0), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The files of earlier cases stay in the folder, so the new one is found as the difference
    // between the lists before and after.
    const QStringList before = QDir(folder).entryList(QDir::Files);
    click("toolButtonExportConfig");
    // The read request carries a whole transfer record, also when only an answer is wanted.
    ASSERT_EQ(lastTransfer(maintenancetest::readRequests(), P::kTypeTransfer).size(),
              ConfigTransferRequests::kSize);
    clearToast();
    answer(P::kTypeTransfer, c.answer, c.result);
    EXPECT_EQ(toast(), c.toast);
    QStringList added = QDir(folder).entryList(QDir::Files);
    for (const QString& name : before) added.removeAll(name);
    // An empty name in the case means that the folder must not have gained a file, not even an
    // empty one.
    if (!*c.file) {
      EXPECT_TRUE(added.isEmpty()) << added.join(",").toStdString();
      continue;
    }
    ASSERT_EQ(added, QStringList{c.file});
    QFile written(QDir(folder).filePath(c.file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file must hold the data part up to the allowed length, without the length and name
    // fields.
    EXPECT_EQ(written.readAll(), c.answer.mid(ConfigTransferRequests::kDataAt, c.length));
  }
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList()) << "nothing outside the folder";
}

TEST_F(OtherToolsPage, AnExportByPathIsASuccessOnlyWhenTheFileHoldsBytes) {
  m_capabilities[P::kCapFileTransfer] = 1;
  choose(m_dir.path());
  // Null and empty differ in the written field: "" makes a file of 0 bytes, while QByteArray()
  // makes none. Both must end in the failure toast although the result is 1.
  struct Case {
    const char* name;
    const char* version;
    const char* file;
    QByteArray written;  // what the engine left in the file; null: no file
    int result;
    const char* toast;
  };
  // The version goes into the name with its slash replaced, "V4.0/2" as "V4.0_2". The three cases
  // without a version would share a name, so they get none, _2 and _3 in this order.
  const Case cases[] = {
      {"with a version", "V4.0/2", "Cfg_V4.0_2_202603040506.cfg", "bytes", 1, "Export Config Success!"},
      {"without a version", "", "Cfg_202603040506.cfg", "bytes", 1, "Export Config Success!"},
      {"an empty file", "", "Cfg_202603040506_2.cfg", "", 1, "Export Config Failed!"},
      {"no file", "", "Cfg_202603040506_3.cfg", QByteArray(), 1, "Export Config Failed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      // The block starts as zeros and at most one character less than the field is copied, so the
      // text is always terminated. It is stored before the click, as the export takes the version
      // into the name.
      OemDeviceStatusInfo status{};
      std::strncpy(status.Version, c.version, sizeof status.Version - 1);
      facadetest::fakeEngine().oemBlocks[kDevice] = status;
    }
    click("toolButtonExportConfig");
    const QByteArray request = lastTransfer(maintenancetest::readRequests(), P::kTypeFileExport);
    const QString path = QDir(m_dir.path()).filePath(c.file);
    EXPECT_EQ(pathIn(request), path);
    // The file appears between the request and the answer, as it would if the engine had written
    // it. The answer itself carries no bytes.
    if (!c.written.isNull()) file(c.file, c.written);
    clearToast();
    answer(P::kTypeFileExport, QByteArray(), c.result);
    EXPECT_EQ(toast(), c.toast);
    // The failed export's name stays taken for the next case.
    if (c.written.isNull()) file(c.file, "");
  }
}

TEST_F(OtherToolsPage, ACancelledChoiceSendsNothing) {
  choose(QString());
  // Both ways of transfer are tried, since they take different paths after the choice.
  for (int mode : {0, 1}) {
    m_capabilities[P::kCapFileTransfer] = char(mode);
    click("toolButtonImportConfig");
    click("toolButtonExportConfig");
  }
  EXPECT_TRUE(maintenancetest::sentRecords().empty());
  EXPECT_TRUE(maintenancetest::readRequests().empty());
  // Cancelling is no error, so no toast may appear either.
  EXPECT_EQ(toast(), QString());
}

}  // namespace
