// The intelligent alarm container on the fake engine: its tabs follow the
// bound device's capability bytes on every show, on a channel as on the
// device itself, with the first shown tab current, its own Apply and OK save
// the tab shown and no other, OK goes back to the panel, a tab whose read
// failed sends nothing, and without a tab
// Apply and OK call no page and OK still goes back.
#include <QSignalSpy>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "intelligent/CBlurCheckAlarmConfig.h"
#include "intelligent/CFaceDetectConfig.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CLPRDetectConfig.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

constexpr int kBlurByte = 31;
constexpr int kPlateByte = 178;
constexpr int kFaceByte = 181;

struct Tab {
  int type;
  int size;
  int block;
};
const Tab kBlur{CBlurCheckAlarmConfig::kType, CBlurCheckAlarmConfig::kSize, CBlurCheckAlarmConfig::kBlock};
const Tab kPlate{CLPRDetectConfig::kType, CLPRDetectConfig::kSize, CLPRDetectConfig::kBlock};
const Tab kFace{CFaceDetectConfig::kType, CFaceDetectConfig::kSize, CFaceDetectConfig::kBlock};

class IntelligentAlarmContainerTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    registerConfigPages(ConfigPageTable::instance());
    addDevice(7, 2, 2);
    bind(7, 1);
  }
  void offer(std::initializer_list<int> bytes) {
    for (int b : {kBlurByte, kPlateByte, kFaceByte}) m_capabilities[b] = 0;
    for (int b : bytes) m_capabilities[b] = 1;
  }
  // The container's own button (each tab page has hidden ones of the same names).
  static QToolButton* button(CIntelligentAlarmConfig& c, const char* name) {
    for (QToolButton* b : c.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name)) return b;
    return nullptr;
  }
  static size_t saves(const Tab& t) {
    return callCount("SetDeviceConfig(7,1," + std::to_string(t.type) + ",");
  }
  static size_t anySaves() { return callCount("SetDeviceConfig("); }
  void load(const Tab& t, int result = 1) {
    answer(t.type, result ? linkageRecord(t.size, t.block, 20) : QByteArray(), result);
  }
};

TEST_F(IntelligentAlarmContainerTest, TheRowBuildsTheContainerWithItsOwnButtons) {
  const ConfigPageRow* row = ConfigPageTable::instance().find(ConfigFunctionId::IntelligentAlarm);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
  std::unique_ptr<QWidget> page(buildConfigPage(*row, nullptr));
  auto* container = qobject_cast<CIntelligentAlarmConfig*>(page.get());
  ASSERT_TRUE(container);
  EXPECT_EQ(container->objectName(), QStringLiteral("DeviceConfigWidget_CIntelligentAlarmConfig"));
  for (const char* name : {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}) {
    QToolButton* b = button(*container, name);
    ASSERT_TRUE(b) << name;
    EXPECT_EQ(b->objectName(), QStringLiteral("WhiteToolButton"));
    EXPECT_EQ(b->size(), QSize(80, 35)) << name;
  }
  EXPECT_EQ(button(*container, "toolButtonApply")->text(), QStringLiteral("Apply"));
  EXPECT_EQ(button(*container, "toolButtonOK")->text(), QStringLiteral("OK"));
  EXPECT_EQ(button(*container, "toolButtonCancel")->text(), QStringLiteral("Cancel"));
}

TEST_F(IntelligentAlarmContainerTest, EveryShowOffersTheTabsOfTheBytesWithTheFirstCurrent) {
  CIntelligentAlarmConfig container;
  container.resize(920, 700);
  ASSERT_EQ(container.tabCount(), 3);
  const struct Case {
    std::initializer_list<int> bytes;
    bool shown[3];  // blur, plate, face
    int current;    // the tab made current, -1: none
  } cases[] = {
      {{kBlurByte, kPlateByte, kFaceByte}, {true, true, true}, 0},
      {{kPlateByte, kFaceByte}, {false, true, true}, 1},
      {{kFaceByte}, {false, false, true}, 2},
      {{kBlurByte, kFaceByte}, {true, false, true}, 0},
      {{}, {false, false, false}, -1},
  };
  // The bytes alone decide: on a channel as on the device itself.
  for (int channel : {1, -1}) {
    bind(7, channel);
    for (const Case& c : cases) {
      SCOPED_TRACE(channel);
      offer(c.bytes);
      // The operator had another tab current before leaving.
      container.showTab(2);
      container.hide();
      container.show();
      for (int t = 0; t < 3; ++t) EXPECT_EQ(container.tabShown(t), c.shown[t]) << c.current << " tab " << t;
      if (c.current < 0) {
        EXPECT_EQ(container.currentPage(), nullptr);
        continue;
      }
      EXPECT_EQ(container.currentPage(), container.tab(c.current)) << c.current;
    }
  }
  // The pages are the same objects on every show.
  offer({kBlurByte, kPlateByte, kFaceByte});
  QWidget* plate = container.tab(1);
  container.hide();
  container.show();
  EXPECT_EQ(container.tab(1), plate);
  EXPECT_TRUE(qobject_cast<CLPRDetectConfig*>(plate));
}

TEST_F(IntelligentAlarmContainerTest, ApplyAndOkSaveTheTabShownOnlyAndOkGoesBack) {
  offer({kBlurByte, kPlateByte, kFaceByte});
  CIntelligentAlarmConfig container;
  container.resize(920, 700);
  QSignalSpy back(&container, &CIntelligentAlarmConfig::returnToMainPanel);
  container.show();
  load(kBlur);
  ASSERT_TRUE(container.showTab(1));
  load(kPlate);
  widgettest::saveScreenshot(container);
  button(container, "toolButtonApply")->click();
  EXPECT_EQ(saves(kPlate), 1u);
  EXPECT_EQ(saves(kBlur), 0u);
  EXPECT_EQ(saves(kFace), 0u);
  EXPECT_EQ(back.count(), 0);
  saved(kPlate.type, 1);

  ASSERT_TRUE(container.showTab(0));
  load(kBlur);
  button(container, "toolButtonOK")->click();
  EXPECT_EQ(saves(kBlur), 1u);
  EXPECT_EQ(saves(kPlate), 1u);
  EXPECT_EQ(back.count(), 1);
  saved(kBlur.type, 1);

  button(container, "toolButtonCancel")->click();
  EXPECT_EQ(back.count(), 2);
  EXPECT_EQ(anySaves(), 2u);
}

TEST_F(IntelligentAlarmContainerTest, AFailedReadOrNoTabSendsNothing) {
  CIntelligentAlarmConfig container;
  QSignalSpy back(&container, &CIntelligentAlarmConfig::returnToMainPanel);
  // The face tab's read failed: its Apply is refused by the page.
  offer({kFaceByte});
  container.show();
  load(kFace, 0);
  button(container, "toolButtonApply")->click();
  container.onApply();
  EXPECT_EQ(anySaves(), 0u);

  // No tab at all: Apply and OK call no page; OK and Cancel go back.
  offer({});
  container.hide();
  container.show();
  ASSERT_EQ(container.currentPage(), nullptr);
  button(container, "toolButtonApply")->click();
  EXPECT_EQ(back.count(), 0);
  button(container, "toolButtonOK")->click();
  EXPECT_EQ(anySaves(), 0u);
  EXPECT_EQ(back.count(), 1);
  button(container, "toolButtonCancel")->click();
  EXPECT_EQ(back.count(), 2);
}

}  // namespace
}  // namespace configtest
