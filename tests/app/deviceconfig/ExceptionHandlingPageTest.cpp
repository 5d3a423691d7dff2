// The abnormality page on the fake engine: the events the header offers in
// their order, each event's entry at its own place and of its own layout, a
// save that writes only the event shown, a switch that drops the edit of the
// event left, Network Abort's record channel list, written only when this
// load built it, and rows the page hides never written.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CExceptionHandling.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CExceptionHandling;
constexpr int kSize = Page::kSize;

int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}
int linkage(int event, int at) { return Page::kLinkageOf[event] + at; }

// The events offered (header bytes); noise elsewhere; every event enabled
// with its switches off; a lower limit of 20.
QByteArray abnormalRecord(QVector<int> offered, bool netAbortRecords = true) {
  QByteArray r = randomBytes(kSize, 46);
  for (int at = 0; at < 12; ++at) r[at] = 0;
  for (int event : offered) r[Page::kOfferOf[event]] = 1;
  for (int at : {Page::kSupportPhoneReport, Page::kSupportSendEmail, Page::kSupportBuzzer}) r[at] = 1;
  r[Page::kSupportNetAbortRecord] = netAbortRecords;
  r[Page::kNoScreenTip] = netAbortRecords;
  for (int event = 0; event < Page::EventCount; ++event) {
    r[Page::kEntryOf[event]] = 1;
    for (int at : {L::kShowMessage, L::kSendEmail, L::kPhoneReport, L::kBuzzer}) r[linkage(event, at)] = 0;
  }
  RecordBytes::writeInt(r.data(), kSize, Page::kLowerLimit, 4, 20);
  r[Page::kAutoReboot] = 0;
  const char flags[] = {1, 0, 0, 1};
  for (int k = 0; k < 4; ++k) r[linkage(Page::NetAbort, k)] = flags[k];
  return r;
}

// Where a and b differ, as offsets.
QVector<int> differences(const QByteArray& a, const QByteArray& b) {
  QVector<int> out;
  for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) out.append(i);
  }
  return out;
}

class ExceptionHandlingPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, -1);
  }
  template <typename T>
  T* w(const char* name) {
    return formWidget<T>(m_page, name);
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(Page::kType, record);
    ASSERT_TRUE(m_page.isEnabled());
  }
  void select(int event) {
    auto* events = w<QComboBox>("comboBoxExceptionHandlingEvent");
    events->setCurrentIndex(events->findData(event));
    ASSERT_EQ(m_page.shownEvent(), event);
  }
  QStringList events() {
    QStringList out;
    auto* box = w<QComboBox>("comboBoxExceptionHandlingEvent");
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }
  QVector<int> applied(const QByteArray& record) {
    const size_t before = saves();
    w<QToolButton>("toolButtonApply")->click();
    EXPECT_EQ(saves(), before + 1);
    const QVector<int> changed = differences(QByteArray(m_page.configBuffer(), kSize), record);
    saved(Page::kType, 1);
    return changed;
  }
  size_t saves() const { return callCount("SetDeviceConfig(7,-1,46,"); }
  Page m_page;
};

TEST_F(ExceptionHandlingPageTest, TheHeaderListsTheEventsItOffersInTheirOrder) {
  struct Case {
    QVector<int> offered;
    QStringList listed;
  } cases[] = {
      {{Page::NetAbort, Page::IpConflict}, {"IP Conflict", "Network Abort"}},
      {{0, 1, 2, 3, 4},
       {"Storage Device Not Exist", "Storage Space Lack Alarm", "Storage Failure", "IP Conflict",
        "Network Abort"}},
      {{Page::StorageFailure}, {"Storage Failure"}},
  };
  for (const Case& c : cases) {
    load(abnormalRecord(c.offered));
    EXPECT_EQ(events(), c.listed);
    EXPECT_EQ(w<QComboBox>("comboBoxExceptionHandlingEvent")->currentIndex(), 0);
  }
  // Nothing offered: no entry shows and a save sends nothing.
  load(abnormalRecord({}));
  EXPECT_EQ(m_page.shownEvent(), -1);
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isHidden());
  w<QToolButton>("toolButtonApply")->click();
  EXPECT_EQ(saves(), 0u);
}

