// A switch over the whole form, rules the record has a say in, rows of
// widgets no field binds and show rules, on a small synthetic alarm page:
// every direct child of the page but the spared ones follows Enable on a
// load, a toggle, the reload after a save and the next load, without
// freeing a field its record keeps read-only or hidden; a region button
// follows a mode the record reports; a sound row follows an OFF/ON combo
// under Enable; an hour row is shown only while its day is not "Never".
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"

namespace configtest {
namespace {

constexpr int kType = 49;
constexpr int kSize = 2584;  // the video loss record's size; the fields sit in its first bytes
constexpr int kEnable = 0;
constexpr int kHumanoid = 1;
constexpr int kRuleMode = 2;  // the device edits a rule, not a grid, for humanoid detection
constexpr int kGridSized = 3;
constexpr int kSound = 4;  // an OFF/ON combo
constexpr int kHasLights = 5;
constexpr int kLights = 6;
constexpr int kWriteLog = 7;
constexpr int kDelay = 8;
constexpr int kSerial = 12;  // shown, never written
constexpr int kDay = 16;     // a day list whose first item is "Never"
constexpr int kHour = 20;

// The switch's state comes in as an argument, since the check box may differ from the stored byte
// until a save. The size test covers both reads because kGridSized, 3, is the higher offset: a
// record of 3 bytes is refused, one of 4 is enough. With the grid byte at 0, the rule mode byte at
// 1 and humanoid on, the result is true; with humanoid off it is false.
bool regionUsable(const DeviceConfigContext&, const char* record, int size, bool humanoid) {
  if (size <= kGridSized) return false;
  return (humanoid && record[kRuleMode] != 0) || record[kGridSized] != 0;
}

// A page whose widgets are built in code and then tied to the record by one table. Widgets must
// exist under their names before bindRecord runs at the end of the constructor. The public
// pointers let the tests operate the widgets directly.
class AlarmLikePage : public CConfigPageBase {
 public:
  AlarmLikePage() {
    initConfigBuffer(kType, &m_record, kSize);
    auto* layout = new QVBoxLayout(this);
    // Names the widget and puts it in the page's own layout, which makes it a direct child of the
    // page and so subject to the form rule. It returns a plain QWidget, hence the casts at each
    // call.
    const auto add = [&](QWidget* widget, const char* name) {
      widget->setObjectName(QLatin1String(name));
      layout->addWidget(widget);
      return widget;
    };
    channels = static_cast<QComboBox*>(add(new QComboBox(this), "comboBoxCho"));
    channels->addItems({QStringLiteral("1"), QStringLiteral("2")});
    enable = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("Enable"), this), "checkBoxEnable"));
    humanoid = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("Humanoid"), this), "checkBoxHuman"));
    region = static_cast<QToolButton*>(add(new QToolButton(this), "WhiteToolButton"));
    // This button and the apply button share one object name, so the table can tell them apart
    // only by this property.
    region->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("toolButtonRegion"));
    delayLabel = static_cast<QLabel*>(add(new QLabel(QStringLiteral("Delay"), this), "labelDelay"));
    delay = static_cast<QLineEdit*>(add(new QLineEdit(this), "lineEditDelay"));
    serial = static_cast<QLineEdit*>(add(new QLineEdit(this), "lineEditSerial"));
    lights = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("Lights"), this), "checkBoxLights"));
    sound = static_cast<QComboBox*>(add(new QComboBox(this), "comboBoxSound"));
    sound->addItems({QStringLiteral("OFF"), QStringLiteral("ON")});
    soundLabel = static_cast<QLabel*>(add(new QLabel(QStringLiteral("Sound"), this), "labelSoundType"));
    soundSetting = static_cast<QToolButton*>(add(new QToolButton(this), "btnSetSound"));
    // A frame's contents follow the frame.
    frame = static_cast<QFrame*>(add(new QFrame(this), "frameActions"));
    auto* inner = new QVBoxLayout(frame);
    // The parent is the frame, not the page, so the form rule does not reach this box itself. Qt
    // disables a child along with its parent, and that is how it follows Enable.
    framed = new QCheckBox(QStringLiteral("Write log"), frame);
    framed->setObjectName(QStringLiteral("checkBoxWriteLog"));
    inner->addWidget(framed);
    day = static_cast<QComboBox*>(add(new QComboBox(this), "comboBoxDay"));
    // Item 0 is the off state for the show rule, so the order of the items matters.
    day->addItems({QStringLiteral("Never"), QStringLiteral("Everyday"), QStringLiteral("Sunday")});
    hourLabel = static_cast<QLabel*>(add(new QLabel(QStringLiteral("At"), this), "labelAt"));
    hour = static_cast<QComboBox*>(add(new QComboBox(this), "comboBoxHour"));
    hour->addItems({QStringLiteral("0:00"), QStringLiteral("1:00")});
    apply = static_cast<QToolButton*>(add(new QToolButton(this), "WhiteToolButton"));
    apply->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("toolButtonApply"));

    RecordTable table;
    table.type = kType;
    table.size = kSize;
    // The groups mix rules of different reach: the hour row is shown or hidden by the day, while
    // the last two groups bind no bytes and only enable widgets. The Enable switch is not named in
    // them, because the form rule below lies over them all. A row is usable only when its own rule
    // and the form rule both allow it.
    table.groups = {
        BoundGroup::block(0,
                          {
                              BoundField::onOff("checkBoxEnable", kEnable, 1),
                              BoundField::onOff("checkBoxHuman", kHumanoid, 1),
                              BoundField::integer("lineEditDelay", kDelay, FieldKind::Int32),
                              BoundField::text("lineEditSerial", kSerial, 4).readOnlyField(),
                              BoundField::onOff("checkBoxLights", kLights, 1)
                                  .gated(FieldGate{FieldGate::RecordByte, kHasLights}),
                              BoundField::combo("comboBoxSound", kSound, false, 1),
                              BoundField::onOff("checkBoxWriteLog", kWriteLog, 1),
                              BoundField::combo("comboBoxDay", kDay),
                          }),
        BoundGroup::block(kHour, {BoundField::combo("comboBoxHour", 0)})
            .shownWhile("comboBoxDay")
            .alsoRuling({"labelAt"}),
        BoundGroup::widgets({"toolButtonRegion"}).enabledWhen("checkBoxHuman", &regionUsable),
        BoundGroup::widgets({"labelSoundType", "btnSetSound"}).enabledWhile("comboBoxSound"),
    };
    // The channel list and the apply button are spared so that the operator can still change
    // channel and save after switching the form off.
    table.formRule = FormRule{EnableRule{"checkBoxEnable"}, {"comboBoxCho", "toolButtonApply"}};
    bindRecord(table);
  }
  char* m_record = nullptr;
  QComboBox* channels;
  QCheckBox* enable;
  QCheckBox* humanoid;
  QToolButton* region;
  QLabel* delayLabel;
  QLineEdit* delay;
  QLineEdit* serial;
  QCheckBox* lights;
  QComboBox* sound;
  QLabel* soundLabel;
  QToolButton* soundSetting;
  QFrame* frame;
  QCheckBox* framed;
  QComboBox* day;
  QLabel* hourLabel;
  QComboBox* hour;
  QToolButton* apply;
};

class BoundFormRuleTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, 0);
  }
  // Sound, the grid byte and the day are set so that, with Enable on, every row listed by ruled()
  // is usable and shown. The lights byte pair stays zero, which keeps the lights box hidden.
  static QByteArray record(bool enable) {
    QByteArray r(kSize, '\0');
    r[kEnable] = enable ? 1 : 0;
    r[kSound] = 1;
    r[kGridSized] = 1;
    r[kDay] = 1;
    // Replaces three bytes with three, so the record keeps its size and the field's fourth byte
    // stays zero.
    r.replace(kSerial, 3, "A12");
    return r;
  }
  // Hides the page before showing it, so a page already on screen gets a new show event and can
  // take another record.
  void load(AlarmLikePage& page, const QByteArray& r) {
    page.hide();
    page.show();
    answer(kType, r);
    ASSERT_TRUE(page.isEnabled());
  }
  // The form rule's rows: every direct child but the switch and the spared.
  static QVector<QWidget*> ruled(AlarmLikePage& page) {
    // The serial field and the lights box are direct children too, but they are left out: the
    // record keeps them unusable even with Enable on, so they would break the comparisons with
    // all(rows, true).
    return {page.humanoid,     page.region, page.delayLabel, page.delay,     page.sound, page.soundLabel,
            page.soundSetting, page.frame,  page.day,        page.hourLabel, page.hour};
  }
  // The states keep the order of the widgets given, so the position of a wrong value in a failure
  // points to its widget.
  static QVector<bool> usable(const QVector<QWidget*>& widgets) {
    QVector<bool> states;
    for (const QWidget* widget : widgets) states << widget->isEnabled();
    return states;
  }
  static QVector<bool> all(const QVector<QWidget*>& widgets, bool state) {
    return QVector<bool>(widgets.size(), state);
  }
};

