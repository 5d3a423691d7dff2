// The channel pages as tabs of the channel manager container, which no
// button offers: which tabs a device shows.
#include <memory>

#include "ConfigFixture.h"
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
  auto* container = qobject_cast<CConfigTabContainer*>(page.get());
  ASSERT_TRUE(container);
  ASSERT_EQ(container->tabCount(), 3);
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

}  // namespace
}  // namespace configtest
