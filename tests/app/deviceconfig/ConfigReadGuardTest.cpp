// The page base refuses to send a record it did not read: after a failed
// read (or before any read of the bound channel) Apply, OK and a copy send
// nothing, only Cancel and the channel chooser stay usable, the form shows
// nothing of an earlier record, and the next successful read of the binding
// enables the page again.
#include <QComboBox>
#include <QFrame>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"

namespace configtest {
namespace {

constexpr int kVideoLoss = 49;
constexpr int kVideoLossBytes = 2584;
constexpr int kAlarmInput = 50;
constexpr int kAlarmInputBytes = 166952;

// A page laid out as the proof pages are: the chooser inside a frame beside
// a field, the delay, and Apply, OK and Cancel.
class GuardedPage : public CConfigPageBase {
 public:
  GuardedPage(int type, int size) {
    initConfigBuffer(type, &m_record, size);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFrame(this);
    top->setObjectName("frameTop");
    auto* topLayout = new QVBoxLayout(top);
    m_channels = new QComboBox(top);
    m_channels->setObjectName("comboBoxCho");
    m_channels->addItems({"1", "2"});
    topLayout->addWidget(m_channels);
    m_name = new QSpinBox(top);
    m_name->setObjectName("spinBeside");
    topLayout->addWidget(m_name);
    layout->addWidget(top);
    m_delay = new QSpinBox(this);
    m_delay->setObjectName("spinDelay");
    m_delay->setRange(0, 100000);
    layout->addWidget(m_delay);
    for (const char* name : {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}) {
      auto* button = new QToolButton(this);
      button->setObjectName(QStringLiteral("WhiteToolButton"));
      button->setProperty("formName", QLatin1String(name));
      layout->addWidget(button);
      m_buttons.append(button);
    }
    RecordTable table;
    table.type = type;
    table.size = size;
    table.perChannel = true;
    table.groups = {BoundGroup::block(0, {BoundField::integer("spinDelay", 8, FieldKind::Int32)})};
    bindRecord(table);
    keepUsableWithoutRecord({m_channels});
    connect(m_buttons[0], &QToolButton::clicked, this, &GuardedPage::onSaveConfig);
    connect(m_buttons[1], &QToolButton::clicked, this, &GuardedPage::onOK);
    connect(m_buttons[2], &QToolButton::clicked, this, &GuardedPage::returnToMainPanel);
    resize(240, 220);
  }
  void onOK() {
    onSaveConfig();
    emit returnToMainPanel();
  }
  char* m_record = nullptr;
  QComboBox* m_channels;
  QSpinBox* m_name;
  QSpinBox* m_delay;
  QVector<QToolButton*> m_buttons;
};

class ConfigReadGuardTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 1);
  }
  static QByteArray record(int size, int delay) { return wordRecord(size, 8, delay); }
  static size_t saves(int type) { return callCount("SetDeviceConfig(7,1," + std::to_string(type) + ","); }
};