TEST_F(BoundFormRuleTest, EveryDirectChildButTheSparedFollowsTheSwitch) {
  AlarmLikePage page;
  load(page, record(false));
  const QVector<QWidget*> rows = ruled(page);
  EXPECT_EQ(usable(rows), all(rows, false));
  EXPECT_FALSE(page.framed->isEnabled());
  // The switch must stay usable, or a form that was switched off could not be switched on again.
  for (QWidget* kept : {static_cast<QWidget*>(page.enable), static_cast<QWidget*>(page.channels),
                        static_cast<QWidget*>(page.apply)})
    EXPECT_TRUE(kept->isEnabled()) << kept->objectName().toStdString();
  page.enable->click();
  EXPECT_EQ(usable(rows), all(rows, true));
  EXPECT_TRUE(page.framed->isEnabled());
  // What the record keeps read-only or does not hold stays so under the switch.
  EXPECT_FALSE(page.serial->isEnabled());
  // The record's byte for having lights is zero, so switching the form on must neither enable nor
  // show this box.
  EXPECT_FALSE(page.lights->isEnabled());
  EXPECT_FALSE(page.lights->isVisibleTo(&page));
  page.enable->click();
  EXPECT_EQ(usable(rows), all(rows, false));
  widgettest::saveScreenshot(page, QStringLiteral("_off"));
}

TEST_F(BoundFormRuleTest, TheFormsRowsStayAsTheSwitchSaysThroughApplyTheReloadAndTheNextLoad) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    AlarmLikePage page;
    // Loads the opposite state, so the click brings the switch to the wanted one and leaves a real
    // change to save.
    load(page, record(!on));
    page.enable->click();
    const QVector<QWidget*> rows = ruled(page);
    ASSERT_EQ(usable(rows), all(rows, on));
    page.onSaveConfig();
    // The page is locked while the save is pending. A child of a disabled page reports itself
    // disabled too, so the rows can be compared only after the reply below.
    ASSERT_FALSE(page.isEnabled());
    saved(kType, 1);
    ASSERT_TRUE(page.isEnabled());
    EXPECT_EQ(usable(rows), all(rows, on));
    EXPECT_FALSE(page.serial->isEnabled());
    // The device now holds the switch as saved.
    load(page, QByteArray(page.configBuffer(), kSize));
    // This load starts from the saved bytes, so it shows that the state was really written and not
    // just left over in the widgets.
    EXPECT_EQ(usable(rows), all(rows, on));
    EXPECT_EQ(page.enable->isChecked(), on);
  }
}

TEST_F(BoundFormRuleTest, ARegionButtonFollowsTheModeTheRecordReportsUnderTheSwitch) {
  struct Case {
    bool gridSized;
    bool ruleMode;
    bool humanoid;
    bool usable;
  } cases[] = {
      {true, false, false, true}, {false, false, false, false}, {false, false, true, false},
      {false, true, true, true},  {false, true, false, false},  {true, true, false, true},
  };
  // The six cases cover both ways to a usable button: the grid byte alone, or the rule mode
  // together with humanoid. Rule mode without humanoid is not enough.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gridSized << c.ruleMode << c.humanoid);
    AlarmLikePage page;
    QByteArray r = record(true);
    r[kGridSized] = c.gridSized ? 1 : 0;
    r[kRuleMode] = c.ruleMode ? 1 : 0;
    r[kHumanoid] = c.humanoid ? 1 : 0;
    load(page, r);
    EXPECT_EQ(page.region->isEnabled(), c.usable);
    page.humanoid->click();
    // The record in r still holds the old humanoid byte, so the expected value must come from the
    // clicked state. For the case 0, 1, 1 the button is usable after the load, greyed after the
    // first click and usable again after the second.
    EXPECT_EQ(page.region->isEnabled(), regionUsable({}, r.constData(), kSize, !c.humanoid));
    page.humanoid->click();
    EXPECT_EQ(page.region->isEnabled(), c.usable);
    // Enable off greys it whatever the mode.
    page.enable->click();
    EXPECT_FALSE(page.region->isEnabled());
  }
}

