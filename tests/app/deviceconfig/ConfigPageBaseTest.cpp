// The page base on the fake engine: the show cycle's requests and
// connections, answers that reach only their asker, the bound load and save,
// and the toast lines of failed reads and save results.
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigResultTexts.h"

namespace configtest {
namespace {

constexpr int kVideoLoss = 49;
constexpr int kVideoLossBytes = 2584;

class TestPage : public CConfigPageBase {
 public:
  TestPage(int type, int size) {
    initConfigBuffer(type, &m_record, size);
    auto* layout = new QVBoxLayout(this);
    m_delay = new QSpinBox;
    m_delay->setObjectName("spinDelay");
    m_delay->setRange(0, 100000);
    layout->addWidget(m_delay);
    RecordTable table;
    table.type = type;
    table.size = size;
    table.groups = {BoundGroup::block(
        0, {BoundField::integer("spinDelay", 8, FieldKind::Int32).range(10, 3000, "Delay out of range")})};
    bindRecord(table);
    resize(200, 100);
  }
  void onUpdateConfig(int nType, long device, int channel, char* config, int result) override {
    if (nType == configType()) ++updates;
    lastResult = result;
    CConfigPageBase::onUpdateConfig(nType, device, channel, config, result);
  }
  // An edit the page keeps outside its bound fields.
  void setOwnEdit(bool edited) {
    ownEdit = edited;
    noteOwnEdit();
  }
  // The page writes into its record itself (a dialog's texts).
  void writeOwnBytes(int at, int value) {
    RecordBytes::writeInt(m_record, configSize(), at, 4, value);
    noteOwnEdit();
  }
  bool hasOwnEdits() const override { return ownEdit; }
  char* m_record = nullptr;
  QSpinBox* m_delay;
  int updates = 0;
  int lastResult = -1;
  bool ownEdit = false;
};

class ConfigPageBaseTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 1);
  }
  static QByteArray record(int size, int delay) { return wordRecord(size, 8, delay); }
};

TEST_F(ConfigPageBaseTest, ShowingTwiceSendsTwoRequestsAndEachAnswerArrivesOnce) {
  TestPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  EXPECT_FALSE(page.isEnabled());
  page.hide();
  page.show();
  EXPECT_EQ(callCount("GetDeviceConfig(7,1,49,"), 2u);
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  EXPECT_EQ(page.updates, 1);
  EXPECT_TRUE(page.isEnabled());
  EXPECT_EQ(page.m_delay->value(), 100);
  answer(kVideoLoss, record(kVideoLossBytes, 200));
  EXPECT_EQ(page.updates, 2);
  // Nobody asked for a third.
  answer(kVideoLoss, record(kVideoLossBytes, 300));
  EXPECT_EQ(page.updates, 2);
  EXPECT_EQ(page.m_delay->value(), 200);
  widgettest::saveScreenshot(page);
}

TEST_F(ConfigPageBaseTest, AnAnswerReachesThePageThatAskedAndNoOther) {
  TestPage first(kVideoLoss, kVideoLossBytes);
  TestPage second(kVideoLoss, kVideoLossBytes);
  first.show();
  second.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  EXPECT_EQ(first.updates, 1);
  EXPECT_EQ(second.updates, 0);
  EXPECT_FALSE(second.isEnabled());
  answer(kVideoLoss, record(kVideoLossBytes, 0), 0);  // the second read failed
  EXPECT_EQ(second.lastResult, 0);
  EXPECT_TRUE(second.isEnabled());
  EXPECT_EQ(first.updates, 1);
  EXPECT_TRUE(toast().startsWith(QStringLiteral("Video Loss Detect Get Config ")));
}

TEST_F(ConfigPageBaseTest, ASaveAnswerReachesThePageThatSavedAndNoOther) {
  TestPage saver(kVideoLoss, kVideoLossBytes);
  TestPage other(kVideoLoss, kVideoLossBytes);
  saver.show();
  other.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  ASSERT_TRUE(saver.isEnabled());
  ASSERT_TRUE(other.isEnabled());
  saver.onSaveConfig();
  other.setEnabled(false);  // as if it waited for an answer of its own
  clearToast();
  saved(kVideoLoss, 1);
  EXPECT_TRUE(saver.isEnabled());
  EXPECT_FALSE(other.isEnabled());
  EXPECT_FALSE(toast().isEmpty());
  // A second answer nobody waits for changes nothing.
  saver.setEnabled(false);
  clearToast();
  saved(kVideoLoss, 1);
  EXPECT_FALSE(saver.isEnabled());
  EXPECT_FALSE(other.isEnabled());
  EXPECT_TRUE(toast().isEmpty());
}

