// The other tools page's automatic maintenance on the fake engine: the hour
// follows the reboot day, the deletion age shows as "DeleteNever" or its
// days held to 1..255, the automatic-upgrade switch only where bytes 0 and
// 16 offer it (byte 84 going back unchanged otherwise), and a save sends
// the whole record with the untouched upgrade part as read. The upgrade
// group offers its rows as the device's upgrade information and login say,
// and a local upgrade starts only for a named, readable, non-empty file.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <cstring>

#include "ConfigFixture.h"
#include "SentRecords.h"
#include "binding/RecordBytes.h"
#include "maintenance/COtherToolFunctionConfig.h"

namespace {

using P = COtherToolFunctionConfig;
constexpr int kDevice = 7;

QByteArray maintenance(int day, int hour, int days, char offerA, char offerB, char upgrade) {
  QByteArray r = configtest::randomBytes(P::kSize, 68);
  const auto put = [&](int at, int v) { RecordBytes::writeInt(r.data(), P::kSize, at, 4, v); };
  put(P::kRebootDay, day);
  put(P::kRebootHour, hour);
  put(P::kDeleteDays, days);
  r[0] = offerA;
  r[16] = offerB;
  r[P::kAutoUpgrade] = upgrade;
  return r;
}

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
  void TearDown() override {
    m_page.reset();
    ConfigTest::TearDown();
  }
  void load(const QByteArray& record) {
    m_page->hide();
    m_page->show();
    answer(P::kType, record);
  }
  template <typename T>
  T* w(const char* name) const {
    return m_page->findChild<T*>(name);
  }
  QByteArray save() {
    const size_t before = maintenancetest::sentRecords().size();
    m_page->onSaveConfig();
    const auto sent = maintenancetest::sentRecords();
    if (sent.size() != before + 1) return QByteArray();
    saved(P::kType, 1);
    return sent.back().bytes;
  }
  static int word(const QByteArray& r, int at) {
    return int(RecordBytes::readInt(r.constData(), int(r.size()), at, 4, true));
  }

  std::unique_ptr<P> m_page;
};

TEST_F(OtherToolsPage, TheFormFollowsTheRecordAndTheSaveKeepsWhatItDoesNotShow) {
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
    EXPECT_EQ(w<QLineEdit>("lineEditDaysAgo")->isVisible(), c.deleteIndex == 1);
    EXPECT_EQ(w<QCheckBox>("checkBoxAutoUpgrade")->isVisible(), c.upgradeShown);
    const QByteArray sent = save();
    ASSERT_EQ(sent.size(), P::kSize);
    EXPECT_EQ(word(sent, P::kDeleteDays), c.savedDays);
    EXPECT_EQ(sent[P::kAutoUpgrade], c.savedUpgrade);
    EXPECT_EQ(sent.mid(96).toHex(), c.record.mid(96).toHex()) << "the upgrade part as read";
    EXPECT_EQ(word(sent, P::kRebootHour), word(c.record, P::kRebootHour)) << "a hidden hour keeps its index";
  }
  widgettest::saveScreenshot(*m_page, "_maintenance");
}

TEST_F(OtherToolsPage, TheDaysHoldToOneTo255AsTheyAreTypedAndNeverSavesZero) {
  load(maintenance(1, 3, 30, 1, 1, 0));
  auto* days = w<QLineEdit>("lineEditDaysAgo");
  const std::pair<const char*, const char*> typed[] = {{"", "1"}, {"0", "1"}, {"999", "255"}, {"42", "42"}};
  for (const auto& [text, shown] : typed) {
    days->setText(text);
    EXPECT_EQ(days->text(), shown) << text;
  }
  w<QCheckBox>("checkBoxAutoUpgrade")->setChecked(true);
  QByteArray sent = save();
  EXPECT_EQ(word(sent, P::kDeleteDays), 42);
  EXPECT_EQ(sent[P::kAutoUpgrade], 1);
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
  r.replace(96, 2988, QByteArray(2988, '\0'));
  const auto put = [&](int at, int v) { RecordBytes::writeInt(r.data(), P::kSize, at, 4, v); };
  r.replace(P::kBoard, int(std::strlen(u.board)), u.board);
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
  constexpr const char* kBoard = "XX_HI3518E_72R06M_T41";
  struct Case {
    const char* name;
    Upgrade upgrade;
    int loginType;
    bool group, local, online, button;
    const char* version;
  };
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
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      facadetest::fakeEngine().devices[kDevice].LoginType = c.loginType;
    }
    load(withUpgrade(c.upgrade));
    EXPECT_EQ(w<QWidget>("groupBoxUpgrade")->isVisible(), c.group);
    EXPECT_EQ(w<QLineEdit>("lineEditFilePath")->isVisible(), c.local);
    EXPECT_EQ(w<QLabel>("labelOnlineUpgradeVersion")->isVisible(), c.online);
    if (c.online) { EXPECT_EQ(w<QLabel>("labelOnlineUpgradeVersion")->text(), c.version); }
    bool button = false;
    for (QToolButton* b : m_page->findChildren<QToolButton*>())
      if (b->property("formName") == QStringLiteral("toolButtonOnlineUpgrade")) button = b->isVisible();
    EXPECT_EQ(button, c.button);
  }
}

TEST_F(OtherToolsPage, ALocalUpgradeStartsOnlyForANamedReadableFile) {
  load(withUpgrade({"board", 2020, 1, 2, 0, 0, 0, "", ""}));
  QSignalSpy starts(m_page.get(), &P::startUpgrade);
  const QString firmware = m_dir.filePath("firmware.bin");
  QFile file(firmware);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("firmware bytes");
  file.close();
  const QString emptyFile = m_dir.filePath("empty.bin");
  QFile(emptyFile).open(QIODevice::WriteOnly);
  struct Case {
    const char* name;
    QString path;
    QString toast;  // empty: started
  };
  const QString unreadable = "The upgrade file can not be read: ";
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
    EXPECT_EQ(starts.size(), before + (c.toast.isEmpty() ? 1 : 0));
  }
  ASSERT_EQ(starts.size(), 1);
  EXPECT_EQ(starts[0][1].toInt(), firmware.size());
  EXPECT_EQ(starts[0][2].toInt(), 0);
}

}  // namespace