TEST_F(BoundFormRuleTest, ARowOfUnboundWidgetsFollowsItsComboUnderTheSwitch) {
  AlarmLikePage page;
  load(page, record(true));
  const QVector<QWidget*> row = {page.soundLabel, page.soundSetting};
  EXPECT_EQ(usable(row), all(row, true));
  page.sound->setCurrentIndex(0);
  EXPECT_EQ(usable(row), all(row, false));
  // Sound goes back to ON first, so the greying that follows can come only from Enable.
  page.sound->setCurrentIndex(1);
  page.enable->click();
  EXPECT_EQ(usable(row), all(row, false));
  page.enable->click();
  EXPECT_EQ(usable(row), all(row, true));
  // A stored switch value the combo does not list is a switch that is on.
  QByteArray r = record(true);
  // The combo has just two items, so 2 selects none of them. The rule must then go by "not off"
  // instead of by the index, because an index of -1 would otherwise look like no choice at all.
  r[kSound] = 2;
  load(page, r);
  ASSERT_EQ(page.sound->currentIndex(), -1);
  EXPECT_EQ(usable(row), all(row, true));
}

TEST_F(BoundFormRuleTest, AShowRuleShowsItsRowsWhileTheSwitchIsOnThroughApplyAndTheNextLoad) {
  AlarmLikePage page;
  QByteArray r = record(true);
  r[kDay] = 0;
  load(page, r);
  // Asks for visibility relative to the page, so the answer does not depend on whether the page
  // itself is on screen. It reads the widgets anew at each call.
  const auto shown = [&page] {
    return std::pair{page.hour->isVisibleTo(&page), page.hourLabel->isVisibleTo(&page)};
  };
  EXPECT_EQ(shown(), std::pair(false, false));
  page.day->setCurrentIndex(2);
  EXPECT_EQ(shown(), std::pair(true, true));
  page.onSaveConfig();
  saved(kType, 1);
  // The reload after the save must keep the row shown, although the day was 0 when the record was
  // first loaded.
  EXPECT_EQ(shown(), std::pair(true, true));
  page.day->setCurrentIndex(0);
  EXPECT_EQ(shown(), std::pair(false, false));
  page.onSaveConfig();
  saved(kType, 1);
  // The same round in the other direction: the hidden state has to survive a save and its reload
  // too.
  EXPECT_EQ(shown(), std::pair(false, false));
  // A day the list does not show is no "Never".
  r[kDay] = 9;
  load(page, r);
  EXPECT_EQ(shown(), std::pair(true, true));
  // Feeding the page its own buffer shows that the unlisted day still counts as on after a second
  // load.
  load(page, QByteArray(page.configBuffer(), kSize));
  EXPECT_EQ(shown(), std::pair(true, true));
}

TEST_F(BoundFormRuleTest, AReadOnlyFormLeavesNothingTheFormRuleGovernsUsable) {
  AlarmLikePage page;
  page.setRowKind(ConfigPageRow::ReadOnly);
  // Enable is on in the record, so only the read-only kind can keep the rows locked here.
  load(page, record(true));
  const QVector<QWidget*> rows = ruled(page);
  EXPECT_EQ(usable(rows), all(rows, false));
  // Uses setChecked because click() does nothing on a disabled button. Going off and on again
  // makes the switch signal both changes, and neither may unlock a row.
  page.enable->setChecked(false);
  page.enable->setChecked(true);
  EXPECT_EQ(usable(rows), all(rows, false));
}

}  // namespace
}  // namespace configtest