TEST_F(ConfigPageBaseTest, SaveWritesOnlyTheChangedFieldAndTheResultReenablesThePage) {
  TestPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  EXPECT_FALSE(page.isDirty());
  page.m_delay->setValue(250);
  EXPECT_TRUE(page.isDirty());
  page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,1,49,"), 1u);
  EXPECT_FALSE(page.isEnabled());
  QByteArray expected = record(kVideoLossBytes, 250);
  EXPECT_EQ(QByteArray(page.m_record, kVideoLossBytes), expected);
  saved(kVideoLoss, 1);
  EXPECT_TRUE(page.isEnabled());
  EXPECT_FALSE(page.isDirty());
  EXPECT_EQ(toast(), QStringLiteral("Video Loss Detect Save Config ") + CGlobalLogic::errorString(1));
}

TEST_F(ConfigPageBaseTest, ThePagesOwnEditsAndItsOwnRecordWritesMarkItWithTheBoundFields) {
  TestPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  QSignalSpy marks(&page, &CConfigPageBase::dirtyChanged);
  const auto said = [&] {
    QList<bool> values;
    for (const QList<QVariant>& mark : marks) values << mark[0].toBool();
    marks.clear();
    return values;
  };
  page.setOwnEdit(true);
  EXPECT_TRUE(page.isDirty());
  EXPECT_EQ(said(), QList<bool>{true});
  // A bound edit beside it says nothing new; the page stays dirty while either holds.
  page.m_delay->setValue(250);
  page.setOwnEdit(false);
  EXPECT_TRUE(page.isDirty());
  EXPECT_EQ(said(), QList<bool>{});
  page.m_delay->setValue(100);
  EXPECT_FALSE(page.isDirty());
  EXPECT_EQ(said(), QList<bool>{false});
  // Bytes the page wrote into its record itself.
  page.writeOwnBytes(100, 7);
  EXPECT_TRUE(page.isDirty());
  EXPECT_EQ(said(), QList<bool>{true});
  // A load makes it clean; a page that holds no record has no edit.
  page.hide();
  page.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  EXPECT_FALSE(page.isDirty());
  EXPECT_EQ(said(), QList<bool>{false});
  page.hide();
  page.show();
  answer(kVideoLoss, QByteArray(), 0);
  said();
  page.setOwnEdit(true);
  EXPECT_FALSE(page.isDirty());
  EXPECT_EQ(said(), QList<bool>{});
}

// A device search's list is the record of a page that reads it with its
// protocol as the selector; another search's list is not.
TEST_F(ConfigPageBaseTest, ASearchListLoadsAsTheRecordOfThePageWhoseSelectorAskedForIt) {
  constexpr int kSearch = 65;
  constexpr int kListBytes = 64;
  TestPage page(kSearch, kListBytes);
  page.setReadSelector(65534);
  page.show();
  EXPECT_EQ(callCount("GetDeviceConfig(7,1,65,p,64,65534)"), 1u);
  answer(kSearch, record(kListBytes, 42));
  EXPECT_EQ(page.updates, 1);
  EXPECT_TRUE(page.holdsRecord());
  EXPECT_EQ(page.m_delay->value(), 42);
  // The protocol changed while a search ran: that search's list is not the page's.
  page.refresh();
  page.setReadSelector(129);
  answer(kSearch, record(kListBytes, 43));
  EXPECT_EQ(page.updates, 1);
  EXPECT_FALSE(page.holdsRecord());
  page.refresh();
  EXPECT_EQ(callCount("GetDeviceConfig(7,1,65,p,64,129)"), 1u);
  answer(kSearch, record(kListBytes, 44));
  EXPECT_EQ(page.updates, 2);
  EXPECT_EQ(page.m_delay->value(), 44);
  EXPECT_TRUE(page.holdsRecord());
}