TEST_F(ExceptionHandlingPageTest, EachEventWritesItsOwnEntryAndNothingElse) {
  const QByteArray record = abnormalRecord({0, 1, 2, 3, 4});
  m_capabilities[Page::kCapAutoReboot] = 1;
  load(record);
  widgettest::saveScreenshot(m_page);
  // The lower limit sits before the storage lack entry's linkage block.
  select(Page::StorageLack);
  EXPECT_FALSE(w<QLineEdit>("lineEditLowerLimit")->isHidden());
  EXPECT_EQ(w<QLineEdit>("lineEditLowerLimit")->text(), QStringLiteral("20"));
  w<QLineEdit>("lineEditLowerLimit")->setText(QStringLiteral("45"));
  EXPECT_EQ(applied(record), (QVector<int>{5160}));
  EXPECT_EQ(get(QByteArray(m_page.configBuffer(), kSize), 5160), 45);

  struct Case {
    int event;
    const char* box;
    int at;
  } cases[] = {
      {Page::StorageNotExist, "checkBoxBusser", linkage(Page::StorageNotExist, L::kBuzzer)},
      {Page::StorageLack, "checkBoxSendEmail", linkage(Page::StorageLack, L::kSendEmail)},
      {Page::StorageFailure, "checkBoxAutoReboot", Page::kAutoReboot},
      {Page::StorageFailure, "checkBoxPMS", linkage(Page::StorageFailure, L::kPhoneReport)},
      {Page::IpConflict, "checkBoxEnable", Page::kEntryOf[Page::IpConflict]},
      {Page::NetAbort, "checkBoxBusser", linkage(Page::NetAbort, L::kBuzzer)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    load(record);
    select(c.event);
    auto* box = w<QCheckBox>(c.box);
    ASSERT_FALSE(box->isHidden()) << c.event;
    box->click();
    EXPECT_EQ(applied(record), QVector<int>{c.at}) << c.event;
  }
}

TEST_F(ExceptionHandlingPageTest, ASwitchDropsTheEditOfTheEventLeft) {
  const QByteArray record = abnormalRecord({0, 1, 2, 3, 4});
  load(record);
  select(Page::StorageFailure);
  w<QCheckBox>("checkBoxBusser")->click();
  EXPECT_TRUE(w<QCheckBox>("checkBoxBusser")->isChecked());
  select(Page::StorageNotExist);
  select(Page::StorageFailure);
  EXPECT_FALSE(w<QCheckBox>("checkBoxBusser")->isChecked());
  // The dropped edit reaches the device neither: only the shown event's change goes.
  w<QCheckBox>("checkBoxBusser")->click();
  select(Page::StorageNotExist);
  w<QCheckBox>("checkBoxSendEmail")->click();
  EXPECT_EQ(applied(record), QVector<int>{linkage(Page::StorageNotExist, L::kSendEmail)});
}

TEST_F(ExceptionHandlingPageTest, RowsEachEventShows) {
  struct Case {
    int event;
    bool capAutoReboot;
    bool limit, autoReboot, email;
  } cases[] = {
      {Page::StorageNotExist, true, false, false, true}, {Page::StorageLack, true, true, false, true},
      {Page::StorageFailure, true, false, true, true},   {Page::StorageFailure, false, false, false, true},
      {Page::IpConflict, true, false, false, false},     {Page::NetAbort, true, false, false, false},
  };
  for (const Case& c : cases) {
    m_capabilities[Page::kCapAutoReboot] = c.capAutoReboot;
    const QByteArray record = abnormalRecord({0, 1, 2, 3, 4});
    load(record);
    select(c.event);
    EXPECT_EQ(!w<QWidget>("lineEditLowerLimit")->isHidden(), c.limit) << c.event;
    EXPECT_EQ(!w<QWidget>("checkBoxAutoReboot")->isHidden(), c.autoReboot) << c.event;
    EXPECT_EQ(!w<QWidget>("checkBoxSendEmail")->isHidden(), c.email) << c.event;
    EXPECT_EQ(!w<QWidget>("checkBoxPMS")->isHidden(), c.email) << c.event;
    EXPECT_TRUE(w<QWidget>("checkBoxWriteLog")->isHidden());
    // Screen Tip is hidden by the header's byte 11 (set in this record).
    EXPECT_TRUE(w<QWidget>("checkBoxScreenTip")->isHidden());
  }
  // A hidden auto reboot is never written, however its box was left.
  m_capabilities[Page::kCapAutoReboot] = 0;
  const QByteArray record = abnormalRecord({0, 1, 2, 3, 4});
  load(record);
  select(Page::StorageFailure);
  w<QCheckBox>("checkBoxAutoReboot")->setChecked(true);
  w<QCheckBox>("checkBoxBusser")->click();
  EXPECT_EQ(applied(record), QVector<int>{linkage(Page::StorageFailure, L::kBuzzer)});
}

TEST_F(ExceptionHandlingPageTest, NetworkAbortsRecordChannels) {
  const QByteArray record = abnormalRecord({Page::IpConflict, Page::NetAbort});
  load(record);
  select(Page::NetAbort);
  auto* channels = w<QComboBox>("comboBoxRecordChannel");
  auto* enable = w<QCheckBox>("checkBoxEnableRecord");
  ASSERT_FALSE(channels->isHidden());
  ASSERT_EQ(channels->count(), 4);
  widgettest::saveScreenshot(m_page, QStringLiteral("_netabort"));
  EXPECT_EQ(channels->itemText(0), QStringLiteral("Channel1 Enable"));
  EXPECT_EQ(channels->itemText(1), QStringLiteral("Channel2"));
  EXPECT_EQ(channels->itemText(3), QStringLiteral("Channel4 Enable"));
  channels->setCurrentIndex(3);
  EXPECT_TRUE(enable->isChecked());
  enable->click();
  EXPECT_EQ(channels->itemText(3), QStringLiteral("Channel4"));
  EXPECT_EQ(applied(record), QVector<int>{linkage(Page::NetAbort, 3)});

  // Left for another event, the list's change is dropped and nothing of it is written.
  load(record);
  select(Page::NetAbort);
  channels->setCurrentIndex(1);
  enable->click();
  select(Page::IpConflict);
  w<QCheckBox>("checkBoxBusser")->click();
  EXPECT_EQ(applied(record), QVector<int>{linkage(Page::IpConflict, L::kBuzzer)});
  select(Page::NetAbort);
  EXPECT_EQ(channels->itemText(1), QStringLiteral("Channel2"));

  // Without both header bytes there is no list, and the stored flags stay.
  const QByteArray plain = abnormalRecord({Page::NetAbort}, false);
  load(plain);
  EXPECT_TRUE(channels->isHidden());
  w<QCheckBox>("checkBoxBusser")->click();
  EXPECT_EQ(applied(plain), QVector<int>{linkage(Page::NetAbort, L::kBuzzer)});
}

}  // namespace
}  // namespace configtest