TEST_F(ConfigReadGuardTest, AFailedReadSendsNothingOnApplyOkOrCopyUntilAReadSucceeds) {
  struct Case {
    const char* what;
    QByteArray answer;
    int result;
  } cases[] = {
      {"the device refused the read", QByteArray(), 0},
      {"a record of another size", QByteArray(100, '\x01'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GuardedPage page(kVideoLoss, kVideoLossBytes);
    QSignalSpy back(&page, &CConfigPageBase::returnToMainPanel);
    page.show();
    // A good read first: the buffer then holds a record that is not the device's any more.
    answer(kVideoLoss, record(kVideoLossBytes, 100));
    ASSERT_EQ(page.m_delay->value(), 100);
    page.m_name->setValue(42);  // a value the page's own rules showed
    page.refresh();
    answer(kVideoLoss, c.answer, c.result);
    ASSERT_TRUE(page.isEnabled());
    EXPECT_FALSE(page.holdsRecord());
    // The form is as the page was built: nothing of the earlier record.
    EXPECT_EQ(page.m_delay->value(), 0);
    EXPECT_EQ(page.m_name->value(), 0);
    EXPECT_EQ(QByteArray(page.configBuffer(), page.configSize()), QByteArray(kVideoLossBytes, '\0'));
    EXPECT_FALSE(page.isDirty());  // no edit to mark
    for (QWidget* off : {static_cast<QWidget*>(page.m_delay), static_cast<QWidget*>(page.m_name),
                         static_cast<QWidget*>(page.m_buttons[0]), static_cast<QWidget*>(page.m_buttons[1])})
      EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(page.m_buttons[2]->isEnabled());
    EXPECT_TRUE(page.m_channels->isEnabled());

    // Called directly, as a page's own OK or a tab's save would.
    page.onSaveConfig();
    page.onOK();
    EXPECT_FALSE(page.copyToChannels({0, 2}));
    EXPECT_EQ(saves(kVideoLoss), 0u);
    EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
    EXPECT_EQ(back.count(), 1);  // OK still returns to the panel
    EXPECT_TRUE(page.isEnabled());

    page.refresh();
    answer(kVideoLoss, record(kVideoLossBytes, 300));
    EXPECT_TRUE(page.holdsRecord());
    for (QWidget* on : page.findChildren<QWidget*>())
      EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    EXPECT_EQ(page.m_delay->value(), 300);
    page.m_delay->setValue(250);
    page.m_buttons[0]->click();
    EXPECT_EQ(saves(kVideoLoss), 1u);
    saved(kVideoLoss, 1);
    EXPECT_TRUE(page.copyToChannels({0, 2}));
    facadetest::fakeEngine().takeCalls();
  }
}

// A page whose own rules enable a control after the base showed the failed
// read (a switch that frees a button) still has nothing that sends.
class EagerPage : public GuardedPage {
 public:
  EagerPage() : GuardedPage(kVideoLoss, kVideoLossBytes) {}
  void onUpdateConfig(int type, long device, int channel, char* record, int result) override {
    CConfigPageBase::onUpdateConfig(type, device, channel, record, result);
    m_buttons[0]->setEnabled(true);
    m_delay->setEnabled(true);
  }
};

TEST_F(ConfigReadGuardTest, ControlsAPageEnablesAfterAFailedReadAreLockedAgain) {
  EagerPage page;
  page.show();
  answer(kVideoLoss, QByteArray(), 0);
  EXPECT_FALSE(page.m_buttons[0]->isEnabled());
  EXPECT_FALSE(page.m_delay->isEnabled());
  page.m_buttons[0]->click();
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
  page.refresh();
  answer(kVideoLoss, record(kVideoLossBytes, 300));
  EXPECT_TRUE(page.m_buttons[0]->isEnabled());
  EXPECT_TRUE(page.m_delay->isEnabled());
}

TEST_F(ConfigReadGuardTest, ARecordReadForAnotherChannelIsNoRecordOfTheBoundOne) {
  GuardedPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  // Nothing was read yet: a save is refused while the read runs.
  page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
  answer(kVideoLoss, record(kVideoLossBytes, 100));
  ASSERT_TRUE(page.holdsRecord());
  // The dialog rebinds without reloading the page: its record is channel 1's.
  bind(7, 2);
  EXPECT_FALSE(page.holdsRecord());
  page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
  bind(7, 1);
  EXPECT_TRUE(page.holdsRecord());
}

TEST_F(ConfigReadGuardTest, AnAlarmInputAnswerOfMinusOneIsARecordRead) {
  GuardedPage page(kAlarmInput, kAlarmInputBytes);
  page.show();
  answer(kAlarmInput, record(kAlarmInputBytes, 100), -1);
  EXPECT_TRUE(page.holdsRecord());
  page.m_delay->setValue(250);
  page.onSaveConfig();
  EXPECT_EQ(saves(kAlarmInput), 1u);
  // Any other type's -1 is a failed read.
  GuardedPage other(kVideoLoss, kVideoLossBytes);
  other.show();
  answer(kVideoLoss, record(kVideoLossBytes, 100), -1);
  EXPECT_FALSE(other.holdsRecord());
  EXPECT_FALSE(other.m_buttons[0]->isEnabled());
}

TEST_F(ConfigReadGuardTest, ARecordThatArrivesThroughAPagesOwnSignalUnlocksItsSaves) {
  GuardedPage page(kVideoLoss, kVideoLossBytes);
  page.show();
  answer(kVideoLoss, QByteArray(), 0);
  ASSERT_FALSE(page.m_buttons[0]->isEnabled());
  page.noteRecordRead(7, 1);
  EXPECT_TRUE(page.holdsRecord());
  EXPECT_TRUE(page.m_buttons[0]->isEnabled());
  page.onSaveConfig();
  EXPECT_EQ(saves(kVideoLoss), 1u);
  // Another channel's record is not the bound one's.
  page.noteRecordRead(7, 2);
  EXPECT_FALSE(page.holdsRecord());
}

TEST_F(ConfigReadGuardTest, PagesThatReadNothingAreNeverLocked) {
  GuardedPage action(kVideoLoss, kVideoLossBytes);
  action.setRowKind(ConfigPageRow::Action);
  action.show();
  EXPECT_TRUE(action.holdsRecord());
  EXPECT_TRUE(action.m_buttons[0]->isEnabled());
  EXPECT_EQ(callCount("GetDeviceConfig("), 0u);
}

}  // namespace
}  // namespace configtest
