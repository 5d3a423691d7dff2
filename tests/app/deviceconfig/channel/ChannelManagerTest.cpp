// The channel pages as tabs of the channel manager container, which no
// button offers: which tabs a device shows, its Apply, OK and Cancel on the
// tab in front, the digital page left idle by OK and Cancel, and the remote
// channel answers it hands on to the digital page, checked.
#include <QCheckBox>
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>
#include <memory>

#include "ChannelRecordFixture.h"
#include "channel/CChannelManagerConfig.h"
#include "channel/CRemoteChannelDlg.h"
#include "framework/CConfigTabContainer.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"

namespace configtest {
namespace {

class ChannelManagerTest : public ConfigTest {};

TEST_F(ChannelManagerTest, TheDigitalChannelsShowOnANetworkRecorderAndTheModeAlways) {
  registerConfigPages(ConfigPageTable::instance());
  const ConfigPageRow* row = ConfigPageTable::instance().find(ConfigFunctionId::ChannelManager);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->kind, ConfigPageRow::TestOnly);
  std::unique_ptr<QWidget> page(buildConfigPage(*row, nullptr));
  auto* container = qobject_cast<CChannelManagerConfig*>(page.get());
  ASSERT_TRUE(container);
  EXPECT_EQ(container->objectName(), QStringLiteral("DeviceConfigWidget_CChannelManagerConfig"));
  ASSERT_EQ(container->tabCount(), 3);
  EXPECT_EQ(container->digitalPage(), container->tab(0));
  struct Case {
    int deviceType, analog, digital, channel;
    bool digitalTab, statusTab;
  } cases[] = {
      {3, 4, 4, -1, true, true},    // a network recorder with digital channels
      {3, 4, 4, 5, true, true},     // one of them
      {3, 4, 4, 1, false, true},    // an analog channel has no digital entry
      {1, 4, 4, -1, false, true},   // another kind of recorder
      {3, 4, 0, -1, false, false},  // no digital channels
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType * 1000 + c.digital * 10 + c.channel);
    addDevice(20, c.analog, c.digital, 0, c.deviceType);
    bind(20, c.channel);
    container->applyGates();
    EXPECT_EQ(container->tabShown(0), c.digitalTab);
    EXPECT_EQ(container->tabShown(1), c.statusTab);
    EXPECT_TRUE(container->tabShown(2));
  }
  ConfigPageTable::instance().clear();
}

// The container's own button (its tab pages have hidden ones of the same names).
QToolButton* ownButton(QWidget& c, const char* name) {
  for (QToolButton* b : c.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (b->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name)) return b;
  return nullptr;
}

