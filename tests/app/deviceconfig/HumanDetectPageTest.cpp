// The recorder human detection page on the fake engine: the bound channel's
// entry of the 64 (the device itself: entry 0) is the only one a save
// changes, a channel past them has none and sends nothing, the rows follow
// the device's capability bytes (the camera's message row is its alarm
// lights) and a row hidden is never written, and stored values the form
// cannot show are carried.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "ConfigFixture.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CDVRHumanDetect.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

namespace L = AlarmLinkage;
using Page = CDVRHumanDetect;
constexpr int kSize = Page::kSize;

int entryAt(int entry) { return Page::kEntries + Page::kEntryBytes * entry; }
int blockAt(int entry) { return entryAt(entry) + Page::kLinkage; }
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), kSize, at, width, value);
}
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), kSize, at, width, true);
}

// Every row offered, `channels` channels and two outputs; noise elsewhere;
// each entry enabled, its switches off, valid delays.
QByteArray humanRecord(int channels) {
  QByteArray r = randomBytes(kSize, 302);
  for (int at = 0; at < 6; ++at) put(r, at, 1, 1);
  put(r, 8, 4, channels);
  put(r, 12, 4, 0);
  put(r, 16, 4, 2);
  for (int k = 0; k < Page::kEntryCount; ++k) {
    put(r, entryAt(k) + Page::kEnable, 1, 1);
    put(r, entryAt(k) + Page::kWanderingTime, 4, 20);
    put(r, entryAt(k) + Page::kSensitivity, 4, 3);
    put(r, blockAt(k) + L::kRecordDelay, 4, 100 + k);
    put(r, blockAt(k) + L::kAlarmOutDelay, 4, 60);
    for (int at : {L::kShowMessage, L::kSendEmail, L::kPhoneReport, L::kBuzzer, L::kFtpUpload, L::kWriteLog,
                   L::kAlarmSound, L::kAlarmLights})
      put(r, blockAt(k) + at, 1, 0);
  }
  return r;
}

bool onlyEntryDiffers(const QByteArray& a, const QByteArray& b, int entry) {
  for (int i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && (i < entryAt(entry) || i >= entryAt(entry) + Page::kEntryBytes)) return false;
  }
  return a.size() == b.size();
}

class HumanDetectPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    m_page.resize(1000, 800);
  }
  void device(int channels, int channel, int type = 1) {
    addDevice(7, channels, 0, 0, type);
    bind(7, channel);
    m_channel = channel;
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
  void apply() { w<QPushButton>("btnApply")->click(); }
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  size_t saves() const { return callCount("SetDeviceConfig(7," + std::to_string(m_channel) + ",302,"); }
  int m_channel = 0;
  Page m_page;
};

