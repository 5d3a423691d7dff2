// The alarm family's two containers of their own kind on the fake engine,
// which no button of the dialog offers: the video detection tabs and the
// alarm input and output tabs, each built by its row under its own name with
// the row of Apply, OK and Cancel acting on the tab in front, every show
// starting on the first tab shown; the alarm tabs both on every binding, the
// detection tabs by the device's capability bytes.
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <functional>
#include <memory>

#include "ConfigFixture.h"
#include "alarm/CAlarmIOConfig.h"
#include "alarm/CAlarmInputConfig.h"
#include "alarm/CAlarmOutputConfig.h"
#include "alarm/CVDVideoLoss.h"
#include "alarm/CVideoDetectConfig.h"
#include "binding/RecordBytes.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "widgets/frames/CTabWidget.h"

namespace configtest {
namespace {

constexpr int kDevice = 7;
constexpr int kMotionByte = 13;
constexpr int kMaskingByte = 14;
constexpr int kVideoLossByte = 15;
constexpr int kVideoLossBlock = 24;

class AlarmContainersTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    registerConfigPages(ConfigPageTable::instance());
  }
  // A recorder of four channels, four alarm inputs and `outputs` outputs,
  // bound on channel.
  static void device(int id, int outputs) {
    addDevice(id, 4, 0, 4);
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().devices[id].AlarmChan = outputs;
  }
  void offer(std::initializer_list<int> bytes) {
    for (int b : {kMotionByte, kMaskingByte, kVideoLossByte}) m_capabilities[b] = 0;
    for (int b : bytes) m_capabilities[b] = 1;
  }
  // The container's own button (its tab pages have hidden ones of the same names).
  static QToolButton* button(QWidget& c, const char* name) {
    for (QToolButton* b : c.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (b->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name)) return b;
    return nullptr;
  }
  static QStringList shownTitles(const CConfigTabContainer& c) {
    QStringList titles;
    for (int i = 0; i < c.tabCount(); ++i)
      if (c.tabShown(i)) titles << c.tabs()->tabText(i);
    return titles;
  }
  // Saves of a record type on the bound channel.
  size_t saves(int type) const {
    return callCount("SetDeviceConfig(7," + std::to_string(m_router->currentChannel()) + "," +
                     std::to_string(type) + ",");
  }
  size_t reads(int type) const {
    return callCount("GetDeviceConfig(7," + std::to_string(m_router->currentChannel()) + "," +
                     std::to_string(type) + ",");
  }
};

TEST_F(AlarmContainersTest, TheirRowsBuildThemUnderTheirNamesWithTheirButtons) {
  const struct Case {
    int functionId;
    const char* objectName;
    QStringList titles;
    std::function<bool(QWidget*)> ofItsClass;
  } cases[] = {
      {ConfigFunctionId::VideoDetectTabs,
       "DeviceConfigWidget_CVideoDetectConfig",
       {"Motion Detect", "Camera Masking", "Video Loss"},
       [](QWidget* w) { return qobject_cast<CVideoDetectConfig*>(w) != nullptr; }},
      {ConfigFunctionId::AlarmInOutTabs,
       "DeviceConfigWidget_CAlarmIOConfig",
       {"Alarm Input", "Alarm Output"},
       [](QWidget* w) { return qobject_cast<CAlarmIOConfig*>(w) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objectName);
    const ConfigPageRow* row = ConfigPageTable::instance().find(c.functionId);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
    std::unique_ptr<QWidget> page(buildConfigPage(*row, nullptr));
    EXPECT_TRUE(c.ofItsClass(page.get()));
    auto* container = qobject_cast<CConfigTabContainer*>(page.get());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->objectName(), QLatin1String(c.objectName));
    QStringList titles;
    for (int i = 0; i < container->tabCount(); ++i) titles << container->tabs()->tabText(i);
    EXPECT_EQ(titles, c.titles);
    const char* texts[] = {"Apply", "OK", "Cancel"};
    int i = 0;
    for (const char* name : {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}) {
      QToolButton* b = button(*container, name);
      ASSERT_TRUE(b) << name;
      EXPECT_EQ(b->objectName(), QStringLiteral("WhiteToolButton"));
      EXPECT_EQ(b->text(), QLatin1String(texts[i++]));
      EXPECT_EQ(b->size(), QSize(80, 35)) << name;
    }
  }
}

