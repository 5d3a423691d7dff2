// The other tools page's automatic maintenance on the fake engine: the hour
// follows the reboot day, the deletion age shows as "DeleteNever" or its
// days held to 1..255, the automatic-upgrade switch only where bytes 0 and
// 16 offer it (byte 84 going back unchanged otherwise), and a save sends
// the whole record with the untouched upgrade part as read.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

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

}  // namespace