TEST_F(HumanDetectPageTest, TheBoundChannelsEntryIsTheOnlyOneSaved) {
  struct Case {
    int channels, channel, entry;  // entry -1: none, nothing sent
  } cases[] = {{4, 2, 2}, {4, -1, 0}, {4, 0, 0}, {66, 63, 63}, {66, 64, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    device(c.channels, c.channel);
    const QByteArray record = humanRecord(c.channels);
    load(record);
    if (c.channel == 2) widgettest::saveScreenshot(m_page);
    const size_t before = saves();
    if (c.entry < 0) {
      EXPECT_FALSE(w<QLineEdit>("lineEditRecordDelay")->isEnabled());
      apply();
      EXPECT_EQ(saves(), before);
      continue;
    }
    EXPECT_EQ(w<QLineEdit>("lineEditRecordDelay")->text(), QString::number(100 + c.entry));
    w<QLineEdit>("lineEditRecordDelay")->setText(QStringLiteral("40"));
    w<QCheckBox>("checkBoxAlarmLights")->click();
    w<QSpinBox>("spinBoxWanderingTime")->setValue(50);
    apply();
    ASSERT_EQ(saves(), before + 1);
    const QByteArray sent = buffer();
    EXPECT_EQ(get(sent, blockAt(c.entry) + L::kRecordDelay), 40);
    EXPECT_EQ(get(sent, entryAt(c.entry) + 2366, 1), 1);
    EXPECT_EQ(get(sent, entryAt(c.entry) + Page::kWanderingTime), 50);
    EXPECT_TRUE(onlyEntryDiffers(sent, record, c.entry));
    saved(Page::kType, 1);
  }
}

TEST_F(HumanDetectPageTest, RowsFollowTheCapabilityBytesAndAHiddenRowIsNeverWritten) {
  struct Case {
    const char* what;
    int type;
    int capability;
    const char* row;
    bool shown;
    int at;  // entry offset of its byte
  } cases[] = {
      {"sensitivity offered", 1, Page::kCapSensitivity, "comboBoxSensitivity", true, Page::kSensitivity},
      {"sensitivity not offered", 1, -1, "comboBoxSensitivity", false, Page::kSensitivity},
      {"alarm sound offered", 1, L::kCapAlarmSound, "comboBoxAlarmSound", true, 12 + L::kAlarmSound},
      {"alarm sound not offered", 1, -1, "comboBoxAlarmSound", false, 12 + L::kAlarmSound},
      {"no buzzer", 1, L::kCapNoBuzzer, "comboBoxBuzzer", false, 12 + L::kBuzzer},
      {"a buzzer", 1, -1, "comboBoxBuzzer", true, 12 + L::kBuzzer},
      {"a recorder's message", 1, -1, "comboBoxShowMessage", true, 12 + L::kShowMessage},
      {"a camera's alarm lights", 2, L::kCapAlarmLights, "comboBoxShowMessage", true, 12 + L::kShowMessage},
      {"a camera without them", 2, -1, "comboBoxShowMessage", false, 12 + L::kShowMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::fill(std::begin(m_capabilities), std::end(m_capabilities), 0);
    if (c.capability >= 0) m_capabilities[c.capability] = 1;
    device(4, 1, c.type);
    QByteArray record = humanRecord(4);
    load(record);
    auto* box = w<QComboBox>(c.row);
    ASSERT_TRUE(box);
    EXPECT_EQ(!box->isHidden(), c.shown);
    const char* label = qstrcmp(c.row, "comboBoxSensitivity") == 0  ? "labelSensitive"
                        : qstrcmp(c.row, "comboBoxAlarmSound") == 0 ? "labelAlarmSound"
                        : qstrcmp(c.row, "comboBoxBuzzer") == 0     ? "labelBuzzer"
                                                                    : "labelShowMessage";
    EXPECT_EQ(!w<QLabel>(label)->isHidden(), c.shown) << label;
    box->setCurrentIndex(box->currentIndex() == 1 ? 2 : 1);
    w<QLineEdit>("lineEditRecordDelay")->setText(QStringLiteral("41"));
    const size_t before = saves();
    apply();
    ASSERT_EQ(saves(), before + 1);
    const QByteArray sent = buffer();
    const int width = qstrcmp(c.row, "comboBoxSensitivity") == 0 ? 4 : 1;
    const int64_t stored = get(record, entryAt(1) + c.at, width);
    if (c.shown) {
      EXPECT_NE(get(sent, entryAt(1) + c.at, width), stored);
    } else {
      EXPECT_EQ(get(sent, entryAt(1) + c.at, width), stored);
    }
    if (c.type == 2 && c.shown) {
      EXPECT_EQ(w<QLabel>("labelShowMessage")->text(), QStringLiteral("Alarm Lights"));
    }
    saved(Page::kType, 1);
  }
}

TEST_F(HumanDetectPageTest, StoredValuesTheFormCannotShowAreCarriedAndDelaysChecked) {
  device(4, 1);
  m_capabilities[Page::kCapSensitivity] = 1;
  QByteArray record = humanRecord(4);
  put(record, entryAt(1) + Page::kSensitivity, 4, 9);
  put(record, entryAt(1) + Page::kWanderingTime, 4, 99);
  put(record, blockAt(1) + L::kAlarmOutDelay, 4, 2500);
  load(record);
  EXPECT_EQ(w<QSpinBox>("spinBoxWanderingTime")->value(), 50);
  w<QComboBox>("comboBoxSendEmail")->setCurrentIndex(1);
  apply();
  ASSERT_EQ(saves(), 1u);
  EXPECT_EQ(get(buffer(), entryAt(1) + Page::kSensitivity), 9);
  EXPECT_EQ(get(buffer(), entryAt(1) + Page::kWanderingTime), 99);
  EXPECT_EQ(get(buffer(), blockAt(1) + L::kAlarmOutDelay), 2500);
  saved(Page::kType, 1);
  // A stored record delay past 300 refuses the save with its message.
  put(record, blockAt(1) + L::kRecordDelay, 4, 301);
  load(record);
  clearToast();
  w<QComboBox>("comboBoxSendEmail")->setCurrentIndex(1);
  apply();
  EXPECT_EQ(toast(), QStringLiteral("The time of record delay must be less than the 300!"));
  EXPECT_EQ(saves(), 1u);
}

}  // namespace
}  // namespace configtest