TEST_F(AlarmContainersTest, TheAlarmTabsBothShowOnEveryBindingAndEachShowStartsOnTheInput) {
  // The panel offers the input page on a channel only and the output page on
  // a device with outputs only: the container holds both whatever is bound.
  const struct Binding {
    int outputs;
    int channel;
  } bindings[] = {{2, 1}, {2, -1}, {0, 1}, {0, -1}};
  CAlarmIOConfig container;
  container.resize(920, 700);
  for (const Binding& b : bindings) {
    SCOPED_TRACE(b.outputs * 10 + b.channel);
    device(kDevice, b.outputs);
    bind(kDevice, b.channel);
    container.showTab(1);
    container.hide();
    container.show();
    EXPECT_EQ(shownTitles(container), (QStringList{"Alarm Input", "Alarm Output"}));
    EXPECT_EQ(container.currentPage(), container.tab(0));
  }

  // Apply with "Alarm Output" in front saves the output record only.
  device(kDevice, 2);
  bind(kDevice, 1);
  QSignalSpy back(&container, &CConfigTabContainer::returnToMainPanel);
  container.hide();
  container.show();
  ASSERT_TRUE(container.showTab(1));
  QByteArray outputs(CAlarmOutputConfig::kSize, '\0');
  RecordBytes::writeInt(outputs.data(), int(outputs.size()), CAlarmOutputConfig::kCount, 4, 2);
  answer(CAlarmOutputConfig::kType, outputs);
  widgettest::saveScreenshot(container, QStringLiteral("_output"));
  button(container, "toolButtonApply")->click();
  EXPECT_EQ(saves(CAlarmOutputConfig::kType), 1u);
  EXPECT_EQ(saves(CAlarmInputConfig::kType), 0u);
  EXPECT_EQ(back.count(), 0);
  saved(CAlarmOutputConfig::kType, 1);

  // Shown again: "Alarm Input" in front, its record read anew; Cancel goes
  // back and saves nothing.
  const size_t inputReads = reads(CAlarmInputConfig::kType);
  container.hide();
  container.show();
  EXPECT_EQ(container.currentPage(), container.tab(0));
  EXPECT_EQ(reads(CAlarmInputConfig::kType), inputReads + 1);
  button(container, "toolButtonCancel")->click();
  EXPECT_EQ(back.count(), 1);
  EXPECT_EQ(saves(CAlarmOutputConfig::kType) + saves(CAlarmInputConfig::kType), 1u);
}

TEST_F(AlarmContainersTest, TheDetectionTabsFollowTheBytesOfTheDeviceShownAndOkAlwaysGoesBack) {
  device(kDevice, 2);
  device(8, 2);
  bind(kDevice, 1);
  CVideoDetectConfig container;
  container.resize(1000, 820);
  QSignalSpy back(&container, &CConfigTabContainer::returnToMainPanel);
  const struct Case {
    std::initializer_list<int> bytes;
    QStringList shown;
  } cases[] = {
      {{kMotionByte, kMaskingByte, kVideoLossByte}, {"Motion Detect", "Camera Masking", "Video Loss"}},
      {{kMaskingByte, kVideoLossByte}, {"Camera Masking", "Video Loss"}},
      {{kMotionByte, kVideoLossByte}, {"Motion Detect", "Video Loss"}},
      {{kVideoLossByte}, {"Video Loss"}},
  };
  QVector<QWidget*> pages;
  for (int i = 0; i < container.tabCount(); ++i) pages << container.tab(i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.join(QLatin1Char(',')).toStdString());
    offer(c.bytes);
    container.showTab(2);
    container.hide();
    container.show();
    EXPECT_EQ(shownTitles(container), c.shown);
    ASSERT_TRUE(container.currentPage());
    EXPECT_EQ(container.tabs()->tabText(container.tabs()->currentIndex()), c.shown.first());
  }

  // Another device, without masking: its record decides; the pages are the same.
  bind(8, 1);
  offer({kMotionByte, kVideoLossByte});
  container.hide();
  container.show();
  EXPECT_EQ(shownTitles(container), (QStringList{"Motion Detect", "Video Loss"}));
  for (int i = 0; i < container.tabCount(); ++i) EXPECT_EQ(container.tab(i), pages[i]);

  // A save the video loss page refuses shows its message, sends nothing,
  // and OK goes back all the same.
  bind(kDevice, 1);
  offer({kVideoLossByte});
  container.hide();
  container.show();
  answer(CVDVideoLoss::kType, linkageRecord(CVDVideoLoss::kSize, kVideoLossBlock, CVDVideoLoss::kEnable));
  widgettest::saveScreenshot(container, QStringLiteral("_video_loss"));
  formWidget<QLineEdit>(*container.currentPage(), "lineEditRecordDelay")->setText(QStringLiteral("5"));
  clearToast();
  button(container, "toolButtonOK")->click();
  EXPECT_EQ(toast(), QStringLiteral("The time of record delay must be more than the 10!"));
  EXPECT_EQ(saves(CVDVideoLoss::kType), 0u);
  EXPECT_EQ(back.count(), 1);

  // No detection at all: no tab, Apply does nothing, OK only goes back.
  offer({});
  container.hide();
  container.show();
  EXPECT_TRUE(shownTitles(container).isEmpty());
  EXPECT_EQ(container.currentPage(), nullptr);
  button(container, "toolButtonApply")->click();
  EXPECT_EQ(back.count(), 1);
  button(container, "toolButtonOK")->click();
  EXPECT_EQ(back.count(), 2);
  EXPECT_EQ(callCount("SetDeviceConfig("), 0u);
}

}  // namespace
}  // namespace configtest
