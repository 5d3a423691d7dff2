#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <memory>
#include <utility>
#include <vector>

#include "core/pages/PageRegistry.h"

namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "pages_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives to process exit
  return *application;
}

class PageRegistryTest : public ::testing::Test {
 protected:
  PageRegistryTest() { app(); }
  PageRegistry m_registry;
  int m_made = 0;
  PageRegistry::Factory label(const QString& text) {
    return [this, text] {
      ++m_made;
      return new QLabel(text);
    };
  }
};

TEST_F(PageRegistryTest, OffersOnlyRegisteredPagesAndMakesANewPageEachTime) {
  EXPECT_FALSE(m_registry.contains(FunctionPageId::DeviceManager));
  EXPECT_EQ(m_registry.create(FunctionPageId::DeviceManager), nullptr);
  EXPECT_FALSE(m_registry.info(FunctionPageId::DeviceManager).has_value());

  ASSERT_TRUE(m_registry.registerPage(FunctionPageId::DeviceManager, "Device Manager", label("dm")));
  ASSERT_TRUE(m_registry.registerPage(FunctionPageId::Home, "Home", label("home")));
  EXPECT_EQ(m_registry.ids(), (QList<int>{FunctionPageId::Home, FunctionPageId::DeviceManager}));

  std::unique_ptr<QWidget> first(m_registry.create(FunctionPageId::DeviceManager));
  std::unique_ptr<QWidget> second(m_registry.create(FunctionPageId::DeviceManager));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first.get(), second.get());  // the caller owns what it asked for
  EXPECT_EQ(qobject_cast<QLabel*>(first.get())->text(), "dm");
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(m_made, 2);

  m_registry.unregisterPage(FunctionPageId::DeviceManager);
  EXPECT_FALSE(m_registry.contains(FunctionPageId::DeviceManager));
  EXPECT_EQ(m_registry.create(FunctionPageId::DeviceManager), nullptr);
}

TEST_F(PageRegistryTest, RefusesDuplicatesNegativeIdsAndEmptyFactories) {
  ASSERT_TRUE(m_registry.registerPage(7, "Remote Playback", label("first")));
  EXPECT_FALSE(m_registry.registerPage(7, "Other", label("second")));
  EXPECT_EQ(m_registry.info(7)->title, "Remote Playback");
  std::unique_ptr<QWidget> page(m_registry.create(7));
  EXPECT_EQ(qobject_cast<QLabel*>(page.get())->text(), "first");

  EXPECT_FALSE(m_registry.registerPage(-1, "Negative", label("x")));
  EXPECT_FALSE(m_registry.registerPage(9, "Empty", PageRegistry::Factory()));
  EXPECT_EQ(m_registry.ids(), QList<int>{7});
}

TEST_F(PageRegistryTest, KeepsTheRightEachPageNeeds) {
  struct Case {
    int id;
    int right;
  };
  // The rights of the function pages; pages not listed need none.
  const Case cases[] = {
      {1, UserRight::Monitor},       {2, UserRight::Monitor},       {5, UserRight::Monitor},
      {7, UserRight::Playback},      {8, UserRight::Playback},      {14, UserRight::DeviceConfig},
      {6, UserRight::DeviceManager}, {10, UserRight::ClientLog},    {15, UserRight::AlarmConfig},
      {52, UserRight::EMap},         {12, UserRight::ClientConfig}, {9, UserRight::Record},
      {13, UserRight::None},         {17, UserRight::None},         {51, UserRight::None}};
  for (const Case& c : cases) {
    ASSERT_TRUE(m_registry.registerPage(c.id, "page", label("p"))) << c.id;
    EXPECT_EQ(m_registry.info(c.id)->right, c.right) << c.id;
  }
  ASSERT_TRUE(m_registry.registerPage(60, "custom", UserRight::EMap, label("c")));
  EXPECT_EQ(m_registry.info(60)->right, UserRight::EMap);
}

TEST_F(PageRegistryTest, PassesPageRequestsOn) {
  QSignalSpy requested(&m_registry, &PageRegistry::pageRequested);
  m_registry.requestPage(FunctionPageId::LocalPlayback);
  ASSERT_EQ(requested.count(), 1);
  EXPECT_EQ(requested.at(0).at(0).toInt(), FunctionPageId::LocalPlayback);
}

}  // namespace

namespace {

TEST_F(PageRegistryTest, DeviceToolsAreAbsentUntilRegisteredThenOpenWithTheDevice) {
  std::vector<std::pair<QWidget*, int>> opened;
  QLabel parent("page");
  EXPECT_FALSE(m_registry.hasDeviceTool(DeviceToolId::NetworkDiagnosis));
  EXPECT_FALSE(m_registry.openDeviceTool(DeviceToolId::NetworkDiagnosis, &parent, 3));

  ASSERT_TRUE(m_registry.registerDeviceTool(DeviceToolId::NetworkDiagnosis,
                                            [&](QWidget* p, int device) { opened.emplace_back(p, device); }));
  EXPECT_TRUE(m_registry.hasDeviceTool(DeviceToolId::NetworkDiagnosis));
  EXPECT_FALSE(m_registry.hasDeviceTool(DeviceToolId::Configuration));
  EXPECT_TRUE(m_registry.openDeviceTool(DeviceToolId::NetworkDiagnosis, &parent, 3));
  // Not a device: nothing opens.
  EXPECT_FALSE(m_registry.openDeviceTool(DeviceToolId::NetworkDiagnosis, &parent, 0));
  EXPECT_FALSE(m_registry.openDeviceTool(DeviceToolId::Configuration, &parent, 3));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], std::make_pair(static_cast<QWidget*>(&parent), 3));

  // One opener per tool; refused registrations leave the first in place.
  EXPECT_FALSE(m_registry.registerDeviceTool(DeviceToolId::NetworkDiagnosis, [](QWidget*, int) {}));
  EXPECT_FALSE(m_registry.registerDeviceTool(-1, [](QWidget*, int) {}));
  EXPECT_FALSE(m_registry.registerDeviceTool(DeviceToolId::Configuration, PageRegistry::DeviceToolOpener()));
  EXPECT_FALSE(m_registry.hasDeviceTool(DeviceToolId::Configuration));
  EXPECT_TRUE(m_registry.openDeviceTool(DeviceToolId::NetworkDiagnosis, nullptr, 9));
  EXPECT_EQ(opened.back(), std::make_pair(static_cast<QWidget*>(nullptr), 9));

  m_registry.unregisterDeviceTool(DeviceToolId::NetworkDiagnosis);
  EXPECT_FALSE(m_registry.hasDeviceTool(DeviceToolId::NetworkDiagnosis));
  ASSERT_TRUE(m_registry.registerDeviceTool(DeviceToolId::Configuration, [](QWidget*, int) {}));
  m_registry.clear();
  EXPECT_FALSE(m_registry.hasDeviceTool(DeviceToolId::Configuration));
}

}  // namespace
