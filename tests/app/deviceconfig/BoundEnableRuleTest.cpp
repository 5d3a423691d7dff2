// The table's enable rules on a small synthetic page: rows under an Enable
// and a DHCP switch follow them on a load, a toggle, an entry switch and the
// reload after a successful save, chained switches rule what their own
// switch rules, and a hidden switch rules by its record's state.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"

namespace configtest {
namespace {

constexpr int kType = 49;
constexpr int kSize = 2584;  // the video loss record's size; the fields sit in its first bytes
// One entry of kEntryBytes per protocol, chosen by the combo's item data.
constexpr int kEntries = 3;
constexpr int kEntryBytes = 16;
constexpr int kEnable = 0;
constexpr int kDhcp = 1;
constexpr int kHasDhcp = 2;  // the record says whether it holds a DHCP switch
constexpr int kMode = 3;     // an OFF/ON combo
constexpr int kAddress = 4;
constexpr int kPort = 8;
constexpr int kZone = 12;
constexpr int kEntryBase = 16;

// A service tab: Enable over DHCP over an address, a port and a time zone
// pair of radio buttons, a test button no field binds, a level that follows
// an OFF/ON combo, and a list of entries each with its own switch.
class SwitchedPage : public CConfigPageBase {
 public:
  SwitchedPage() {
    initConfigBuffer(kType, &m_record, kSize);
    auto* layout = new QVBoxLayout(this);
    const auto add = [&](QWidget* widget, const char* name) {
      widget->setObjectName(QLatin1String(name));
      layout->addWidget(widget);
      return widget;
    };
    enable = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("Enable")), "checkBoxEnable"));
    dhcp = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("DHCP")), "checkBoxDhcp"));
    address = static_cast<QLineEdit*>(add(new QLineEdit, "lineEditAddress"));
    port = static_cast<QSpinBox*>(add(new QSpinBox, "spinPort"));
    port->setRange(0, 65535);
    custom = static_cast<QRadioButton*>(add(new QRadioButton(QStringLiteral("Custom")), "radioCustom"));
    automatic = static_cast<QRadioButton*>(add(new QRadioButton(QStringLiteral("Auto")), "radioAuto"));
    auto* zones = new QButtonGroup(this);
    zones->addButton(custom, 13);
    zones->addButton(automatic, 14);
    test = static_cast<QPushButton*>(add(new QPushButton(QStringLiteral("Test")), "pushButtonTest"));
    mode = static_cast<QComboBox*>(add(new QComboBox, "comboMode"));
    mode->addItems({QStringLiteral("OFF"), QStringLiteral("ON")});
    level = static_cast<QSpinBox*>(add(new QSpinBox, "spinLevel"));
    protocol = static_cast<QComboBox*>(add(new QComboBox, "comboProtocol"));
    for (int i = 0; i < kEntries; ++i) protocol->addItem(QStringLiteral("P%1").arg(i), i);
    entryOn = static_cast<QCheckBox*>(add(new QCheckBox(QStringLiteral("On")), "checkBoxEntry"));
    server = static_cast<QLineEdit*>(add(new QLineEdit, "lineEditServer"));

    QVector<int> entries;
    for (int i = 0; i < kEntries; ++i) entries << kEntryBase + i * kEntryBytes;
    RecordTable table;
    table.type = kType;
    table.size = kSize;
    table.groups = {
        BoundGroup::block(
            0,
            {
                BoundField::onOff("checkBoxEnable", kEnable, 1),
                BoundField::onOff("checkBoxDhcp", kDhcp, 1).gated(FieldGate{FieldGate::RecordByte, kHasDhcp}),
                BoundField::text("lineEditAddress", kAddress, 4).enabledWhileOff("checkBoxDhcp"),
                BoundField::integer("spinPort", kPort, FieldKind::Int32),
                BoundField::integer("radioCustom", kZone, FieldKind::ButtonGroupId),
            })
            .enabledWhile("checkBoxEnable")
            .alsoRuling({"pushButtonTest"}),
        BoundGroup::block(
            0, {BoundField::combo("comboMode", kMode, false, 1),
                BoundField::integer("spinLevel", kMode + 1, FieldKind::Int8).enabledWhile("comboMode")}),
        BoundGroup::entriesByItemData(
            "comboProtocol", entries, kEntryBytes,
            {BoundField::onOff("checkBoxEntry", 0, 1), BoundField::text("lineEditServer", 4, 12)})
            .enabledWhile("checkBoxEntry"),
    };
    bindRecord(table);
  }
  char* m_record = nullptr;
  QCheckBox* enable;
  QCheckBox* dhcp;
  QLineEdit* address;
  QSpinBox* port;
  QRadioButton* custom;
  QRadioButton* automatic;
  QPushButton* test;
  QComboBox* mode;
  QSpinBox* level;
  QComboBox* protocol;
  QCheckBox* entryOn;
  QLineEdit* server;
};

class BoundEnableRuleTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, 0);
  }
  // A record: Enable and DHCP as given, the record holding its DHCP switch,
  // entries 0 and 2 on and entry 1 off.
  static QByteArray record(bool enable, bool dhcp) {
    QByteArray r(kSize, '\0');
    r[kEnable] = enable ? 1 : 0;
    r[kDhcp] = dhcp ? 1 : 0;
    r[kHasDhcp] = 1;
    RecordBytes::writeInt(r.data(), kSize, kPort, 4, 80);
    RecordBytes::writeInt(r.data(), kSize, kZone, 4, 13);
    for (int i = 0; i < kEntries; ++i) r[kEntryBase + i * kEntryBytes] = i == 1 ? 0 : 1;
    return r;
  }
  void load(SwitchedPage& page, const QByteArray& r) {
    page.hide();
    page.show();
    answer(kType, r);
    ASSERT_TRUE(page.isEnabled());
  }
  // Which rows of the Enable switch can be used, in table order.
  static QVector<bool> enableRows(const SwitchedPage& page) {
    return {page.dhcp->isEnabled(),   page.address->isEnabled(),   page.port->isEnabled(),
            page.custom->isEnabled(), page.automatic->isEnabled(), page.test->isEnabled()};
  }
  static QVector<bool> all(bool usable) { return QVector<bool>(6, usable); }
};

TEST_F(BoundEnableRuleTest, RowsFollowTheirSwitchOnLoadAndToggleAndTheSwitchStaysUsable) {
  SwitchedPage page;
  load(page, record(false, false));
  EXPECT_TRUE(page.enable->isEnabled());
  EXPECT_EQ(enableRows(page), all(false));
  page.enable->click();
  EXPECT_EQ(enableRows(page), all(true));
  page.enable->click();
  EXPECT_EQ(enableRows(page), all(false));
  // A record with the switch on shows its rows usable on the next load.
  load(page, record(true, false));
  EXPECT_EQ(enableRows(page), all(true));
  widgettest::saveScreenshot(page);
}

TEST_F(BoundEnableRuleTest, ChainedSwitchesRuleWhatTheirOwnSwitchRules) {
  SwitchedPage page;
  load(page, record(true, true));
  // DHCP on hands the address to the device; the port stays the operator's.
  EXPECT_TRUE(page.dhcp->isEnabled());
  EXPECT_FALSE(page.address->isEnabled());
  EXPECT_TRUE(page.port->isEnabled());
  page.dhcp->click();
  EXPECT_TRUE(page.address->isEnabled());
  // Enable off: DHCP is unusable, and so is what DHCP off would free.
  page.enable->click();
  EXPECT_FALSE(page.dhcp->isEnabled());
  EXPECT_FALSE(page.address->isEnabled());
  page.enable->click();
  EXPECT_TRUE(page.address->isEnabled());
  // An OFF/ON combo rules its row as a check box does.
  EXPECT_FALSE(page.level->isEnabled());
  page.mode->setCurrentIndex(1);
  EXPECT_TRUE(page.level->isEnabled());
  page.mode->setCurrentIndex(0);
  EXPECT_FALSE(page.level->isEnabled());
}