TEST_F(ConfigPageBaseTest, AValueOutOfRangeIsReportedAndNothingIsSent) {
  TestPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  page.m_delay->setValue(5);
  page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
  EXPECT_TRUE(page.isEnabled());
  EXPECT_EQ(toast(), QStringLiteral("Delay out of range"));
  EXPECT_EQ(RecordBytes::readInt(page.m_record, kVideoLossBytes, 8, 4, true), 100);
}

TEST_F(ConfigPageBaseTest, ARecordOfAnotherSizeIsAFailedReadNotAFilledForm) {
  constexpr int kUnlistedType = 901;  // no entry in the size table
  TestPage page(kUnlistedType, 64);
  page.show();
  answer(kUnlistedType, record(60, 100));
  EXPECT_TRUE(page.isEnabled());
  EXPECT_EQ(page.lastResult, 0);
  EXPECT_EQ(page.m_delay->value(), 0);
  EXPECT_TRUE(toast().contains(QStringLiteral("Get Config")));
  // A listed type whose answer has the wrong size: reported, not left waiting.
  TestPage listed(kVideoLoss, kVideoLossBytes);
  listed.show();
  clearToast();
  answer(kVideoLoss, record(kVideoLossBytes - 1, 100));
  EXPECT_TRUE(listed.isEnabled());
  EXPECT_EQ(listed.lastResult, 0);
  EXPECT_EQ(toast(), QStringLiteral("Video Loss Detect Get Config ") + CGlobalLogic::errorString(-1));
}

TEST_F(ConfigPageBaseTest, SaveResultToasts) {
  struct Case {
    int type;
    int result;
    QString expected;  // empty: no toast
  } cases[] = {
      {2, -4, QStringLiteral("TCP/IP Save Config ") + CGlobalLogic::errorString(1)},
      {901, 1, QStringLiteral(" Save Config ") + CGlobalLogic::errorString(1)},
      {357, -1, QStringLiteral("Reboot Camera ") + CGlobalLogic::errorString(-1)},
      {37, -40, QStringLiteral("this time  must be greater than 0 seconds")},
      {37, -100, QString()},
      {42, -40, QStringLiteral("channel name is too long")},  // the router says it
      {25, 1, QString()},
      {36, -1, QString()},
  };
  for (const Case& c : cases) {
    // A save follows a read of the record.
    const int size =
        DeviceConfigRouter::expectedSize(c.type) > 0 ? DeviceConfigRouter::expectedSize(c.type) : 16;
    TestPage page(c.type, size);
    page.show();
    answer(c.type, QByteArray(size, '\0'));
    page.onSaveConfig();
    ASSERT_FALSE(page.isEnabled());
    clearToast();
    saved(c.type, c.result);
    EXPECT_TRUE(page.isEnabled()) << c.type;
    EXPECT_EQ(toast(), c.expected) << c.type << " " << c.result;
  }
}

TEST_F(ConfigPageBaseTest, ASaveResultOfAnotherTypeChangesNothing) {
  TestPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  saved(48, 1);
  EXPECT_FALSE(page.isEnabled());
  EXPECT_EQ(toast(), QString());
}

TEST_F(ConfigPageBaseTest, ReadFailureToastsNameTheTypeAndTheChannel) {
  bind(7, -1);
  TestPage encode(ConfigResultTexts::kTypeEncode, 16);
  encode.show();
  answer(ConfigResultTexts::kTypeEncode, QByteArray(), -3);
  EXPECT_EQ(toast(), QStringLiteral("Channel 1 Encode Get Config ") + CGlobalLogic::errorString(-3));
  bind(7, 2);
  EXPECT_EQ(ConfigResultTexts::readFailureText(41, -3, 2),
            QStringLiteral("Channel 3 Encode Get Config ") + CGlobalLogic::errorString(-3));
  clearToast();
  TestPage log(ConfigResultTexts::kTypeDeviceLog, 2);
  log.show();
  answer(ConfigResultTexts::kTypeDeviceLog, QByteArray(), -3);
  EXPECT_EQ(toast(), QString());
  EXPECT_TRUE(log.isEnabled());  // the empty record that follows re-enables it
}

