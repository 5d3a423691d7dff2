// The IP camera's configuration and log transfers on the fake engine: the
// channel list holds the bound device's online channels, the files are
// named after the device (made safe) and the chosen channel, each transfer
// goes to that channel with its path in the record, a file to import must
// be readable and not empty, an export answered 0 or leaving no bytes is a
// failure, and an import answered "after a reboot" asks to reboot.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <cstring>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "ConfigFixture.h"
#include "SentRecords.h"
#include "binding/RecordBytes.h"
#include "core/logs/LogExportClock.h"
#include "maintenance/CIPCImportAndExport.h"
#include "maintenance/ConfigTransferRequests.h"

namespace {

using P = CIPCImportAndExport;
using T = ConfigTransferRequests;
// The engine calls that the tests match as text hold this number, as in "GetDeviceConfig(7,8,", so
// a change here must be made in those strings too.
constexpr int kDevice = 7;

class IpcTransferPage : public configtest::ConfigTest {
 protected:
  // The wrapper keeps the records the page hands to the engine, which sentRecords() and
  // readRequests() give back to the tests.
  EngineApi engineApi() const override {
    return maintenancetest::withSentRecords(facadetest::fakeEngineApi());
  }
  void SetUp() override {
    ConfigTest::SetUp();
    // A fixed time makes the stamp in the file names a constant: 4 March 2026, 05:06:07 becomes
    // 20260304050607.
    LogExportClock::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
    m_page = std::make_unique<P>();
    m_page->resize(795, 516);
    // The lambda reads m_chosen when a browse button is clicked, so a test changes the answer by
    // assigning m_chosen and need not install another chooser.
    m_page->setFileChooser([this](QWidget*, const QString&, const QString&) { return m_chosen; });
  }
  void TearDown() override {
    // The page goes before the base fixture, in the reverse order of SetUp. The clock is static,
    // so it is reset here or the fixed time would reach later tests.
    m_page.reset();
    LogExportClock::setClock({});
    ConfigTest::TearDown();
  }
  // A device of analog and digital channels, online, of whose digital
  // channels the ones in connected have their source, bound at channel and
  // shown.
  void open(int analog, int digital, int channel, const char* name = "Gate", QList<int> connected = {}) {
    addDevice(kDevice, analog, digital);
    {
      // The braces end the lock before announce() runs; the name has to be in place by then.
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      std::strncpy(facadetest::fakeEngine().devices[kDevice].Name, name, 63);
    }
    announce(kDevice);
    // A header of kSourceStateOffset bytes is followed by one entry for each digital channel. The
    // entries start as zeros, so a state text shorter than its entry is followed by zeros.
    QByteArray status(CModelManager::kSourceStateOffset + digital * CModelManager::kSourceEntryBytes, '\0');
    for (int d = 0; d < digital; ++d) {
      const QByteArray state = connected.contains(d) ? "Connected" : "NoConfig";
      status.replace(CModelManager::kSourceStateOffset + d * CModelManager::kSourceEntryBytes,
                     int(state.size()), state);
    }
    if (digital > 0) CModelManager::Instance()->onUpdateDecoderStatus(kDevice, status, 1);
    bind(kDevice, channel);
    // show() does nothing on a visible widget, so the hide comes first: a second open() in the
    // same test then gives the page a new show event after the binding has changed.
    m_page->hide();
    m_page->show();
  }
  QPushButton* button(const char* name) const { return configtest::formWidget<QPushButton>(*m_page, name); }
  QLineEdit* field(const char* name) const { return m_page->findChild<QLineEdit*>(name); }
  QComboBox* channels() const { return m_page->findChild<QComboBox*>("comboBox"); }
  QString file(const char* name, const QByteArray& bytes) const {
    return maintenancetest::writeFile(m_dir.path(), name, bytes);
  }
  static QString pathIn(const QByteArray& record) { return maintenancetest::transferPath(record); }
  // The engine's answer to an export of type on channel.
  void exportAnswer(int type, int channel, int result) {
    // The signal is emitted with an empty record because an export leaves its bytes in the file;
    // the result and the file are what the page has to judge by.
    emit m_logic->deviceConfigUpdated(kDevice, channel, type, QByteArray(), 0, result);
  }