TEST_F(ChannelManagerTest, OkSavesTheTabInFrontAndLeavesTheDigitalPageIdleUntilItsNextFill) {
  registerConfigPages(ConfigPageTable::instance());
  addDevice(20, 4, 4, 0, 3);
  bind(20, -1);
  CChannelManagerConfig container;
  container.resize(900, 700);
  QSignalSpy back(&container, &CConfigTabContainer::returnToMainPanel);
  CDigitalChannelConfig* digital = container.digitalPage();
  ASSERT_TRUE(digital);
  const auto saves = [](int type) {
    return callCount("SetDeviceConfig(20,-1," + std::to_string(type) + ",");
  };
  // Channel 5 of the four from 4 is off, the others on.
  QByteArray record = digitalRecord(4, 4, 0, {});
  record[blockAt(1) + CDigitalChannelConfig::kEnable] = 0;
  const auto load = [&] {
    container.hide();
    container.show();
    EXPECT_EQ(container.currentPage(), digital);
    answer(CDigitalChannelConfig::kType, record);
    ASSERT_TRUE(digital->loaded());
  };
  auto* channels = formWidget<QComboBox>(*digital, "comboBoxChannel");
  auto* enable = formWidget<QCheckBox>(*digital, "checkBoxEnable");
  ASSERT_TRUE(channels && enable);
  load();
  // Loaded, choosing a channel shows it.
  channels->setCurrentIndex(0);
  EXPECT_TRUE(enable->isChecked());
  channels->setCurrentIndex(1);
  EXPECT_FALSE(enable->isChecked());
  widgettest::saveScreenshot(container);
  ownButton(container, "toolButtonApply")->click();
  EXPECT_EQ(saves(CDigitalChannelConfig::kType), 1u);
  EXPECT_EQ(back.count(), 0);
  saved(CDigitalChannelConfig::kType, 1);

  // OK saves, goes back and leaves the page idle: a channel chosen late
  // shows nothing until the page is filled again.
  ownButton(container, "toolButtonOK")->click();
  EXPECT_EQ(saves(CDigitalChannelConfig::kType), 2u);
  EXPECT_EQ(back.count(), 1);
  EXPECT_FALSE(digital->loaded());
  saved(CDigitalChannelConfig::kType, 1);
  channels->setCurrentIndex(0);
  EXPECT_FALSE(enable->isChecked());

  // Cancel leaves it idle too, and saves nothing.
  load();
  ownButton(container, "toolButtonCancel")->click();
  EXPECT_EQ(back.count(), 2);
  EXPECT_FALSE(digital->loaded());
  EXPECT_EQ(saves(CDigitalChannelConfig::kType), 2u);
  EXPECT_EQ(callCount("SetDeviceConfig("), 2u);
  ConfigPageTable::instance().clear();
}

TEST_F(ChannelManagerTest, RemoteChannelAnswersHandedToTheContainerReachTheDigitalPageChecked) {
  registerConfigPages(ConfigPageTable::instance());
  addDevice(20, 4, 4, 0, 3);
  bind(20, -1);
  CChannelManagerConfig container;
  CDigitalChannelConfig* digital = container.digitalPage();
  ASSERT_TRUE(digital);
  QSignalSpy config(digital, &CDigitalChannelConfig::updateDigRemoteChannelConfig);
  QSignalSpy search(digital, &CDigitalChannelConfig::updateDigRemoteChannelSearchDevice);
  QSignalSpy address(digital, &CDigitalChannelConfig::updateDigitalChannelModifyDeviceIP);

  // A device entry of its size goes on; a shorter one is no entry.
  emit container.updateDigRemoteChannelConfig(20, 4, 64, QByteArray(CRemoteChannelDlg::kInfoBytes - 1, 'x'),
                                              1);
  EXPECT_EQ(config.count(), 0);
  emit container.updateDigRemoteChannelConfig(20, 4, 64, QByteArray(CRemoteChannelDlg::kInfoBytes, '\0'), 1);
  ASSERT_EQ(config.count(), 1);
  EXPECT_EQ(config.at(0).at(4).toInt(), 1);
  // A list shorter than the one asked for is a failed search.
  emit container.updateDigRemoteChannelSearchDevice(20, 4, 65, QByteArray(16, 'x'), 1,
                                                    CRemoteChannelDlg::kSearchLocal);
  ASSERT_EQ(search.count(), 1);
  EXPECT_EQ(search.at(0).at(3).value<char*>(), nullptr);
  EXPECT_EQ(search.at(0).at(4).toInt(), 0);
  emit container.updateDigRemoteChannelSearchDevice(
      20, 4, 65, QByteArray(CRemoteChannelDlg::kLocalBytes, '\0'), 1, CRemoteChannelDlg::kSearchLocal);
  ASSERT_EQ(search.count(), 2);
  EXPECT_EQ(search.at(1).at(4).toInt(), 1);
  emit container.updateDigitalChannelModifyDeviceIP(20, 4, 66, -11);
  ASSERT_EQ(address.count(), 1);
  EXPECT_EQ(address.at(0).at(3).toInt(), -11);
  ConfigPageTable::instance().clear();
}

}  // namespace
}  // namespace configtest
