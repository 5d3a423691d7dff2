// The restore defaults page on the fake engine: the offer shows the optional
// groups, "All Default" follows the ten groups (hidden ones included), a
// restore sends the ticked groups with the offer bytes and byte 13 as read,
// a failed read sends nothing, every load starts unticked, and a success or
// a time-out logs the device out.
#include <QAbstractButton>
#include <QCheckBox>

#include "ConfigFixture.h"
#include "SentRecords.h"
#include "maintenance/CResumeDefaultConfig.h"

namespace {

constexpr int kDevice = 7;
const char* const kGroups[] = {"checkBoxGeneralConfig", "checkBoxEncodeConfig",    "checkBoxRecordConfig",
                               "checkBoxNetService",    "checkBoxNetCommonConfig", "checkBoxAlarmConfig",
                               "checkBoxCommConfig",    "checkBoxUserManager",     "checkBoxDisplayConfig",
                               "checkBoxCameraPara"};

// An offer: bytes 0 to 2 as given, byte 13 a value a restore must carry.
QByteArray offer(char common, char camera, char encode) {
  QByteArray r(CResumeDefaultConfig::kSize, '\0');
  r[0] = common;
  r[1] = camera;
  r[2] = encode;
  r[13] = 7;
  return r;
}

class ResumeDefaultPage : public configtest::ConfigTest {
 protected:
  EngineApi engineApi() const override {
    return maintenancetest::withSentRecords(facadetest::fakeEngineApi());
  }
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 4, 0);
    bind(kDevice, -1);
  }
  void TearDown() override {
    m_page.reset();
    ConfigTest::TearDown();
  }
  void open(const QByteArray& record, int result = 1) {
    if (!m_page) m_page = std::make_unique<CResumeDefaultConfig>();
    m_page->hide();
    m_page->show();
    answer(CResumeDefaultConfig::kType, record, result);
  }
  QCheckBox* box(const char* name) const { return m_page->findChild<QCheckBox*>(name); }
  QAbstractButton* button(const char* formName) const {
    for (QAbstractButton* b : m_page->findChildren<QAbstractButton*>())
      if (b->property("formName").toString() == QLatin1String(formName)) return b;
    return nullptr;
  }
  // Bytes the last restore sent, or empty.
  static QByteArray lastSent() {
    const auto sent = maintenancetest::sentRecords();
    return sent.empty() ? QByteArray() : sent.back().bytes;
  }

  std::unique_ptr<CResumeDefaultConfig> m_page;
};

TEST_F(ResumeDefaultPage, TheOfferShowsTheOptionalGroupsAndAllDefaultTicksHiddenOnesToo) {
  open(offer(0, 1, 1));
  EXPECT_FALSE(box("checkBoxCommConfig")->isVisible());
  EXPECT_TRUE(box("checkBoxCameraPara")->isVisible());
  EXPECT_TRUE(box("checkBoxEncodeConfig")->isVisible());
  widgettest::saveScreenshot(*m_page, "_offer");
  // Every shown box ticked: "All Default" stays unticked while the hidden one is not.
  for (const char* name : kGroups)
    if (box(name)->isVisible()) box(name)->click();
  EXPECT_FALSE(box("checkBoxAllDefault")->isChecked());
  box("checkBoxCommConfig")->setChecked(true);
  EXPECT_TRUE(box("checkBoxAllDefault")->isChecked()) << "the tenth box ticks it";
  box("checkBoxRecordConfig")->click();
  EXPECT_FALSE(box("checkBoxAllDefault")->isChecked()) << "any unticked box unticks it";

  box("checkBoxAllDefault")->click();
  for (const char* name : kGroups) EXPECT_TRUE(box(name)->isChecked()) << name;
  button("toolButtonApply")->click();
  const QByteArray all = QByteArray::fromHex(
      "000101"
      "01010101010101010101"
      "07");
  EXPECT_EQ(lastSent().toHex(), all.toHex()) << "the hidden common group is restored too";
  EXPECT_EQ(maintenancetest::sentRecords().back().type, CResumeDefaultConfig::kType);
}

TEST_F(ResumeDefaultPage, ARestoreSendsTheTickedGroupsAndEachLoadStartsUnticked) {
  struct Case {
    const char* name;
    std::vector<const char*> ticked;
    const char* groups;  // bytes 3 to 12 in hex
  };
  const Case cases[] = {
      {"nothing ticked", {}, "00000000000000000000"},
      {"record and users", {"checkBoxRecordConfig", "checkBoxUserManager"}, "00000100000000010000"},
      {"network and display", {"checkBoxNetCommonConfig", "checkBoxDisplayConfig"}, "00000000010000000100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(offer(1, 0, 1));
    for (const char* name : kGroups) EXPECT_FALSE(box(name)->isChecked()) << name;
    for (const char* name : c.ticked) box(name)->click();
    button("toolButtonOK")->click();
    EXPECT_EQ(lastSent().toHex(), (QByteArray("010001") + c.groups + "07"));
    saved(CResumeDefaultConfig::kType, 0);
  }
}

TEST_F(ResumeDefaultPage, AFailedReadSendsNothing) {
  open(QByteArray(), 0);
  EXPECT_TRUE(button("toolButtonCancel")->isEnabled());
  EXPECT_FALSE(button("toolButtonApply")->isEnabled());
  m_page->onSaveConfig();
  EXPECT_TRUE(maintenancetest::sentRecords().empty());
}

TEST_F(ResumeDefaultPage, ASuccessOrATimeOutLogsTheDeviceOutAndAFailureDoesNot) {
  struct Case {
    int result;
    size_t logouts;
  };
  const Case cases[] = {{1, 1}, {-4, 1}, {0, 0}, {-100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    open(offer(1, 1, 1));
    facadetest::fakeEngine().takeCalls();
    button("toolButtonApply")->click();
    saved(CResumeDefaultConfig::kType, c.result);
    EXPECT_EQ(callCount("DeviceLoginOrLogout(7,0"), c.logouts);
    EXPECT_EQ(callCount("DeviceLoginOrLogout(7,1"), c.logouts) << "asked to log in again";
    EXPECT_TRUE(m_page->isEnabled());
  }
}

}  // namespace