  std::unique_ptr<P> m_page;
  QString m_chosen;
};

// With one analog and two digital channels, index 0 is analog and indexes 1 and 2 are digital.
// Only digital channel 1 is connected, so index 1 is left out and the list reads "1", "3". Binding
// the offline index 1 falls back to index 0.
TEST_F(IpcTransferPage, TheChannelListHoldsTheOnlineChannelsAndNamesTheLogFile) {
  struct Case {
    const char* name;
    // The bound index counts from 0, with -1 for the device itself, while the listed texts count
    // from 1.
    int analog, digital, bound;
    QStringList listed;
    int chosen;
    const char* logName;
  };
  const Case cases[] = {
      {"the bound channel listed", 1, 2, 2, {"1", "3"}, 2, "Gate_ch03_Log_20260304050607.zip"},
      {"an offline channel bound", 1, 2, 1, {"1", "3"}, 0, "Gate_ch01_Log_20260304050607.zip"},
      {"the device bound", 1, 0, -1, {"1"}, 0, "Gate_ch01_Log_20260304050607.zip"},
      {"index 8",
       9,
       0,
       8,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
       8,
       "Gate_ch09_Log_20260304050607.zip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.analog, c.digital, c.bound, "Gate", {1});
    QStringList listed;
    for (int i = 0; i < channels()->count(); ++i) {
      listed << channels()->itemText(i);
      // An item shows the channel's number and carries its index, one less, so "3" has the data 2.
      // The transfers use the index.
      EXPECT_EQ(channels()->itemData(i).toInt(), listed.back().toInt() - 1);
    }
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(channels()->currentData().toInt(), c.chosen);
    // The name holds the index plus one in at least two digits: 2 gives ch03 and 8 gives ch09.
    EXPECT_EQ(field("lineEditFileName")->text(), c.logName);
    EXPECT_TRUE(button("btnExport")->isEnabled());
  }
  widgettest::saveScreenshot(*m_page, "_ipc");
  // Index 99 is written in full.
  open(100, 0, 99);
  EXPECT_EQ(field("lineEditFileName")->text(), "Gate_ch100_Log_20260304050607.zip");
}

TEST_F(IpcTransferPage, WithoutAnOnlineChannelNoTransferStarts) {
  // No digital channel is named as connected, so both report "NoConfig" and the list stays empty.
  open(0, 2, -1);
  EXPECT_EQ(channels()->count(), 0);
  for (const char* name : {"btnExportIpcLog", "btnImport", "btnExport"})
    EXPECT_FALSE(button(name)->isEnabled()) << name;
  EXPECT_TRUE(button("btnOK")->isEnabled());
}

TEST_F(IpcTransferPage, AnExportGoesToTheChosenChannelAndSucceedsOnlyWithAFileOfBytes) {
  // The device name tries to leave the folder. Its slash becomes an underscore, so "../Gate" is
  // written as ".._Gate".
  open(9, 0, 8, "../Gate");
  const QString folder = m_dir.filePath("out");
  ASSERT_TRUE(QDir().mkpath(folder));
  clearToast();
  // No folder has been chosen yet, so the click must end in the toast without a request to the
  // engine.
  button("btnExport")->click();
  EXPECT_EQ(toast(), "Please select the export path first");
  EXPECT_TRUE(maintenancetest::readRequests().empty());
  m_chosen = folder;
  button("btnBrowsePath")->click();
  EXPECT_EQ(field("lineEditExport")->text(), folder);
  struct Case {
    const char* name;
    int type;
    const char* button;
    const char* file;
    bool written;
    int result;
    const char* toast;
  };
  // The order of the cases matters. The files of earlier cases stay in the folder and the clock
  // stands still, so the second and third export of a kind must get the suffixes _2 and _3.
  const Case cases[] = {
      {"a configuration", P::kTypeExportConfig, "btnExport", ".._Gate_ch09_20260304050607.cfg", true, 1,
       "Export Config Success!"},
      {"answered 0", P::kTypeExportConfig, "btnExport", ".._Gate_ch09_20260304050607_2.cfg", true, 0,
       "Export Config Failed!"},
      {"no file left", P::kTypeExportConfig, "btnExport", ".._Gate_ch09_20260304050607_3.cfg", false, 1,
       "Export Config Failed!"},
      {"a log", P::kTypeExportLog, "btnExportIpcLog", ".._Gate_ch09_Log_20260304050607.zip", true, 1,
       "Export IPC Log Success!"},
      {"a log answered 0", P::kTypeExportLog, "btnExportIpcLog", ".._Gate_ch09_Log_20260304050607_2.zip",
       true, 0, "Export IPC Log Failed!"},
      {"a log refused", P::kTypeExportLog, "btnExportIpcLog", ".._Gate_ch09_Log_20260304050607_3.zip", false,
       -11404, "Export IPC Log Failed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases of the same type have already added to this count, so it is compared with its
    // value before the click. The 8 is the index of the channel shown as 9.
    const size_t before = callCount("GetDeviceConfig(7,8," + std::to_string(c.type) + ",p,65604,-1)");
    button(c.button)->click();
    EXPECT_EQ(callCount("GetDeviceConfig(7,8," + std::to_string(c.type) + ",p,65604,-1)"), before + 1);
    const auto reads = maintenancetest::readRequests();
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.back().type, c.type);
    const QString path = QDir(folder).filePath(c.file);
    EXPECT_EQ(pathIn(reads.back().bytes), path);
    // The engine writes the file; the next export of the same second names another.
    QFile written(path);
    // Opening for writing creates the file even if nothing is written. The "no file left" case
    // therefore has a file of 0 bytes, which must count as a failure and still keeps its name
    // taken.
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    if (c.written) written.write("camera bytes");
    // The file is closed before the answer arrives, so its bytes are on disk when the page looks
    // at it.
    written.close();
    clearToast();
    exportAnswer(c.type, 8, c.result);
    EXPECT_EQ(toast(), c.toast);
  }
  // An unchanged "../Gate" would have put the files here, in the parent of "out". The folder
  // itself is not listed, as the filter takes files only.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList()) << "nothing outside the folder";
}

TEST_F(IpcTransferPage, AnImportSendsAReadableFileByItsPathAndItsResultMayAskForAReboot) {
  open(2, 0, 1);
  const QString config = file("camera.cfg", "camera config");
  // Without the write permission, an import that opened the file for more than reading would fail.
  QFile::setPermissions(config, QFileDevice::ReadOwner);
  const QString empty = file("empty.cfg", "");
  clearToast();
  button("btnImport")->click();
  EXPECT_EQ(toast(), "Please select the import file first");
  struct Refused {
    QString path;
    const char* toast;
  };
  // A missing file, an empty one and a folder get the same toast, and the check after the loop
  // shows that none of them reached the engine.
  for (const Refused& r : {Refused{m_dir.filePath("missing.cfg"), "Open File Failed"},
                           Refused{empty, "Open File Failed"}, Refused{m_dir.path(), "Open File Failed"}}) {
    m_chosen = r.path;
    button("btnBrowseFile")->click();
    clearToast();
    button("btnImport")->click();
    EXPECT_EQ(toast(), r.toast) << r.path.toStdString();
  }
  EXPECT_TRUE(maintenancetest::sentRecords().empty());

  m_chosen = config;
  button("btnBrowseFile")->click();
  QSignalSpy back(m_page.get(), &CConfigPageBase::returnToMainPanel);
  // The reboot field is the operator's answer to the prompt, and asked says whether the prompt
  // must appear at all. The result -100 counts as a success whichever answer is given.
  struct Case {
    const char* name;
    int result;
    bool reboot;
    const char* toast;
    bool asked;
  };
  const Case cases[] = {
      {"taken", 1, false, "Import IPC Config Success!", false},
      {"answered 0", 0, false, "Import IPC Config Failed!", false},
      {"refused", -11404, false, "Import IPC Config Failed!", false},
      {"a reboot declined", -100, false, "Import IPC Config Success!", true},
      {"a reboot accepted", -100, true, "Import IPC Config Success!", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool asked = false;
    // The lambda refers to this round's asked and c, so it is installed again for each case.
    m_router->setConfirm([&](const QString&, const QString&) {
      asked = true;
      return c.reboot;
    });
    button("btnImport")->click();
    const auto sent = maintenancetest::sentRecords();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().type, P::kType);
    // The record states the file's length: "camera config" has 13 characters.
    EXPECT_EQ(RecordBytes::readInt(sent.back().bytes.constData(), T::kSize, 0, 4, false), 13);
    EXPECT_EQ(pathIn(sent.back().bytes), config);
    // The count equals all records sent so far, so each import went to channel index 1, the bound
    // one.
    EXPECT_EQ(callCount("SetDeviceConfig(7,1,368,65604)"), sent.size());
    const size_t reboots = callCount("RebootDevice(");
    const qsizetype backBefore = back.size();
    clearToast();
    // The engine reports an import on channel 0.
    emit m_logic->deviceConfigSaved(kDevice, 0, P::kType, c.result);
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(callCount("RebootDevice(") - reboots, c.reboot ? 1u : 0u);
    EXPECT_EQ(back.size() - backBefore, c.reboot ? 1 : 0);
  }
  // The write permission is given back so that the temporary folder can be removed; Windows does
  // not delete a read-only file.
  QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// An import's result shows the save's own line first, as every
// configuration save does (none for a -100, which asks for a restart),
// then the camera's notice.
TEST(IpcImportNoticesTest, TheSavesLineComesBeforeTheCamerasNotice) {
  using P = CIPCImportAndExport;
  // The expected line is built from errorString(), so the test fixes the order of the lines and
  // not the wording of the errors.
  const auto saveLine = [](int result) {
    return QStringLiteral("Import Config Save Config ") + CGlobalLogic::errorString(result);
  };
  EXPECT_EQ(P::importNotices(1), (QStringList{saveLine(1), "Import IPC Config Success!"}));
  EXPECT_EQ(P::importNotices(0), (QStringList{saveLine(0), "Import IPC Config Failed!"}));
  EXPECT_EQ(P::importNotices(-11404), (QStringList{saveLine(-11404), "Import IPC Config Failed!"}));
  EXPECT_EQ(P::importNotices(-100), QStringList{"Import IPC Config Success!"});
}

}  // namespace