TEST_F(BoundEnableRuleTest, AHiddenSwitchRulesByTheStateItsRecordGivesIt) {
  for (const bool dhcp : {false, true}) {
    SwitchedPage page;
    QByteArray r = record(true, dhcp);
    r[kHasDhcp] = 0;  // the device offers no DHCP switch: its box is hidden
    load(page, r);
    EXPECT_FALSE(page.dhcp->isVisibleTo(&page));
    EXPECT_EQ(page.address->isEnabled(), !dhcp);
  }
}

TEST_F(BoundEnableRuleTest, ASuccessfulSaveKeepsTheRulesOfTheFormItReloads) {
  for (const bool dhcp : {false, true}) {
    SwitchedPage page;
    load(page, record(true, dhcp));
    page.mode->setCurrentIndex(1);
    page.enable->click();
    page.mode->setCurrentIndex(0);
    ASSERT_EQ(enableRows(page), all(false));
    page.onSaveConfig();
    ASSERT_FALSE(page.isEnabled());
    saved(kType, 1);
    ASSERT_TRUE(page.isEnabled());
    EXPECT_EQ(enableRows(page), all(false)) << dhcp;
    EXPECT_FALSE(page.level->isEnabled()) << dhcp;
    // Switched on again, DHCP still rules the address as the record says.
    page.enable->click();
    EXPECT_EQ(page.address->isEnabled(), !dhcp);
    EXPECT_EQ(page.port->isEnabled(), true);
  }
}

TEST_F(BoundEnableRuleTest, AnEntrySwitchShowsTheRulesOfTheEntryShown) {
  SwitchedPage page;
  load(page, record(true, false));
  EXPECT_TRUE(page.entryOn->isEnabled());
  EXPECT_TRUE(page.server->isEnabled());
  page.protocol->setCurrentIndex(1);  // entry 1 is off
  EXPECT_TRUE(page.entryOn->isEnabled());
  EXPECT_FALSE(page.server->isEnabled());
  page.protocol->setCurrentIndex(2);
  EXPECT_TRUE(page.server->isEnabled());
  // Switched off here, saved, and shown again after the reload: still off.
  page.entryOn->click();
  EXPECT_FALSE(page.server->isEnabled());
  page.onSaveConfig();
  saved(kType, 1);
  EXPECT_EQ(page.protocol->currentIndex(), 2);
  EXPECT_FALSE(page.server->isEnabled());
  page.protocol->setCurrentIndex(0);
  EXPECT_TRUE(page.server->isEnabled());
}

// The reload after a save leaves what the page's own code made of its
// widgets, and changes them only where the record's gates now say otherwise.
TEST_F(BoundEnableRuleTest, AReloadKeepsThePagesOwnStatesAndFollowsTheGates) {
  SwitchedPage page;
  load(page, record(true, false));
  page.mode->setEnabled(false);  // the page's own rule
  page.level->hide();
  ConfigRecordBinder* binder = page.binder();
  binder->reload();
  EXPECT_FALSE(page.mode->isEnabled());
  EXPECT_TRUE(page.level->isHidden());
  EXPECT_TRUE(page.address->isEnabled());
  // The record stops holding its DHCP switch, then holds it again.
  page.m_record[kHasDhcp] = 0;
  binder->reload();
  EXPECT_TRUE(page.dhcp->isHidden());
  page.m_record[kHasDhcp] = 1;
  binder->reload();
  EXPECT_FALSE(page.dhcp->isHidden());
  // A load shows the record as the table says, whatever the page did.
  binder->load();
  EXPECT_TRUE(page.mode->isEnabled());
  EXPECT_FALSE(page.level->isHidden());
}

TEST_F(BoundEnableRuleTest, AReadOnlyFormKeepsEveryRuledRowLocked) {
  SwitchedPage page;
  page.setRowKind(ConfigPageRow::ReadOnly);
  load(page, record(true, false));
  EXPECT_EQ(enableRows(page), all(false));
  page.enable->setChecked(false);
  page.enable->setChecked(true);
  EXPECT_EQ(enableRows(page), all(false));
}

}  // namespace
}  // namespace configtest