// A restore the device took restarts it: the page says so and leaves, and
// the device is logged out and asked to log in again, which the engine
// retries until it answers; a refused restore changes nothing of that.
TEST_F(ConfigPageBaseTest, RestoringDefaultsLogsTheDeviceOutAndInAgainAndSaysItRestarts) {
  TestPage page(ConfigResultTexts::kTypeRestoreDefaults, 14);
  QSignalSpy back(&page, &CConfigPageBase::returnToMainPanel);
  page.show();
  answer(ConfigResultTexts::kTypeRestoreDefaults, QByteArray(14, '\0'));
  page.onSaveConfig();
  saved(ConfigResultTexts::kTypeRestoreDefaults, -4);
  EXPECT_EQ(callCount("DeviceLoginOrLogout(7,0"), 1u);
  EXPECT_EQ(callCount("DeviceLoginOrLogout(7,1"), 1u);
  EXPECT_EQ(toast(), ConfigResultTexts::saveText(ConfigResultTexts::kTypeRestoreDefaults, -4) +
                         QStringLiteral(", the device restarts"));
  EXPECT_EQ(back.size(), 1);
  page.show();
  answer(ConfigResultTexts::kTypeRestoreDefaults, QByteArray(14, '\0'));
  page.onSaveConfig();
  saved(ConfigResultTexts::kTypeRestoreDefaults, -1);
  EXPECT_EQ(callCount("DeviceLoginOrLogout(7,0"), 1u);
  EXPECT_EQ(callCount("DeviceLoginOrLogout(7,1"), 1u);
  EXPECT_EQ(back.size(), 1);
}

TEST_F(ConfigPageBaseTest, ComboHelpers) {
  QComboBox box;
  box.addItem("a", 3);
  box.addItem("b", 200);
  box.addItem("c", QStringLiteral("x"));
  EXPECT_EQ(CConfigPageBase::setComboCurrentByData(200, &box), 1);
  EXPECT_EQ(CConfigPageBase::currentComboData(&box), 200);
  EXPECT_EQ(CConfigPageBase::setComboCurrentByData(77, &box), -1);
  EXPECT_EQ(box.currentIndex(), 0);
  EXPECT_EQ(CConfigPageBase::setComboCurrentByText(QStringLiteral("x"), &box), 2);
  QComboBox empty;
  EXPECT_EQ(CConfigPageBase::setComboCurrentByData(1, &empty), -1);

  char flags[CConfigPageBase::kComboFlagBytes];
  std::memset(flags, 9, sizeof flags);
  EXPECT_FALSE(CConfigPageBase::getComboItemFlags(flags, nullptr));
  EXPECT_EQ(QByteArray(flags, sizeof flags), QByteArray(sizeof flags, '\0'));
  QComboBox big;
  big.addItem("200", 200);  // a byte that does not count as positive
  EXPECT_FALSE(CConfigPageBase::getComboItemFlags(flags, &big));
  EXPECT_EQ(static_cast<unsigned char>(flags[0]), 200);
  // Items past the flag array are never stored.
  for (int i = 0; i < 200; ++i) big.addItem(QString::number(i), 1);
  EXPECT_TRUE(CConfigPageBase::getComboItemFlags(flags, &big));
  EXPECT_EQ(flags[127], 1);
}

}  // namespace
}  // namespace configtest

namespace configtest {
namespace {

TEST_F(ConfigPageBaseTest, CopyingToChannelsSavesEachOnceAndSumsUpOnce) {
  TestPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  page.m_delay->setValue(250);
  ASSERT_TRUE(page.copyToChannels({0, 2, 3}));
  EXPECT_FALSE(page.isEnabled());
  for (int channel : {0, 2, 3}) {
    EXPECT_EQ(callCount("SetDeviceConfig(7," + std::to_string(channel) + ",49,"), 1u) << channel;
  }
  EXPECT_EQ(RecordBytes::readInt(page.m_record, kVideoLossBytes, 8, 4, true), 250);
  EXPECT_FALSE(page.copyToChannels({1}));  // one copy at a time
  clearToast();
  emit m_logic->deviceConfigSaved(7, 0, kVideoLoss, 1);
  emit m_logic->deviceConfigSaved(7, 2, kVideoLoss, -1);
  EXPECT_EQ(toast(), QString());  // no toast per channel
  EXPECT_FALSE(page.isEnabled());
  emit m_logic->deviceConfigSaved(7, 3, kVideoLoss, 1);
  EXPECT_TRUE(page.isEnabled());
  EXPECT_EQ(toast(), QStringLiteral("Copied to 2 of 3 channels"));
}

}  // namespace
}  // namespace configtest
