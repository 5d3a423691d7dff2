// The configuration dialog and its capability panel on the fake engine: the
// panel per device profile, page switching, binding rules, disconnects,
// snapshots for rule pages, PTZ orders and the device tool that opens it, and
// the skin pictures of the panel's buttons.
#include <QAbstractScrollArea>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ConfigDialogFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "core/pages/PageRegistry.h"
#include "editors/ConfigCaptureFiles.h"
#include "framework/CConfigPageBase.h"
#include "framework/CConfigTabContainer.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "panel/CDeviceConfigPanel.h"
#include "panel/PanelButtons.h"
#include "panel/PanelRules.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CButtonPanel.h"
#include "widgets/buttons/CFunToolButton.h"

void registerPages_deviceconfig(PageRegistry& registry);

namespace configtest {
namespace {

namespace F = ConfigFunctionId;

// A page that loads a small record, a name in it, standing in for every function.
class StandInPage : public CConfigPageBase {
 public:
  StandInPage(int functionId, QWidget* parent) : CConfigPageBase(parent) {
    setObjectName(QStringLiteral("StandIn%1").arg(functionId));
    initConfigBuffer(1000 + functionId, &m_record, 16);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Function %1").arg(functionId)));
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("editName"));
    layout->addWidget(name);
    RecordTable table;
    table.type = 1000 + functionId;
    table.size = 16;
    table.groups = {BoundGroup::block(0, {BoundField::text("editName", 0, 16)})};
    bindRecord(table);
  }
  char* m_record = nullptr;
};

class ConfigDialogTest : public ConfigDialogFixture {
 protected:
  void SetUp() override {
    ConfigDialogFixture::SetUp();
    usePageRows();
    ConfigPageTable& table = ConfigPageTable::instance();
    int count = 0;
    const PanelButton* buttons = PanelButtons::table(&count);
    for (int i = 0; i < count; ++i) {
      ConfigPageRow row;
      row.functionId = buttons[i].functionId;
      row.type = 1000 + row.functionId;
      row.size = 16;
      row.factory = [id = row.functionId](QWidget* parent) { return new StandInPage(id, parent); };
      table.add(row);
    }
    addDevice(7, 4, 4, 4);  // a recorder: 4 analog, 4 digital channels, 4 alarm inputs
    {
      std::lock_guard lock(facadetest::fakeEngine().mutex);
      facadetest::fakeEngine().devices[7].AlarmChan = 2;
    }
    addDevice(8, 1, 0, 0, DeviceConfigContext::kCameraDeviceType);  // a camera
    addDevice(9, 16, 0);                                            // a 16-channel recorder
    for (int id : {7, 8, 9}) announce(id);
    openDialog();
  }
  // A tree click on a device or channel.
  void click(long device, int channel) {
    m_dialog->onBindDeviceChannel(device, channel);
    m_dialog->panel()->onBindDeviceChannel(device, channel);
  }
  QByteArray capabilities(std::initializer_list<int> caps) {
    QByteArray record(DeviceConfigContext::kCapabilityBytes, '\0');
    for (int cap : caps) record[cap] = 1;
    return record;
  }
  std::set<int> shownFunctions() const {
    std::set<int> shown;
    int count = 0;
    const PanelButton* buttons = PanelButtons::table(&count);
    for (int i = 0; i < count; ++i) {
      if (m_dialog->panel()->isFunctionShown(buttons[i].functionId)) shown.insert(buttons[i].functionId);
    }
    return shown;
  }
};

TEST_F(ConfigDialogTest, PanelShowsEachProfilesFunctions) {
  struct Profile {
    const char* name;
    long device;
    int channel;
    std::initializer_list<int> caps;
    std::set<int> shown;
  } profiles[] = {
      {"recorder",
       7,
       -1,
       {PanelRules::kCapAlarmIo},
       {F::SystemConfig, F::Network, F::VersionInfo, F::Abnormality, F::UserManager, F::Default,
        F::MoreFunction, F::Log, F::DiskManager, F::RecordConfig, F::DigitalChannel, F::ChannelMode,
        F::ChannelStatus, F::AlarmOutput, F::OutputMode}},
      // A digital channel: no encode page without the digital-encode capability.
      {"recorder channel 5",
       7,
       5,
       {PanelRules::kCapVideoLoss},
       {F::VideoLoss, F::RecordConfig, F::DigitalChannel, F::ChannelStatus, F::OutputMode}},
      {"recorder channel 2",
       7,
       2,
       {PanelRules::kCapVideoLoss},
       {F::VideoLoss, F::Encode, F::RecordConfig, F::OutputMode}},
      {"camera",
       8,
       0,
       {PanelRules::kCapVideoLoss, PanelRules::kCapPtz},
       {F::SystemConfig, F::Network, F::VersionInfo, F::Abnormality, F::UserManager, F::Default,
        F::MoreFunction, F::Log, F::DiskManager, F::RecordConfig, F::Encode, F::CameraParam, F::Ptz,
        F::VideoLoss, F::OutputMode}},
      {"recorder without storage",
       7,
       -1,
       {PanelRules::kCapNoStorage},
       {F::SystemConfig, F::Network, F::VersionInfo, F::Abnormality, F::UserManager, F::Default,
        F::MoreFunction, F::Log, F::DigitalChannel, F::ChannelMode, F::ChannelStatus, F::AlarmOutput,
        F::OutputMode}},
      {"recorder with IPC parameters",
       7,
       5,
       {PanelRules::kCapIpcParam, PanelRules::kCapDigitalCamera},
       {F::IpcParam, F::RecordConfig, F::DigitalChannel, F::ChannelStatus, F::OutputMode}},
  };
  m_dialog->show();
  for (const Profile& p : profiles) {
    click(p.device, p.channel);
    answer(0, capabilities(p.caps));
    EXPECT_TRUE(m_dialog->panel()->isEnabled()) << p.name;
    EXPECT_TRUE(m_dialog->panel()->groupsEnabled()) << p.name;
    std::set<int> shown = shownFunctions();
    EXPECT_EQ(shown, p.shown) << p.name;
    widgettest::saveScreenshot(*m_dialog,
                               QStringLiteral("_") + QString::fromLatin1(p.name).replace(' ', '_'));
  }
}

TEST_F(ConfigDialogTest, AFunctionWithoutAPageIsNeverOffered) {
  ConfigPageTable::instance().clear();
  CDeviceConfigWidget dialog;
  m_router = dialog.router();
  dialog.show();
  dialog.onBindDeviceChannel(7, -1);
  dialog.panel()->onBindDeviceChannel(7, -1);
  answer(0, capabilities({}));
  EXPECT_FALSE(dialog.panel()->isFunctionShown(F::SystemConfig));
  EXPECT_FALSE(dialog.panel()->group(PanelButtons::kGeneral)->isVisible());
  m_router = m_dialog->router();
}

TEST_F(ConfigDialogTest, BindingDevice0DisablesTheGroupsAndKeepsTheContext) {
  m_dialog->show();
  click(7, -1);
  answer(0, capabilities({}));
  click(0, -1);
  EXPECT_FALSE(m_dialog->panel()->groupsEnabled());
  EXPECT_EQ(DeviceConfigContext::instance().deviceId, 7);
  // A late capability answer for the old binding changes nothing.
  emit m_logic->deviceConfigUpdated(7, -1, 0, capabilities({PanelRules::kCapVideoLoss}), 229, 1);
  EXPECT_FALSE(m_dialog->panel()->isFunctionShown(F::VideoLoss));
}

TEST_F(ConfigDialogTest, FunctionsSwitchPagesAndEachPageLoadsOnShow) {
  m_dialog->show();
  click(7, -1);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::SystemConfig);
  QWidget* page = m_dialog->page(F::SystemConfig);
  ASSERT_TRUE(page);
  EXPECT_EQ(m_dialog->currentPage(), page);
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,1036,"), 1u);
  EXPECT_FALSE(page->isEnabled());
  answer(1036, QByteArray(16, '\1'));
  EXPECT_TRUE(page->isEnabled());
  m_dialog->onFunctionSelected(F::IntelligentAlarm);  // no page: nothing happens
  EXPECT_EQ(m_dialog->currentPage(), page);
  m_dialog->onFunctionSelected(12345);
  EXPECT_EQ(m_dialog->currentPage(), page);
  // A page asks to go back.
  emit static_cast<CConfigPageBase*>(page)->returnToMainPanel();
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
  // The panel asks for the capabilities again and waits for them.
  EXPECT_FALSE(m_dialog->panel()->isEnabled());
  answer(0, capabilities({}));
  // Clicking a button opens its page.
  m_dialog->panel()->group(PanelButtons::kGeneral)->button(F::Network)->click();
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->page(F::Network));
  m_dialog->hide();
  m_dialog->show();
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
}

// The title says when the page shown holds edits not saved yet: typed,
// until undone, saved, or dropped by a reload.
TEST_F(ConfigDialogTest, TheTitleMarksThePageShownWhileItHoldsUnsavedEdits) {
  const QString title = QStringLiteral("Device Config");
  const QString marked = title + QLatin1String(CDeviceConfigWidget::kEditedMark);
  m_dialog->show();
  click(7, -1);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::SystemConfig);
  auto* page = static_cast<CConfigPageBase*>(m_dialog->page(F::SystemConfig));
  const int type = page->configType();
  answer(type, QByteArray("Gate").leftJustified(16, '\0'));
  auto* name = page->findChild<QLineEdit*>(QStringLiteral("editName"));
  ASSERT_TRUE(name);
  EXPECT_EQ(m_dialog->title(), title);
  QTest::keyClicks(name, QStringLiteral("s"));
  EXPECT_EQ(m_dialog->title(), marked);
  QCoreApplication::processEvents();  // the title strip lays the longer title out
  widgettest::saveScreenshot(*m_dialog, QStringLiteral("_edited"));
  QTest::keyClick(name, Qt::Key_Backspace);  // back to what the device holds
  EXPECT_EQ(m_dialog->title(), title);
  // A refused save keeps the edit and the mark; a saved one clears it.
  QTest::keyClicks(name, QStringLiteral("s"));
  page->onSaveConfig();
  saved(type, -1);
  EXPECT_EQ(m_dialog->title(), marked);
  page->onSaveConfig();
  saved(type, 1);
  EXPECT_EQ(m_dialog->title(), title);
  // Back on the panel the page is not shown; opened again it reloads and
  // the fresh record drops the edit.
  QTest::keyClicks(name, QStringLiteral("x"));
  EXPECT_EQ(m_dialog->title(), marked);
  m_dialog->onReturnMainPanel();
  EXPECT_EQ(m_dialog->title(), title);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::SystemConfig);
  answer(type, QByteArray("Gates").leftJustified(16, '\0'));
  EXPECT_EQ(name->text(), QStringLiteral("Gates"));
  EXPECT_EQ(m_dialog->title(), title);
  // Another page's edit is not the shown page's.
  QTest::keyClicks(name, QStringLiteral("x"));
  m_dialog->onFunctionSelected(F::Network);
  answer(1000 + F::Network, QByteArray(16, '\0'));
  EXPECT_EQ(m_dialog->title(), title);
}

TEST_F(ConfigDialogTest, ChannelClicksReturnToThePanelOrReloadThePage) {
  m_dialog->show();
  // A one-channel camera: the open page reloads for the channel.
  click(8, 0);
  answer(0, capabilities({PanelRules::kCapPtz}));
  m_dialog->onFunctionSelected(F::Ptz);
  const size_t before = callCount("GetDeviceConfig(8,0,1020,");
  QSignalSpy changed(m_dialog, &CDeviceConfigWidget::deviceChanged);
  click(8, -1);  // the camera's device entry returns to the panel
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
  click(8, 0);
  m_dialog->onFunctionSelected(F::Ptz);
  click(8, 0);  // the same channel again: only deviceChanged
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->page(F::Ptz));
  EXPECT_EQ(changed.size(), 3);
  EXPECT_EQ(callCount("GetDeviceConfig(8,0,1020,"), before + 1);
  // A 16-channel recorder: any channel click returns to the panel.
  click(9, 1);
  answer(0, capabilities({PanelRules::kCapVideoLoss}));
  m_dialog->onFunctionSelected(F::VideoLoss);
  click(9, 2);
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
}

// A page can make another channel the dialog's without being reloaded (a
// channel chosen on one tab is every tab's), and its reads can carry a
// selector of its own.
TEST_F(ConfigDialogTest, APageRebindsTheDialogWithoutAReloadAndSetsItsReadSelector) {
  m_dialog->show();
  click(7, 1);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::IpcParam);
  auto* page = qobject_cast<CConfigPageBase*>(m_dialog->page(F::IpcParam));
  ASSERT_TRUE(page);
  ASSERT_EQ(callCount("GetDeviceConfig(7,1,1058,p,16,-1)"), 1u);
  answer(1058, QByteArray(16, '\1'));
  QSignalSpy changed(m_dialog, &CDeviceConfigWidget::deviceChanged);
  emit page->cmaeraChannelChanged(7, 5);
  EXPECT_EQ(m_dialog->currentChannel(), 5);
  EXPECT_EQ(m_router->currentChannel(), 5);
  EXPECT_EQ(DeviceConfigContext::instance().channel, 5);
  EXPECT_EQ(m_dialog->currentPage(), page);
  EXPECT_EQ(callCount("GetDeviceConfig(7,5,1058,"), 0u);
  EXPECT_EQ(changed.size(), 1);
  // Its record was channel 1's: nothing of it goes to channel 5.
  EXPECT_FALSE(page->holdsRecord());

  page->setReadSelector(65534);
  page->refresh();
  EXPECT_EQ(callCount("GetDeviceConfig(7,5,1058,p,16,65534)"), 1u);
  answer(1058, QByteArray(16, '\1'));
  EXPECT_TRUE(page->holdsRecord());
  page->setReadSelector(DeviceConfigRouter::kRouterSelector);
  page->refresh();
  EXPECT_EQ(callCount("GetDeviceConfig(7,5,1058,p,16,-1)"), 1u);

  // The device itself goes back to the panel.
  emit page->cmaeraChannelChanged(7, -1);
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
  EXPECT_EQ(changed.size(), 2);
}

// A container of its own kind (no page base) that relays its tab's channel.
class RelayContainer : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;

 signals:
  void cmaeraChannelChanged(long lDeviceID, int nChannel);
};

TEST_F(ConfigDialogTest, AContainerOfItsOwnRelaysATabsChannelToTheDialog) {
  ConfigPageRow row;
  row.functionId = F::VideoDetectTabs;
  row.factory = [](QWidget* parent) { return new RelayContainer(parent); };
  ASSERT_TRUE(ConfigPageTable::instance().add(row));
  openDialog();  // rebuilt with the row
  m_dialog->show();
  click(7, 1);
  answer(0, capabilities({}));
  auto* relay = qobject_cast<RelayContainer*>(m_dialog->page(F::VideoDetectTabs));
  ASSERT_TRUE(relay);
  m_dialog->onFunctionSelected(F::VideoDetectTabs);
  emit relay->cmaeraChannelChanged(7, 3);
  EXPECT_EQ(m_dialog->currentChannel(), 3);
  EXPECT_EQ(m_router->currentChannel(), 3);
  EXPECT_EQ(m_dialog->currentPage(), relay);
}

// A page that follows the dialog's binding, as the overlay and import pages do.
class ListeningPage : public StandInPage {
  Q_OBJECT

 public:
  explicit ListeningPage(QWidget* parent, int functionId = F::TestContainer)
      : StandInPage(functionId, parent) {}
  QList<QPair<long, int>> heard;

 public slots:
  void onDeviceChanged(long device, int channel) { heard.append({device, channel}); }
};

// Opening the dialog builds none of its pages: each is built when it is
// first asked for, once, and then shown as before. One built after the
// binding hears the binding it missed, as if it had been there.
TEST_F(ConfigDialogTest, APageIsBuiltWhenFirstAskedForAndHearsTheBindingItMissed) {
  ConfigPageRow listening;
  listening.functionId = F::TestContainer;
  listening.factory = [](QWidget* parent) { return new ListeningPage(parent); };
  ASSERT_TRUE(ConfigPageTable::instance().add(listening));
  openDialog();
  m_dialog->show();
  // The stand-in pages (without a meta-object of their own), the panel not counted.
  const auto pagesBuilt = [this] {
    int built = 0;
    for (QObject* child : m_dialog->findChildren<CConfigPageBase*>())
      built += dynamic_cast<StandInPage*>(child) ? 1 : 0;
    return built;
  };
  EXPECT_EQ(pagesBuilt(), 0) << "no page is built by the opening";
  EXPECT_EQ(m_dialog->builtPage(F::SystemConfig), nullptr);
  click(7, 2);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::SystemConfig);
  QWidget* page = m_dialog->builtPage(F::SystemConfig);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(m_dialog->currentPage(), page);
  EXPECT_EQ(pagesBuilt(), 1) << "the one page asked for";
  m_dialog->onReturnMainPanel();
  m_dialog->onFunctionSelected(F::SystemConfig);
  EXPECT_EQ(m_dialog->builtPage(F::SystemConfig), page) << "built once";
  EXPECT_EQ(pagesBuilt(), 1);
  // Wired as a page built at the opening: it asks to go back.
  emit static_cast<CConfigPageBase*>(page)->returnToMainPanel();
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());

  auto* late = qobject_cast<ListeningPage*>(m_dialog->page(F::TestContainer));
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->heard, (QList<QPair<long, int>>{{7, 2}}));
  click(7, 3);
  EXPECT_EQ(late->heard.last(), (QPair<long, int>{7, 3}));
  EXPECT_EQ(m_dialog->page(12345), nullptr) << "a function without a row has no page";
}

// A container's tabs are built as each first shows (twenty network tabs
// built at once held the GUI thread too long), and each is wired as a page
// built at the opening: it hears the binding it missed and every later one,
// its edits mark the title, and it asks to go back.
TEST_F(ConfigDialogTest, AContainersTabIsBuiltWhenItFirstShowsAndWiredAsAnyPage) {
  constexpr int kTabs[] = {1001, 1002};
  ConfigPageTable& table = ConfigPageTable::instance();
  ASSERT_TRUE(table.add(containerRow(F::TestContainer, "Tabs", ConfigPageRow::TestOnly)));
  for (int id : kTabs) {
    ConfigPageRow tab;
    tab.containerId = F::TestContainer;
    tab.tabOrder = id;
    tab.title = id == kTabs[0] ? "First" : "Second";
    tab.type = 1000 + id;
    tab.size = 16;
    tab.factory = [id](QWidget* parent) { return new ListeningPage(parent, id); };
    ASSERT_TRUE(table.add(tab));
  }
  openDialog();
  m_dialog->show();
  click(7, 2);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::TestContainer);
  auto* container = qobject_cast<CConfigTabContainer*>(m_dialog->currentPage());
  ASSERT_TRUE(container);
  const auto tabPage = [container](int id) {
    return container->findChild<ListeningPage*>(QStringLiteral("StandIn%1").arg(id));
  };
  EXPECT_EQ(container->findChildren<ListeningPage*>().size(), 1) << "only the tab shown is built";
  ListeningPage* first = tabPage(kTabs[0]);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->heard, (QList<QPair<long, int>>{{7, 2}}));
  EXPECT_EQ(callCount("GetDeviceConfig(7,2,2001,"), 1u);
  EXPECT_EQ(callCount("GetDeviceConfig(7,2,2002,"), 0u);

  ASSERT_TRUE(container->showTab(1));
  ListeningPage* second = tabPage(kTabs[1]);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->heard, (QList<QPair<long, int>>{{7, 2}}));
  EXPECT_EQ(callCount("GetDeviceConfig(7,2,2002,"), 1u);
  answer(2002, QByteArray("Gate").leftJustified(16, '\0'));
  QTest::keyClicks(second->findChild<QLineEdit*>(QStringLiteral("editName")), QStringLiteral("s"));
  EXPECT_EQ(m_dialog->title(),
            QStringLiteral("Device Config") + QLatin1String(CDeviceConfigWidget::kEditedMark));
  widgettest::saveScreenshot(*m_dialog);
  // Shown again, the tab built before is the same page.
  container->showTab(0);
  container->showTab(1);
  EXPECT_EQ(tabPage(kTabs[1]), second);
  EXPECT_EQ(container->findChildren<ListeningPage*>().size(), 2);
  emit second->returnToMainPanel();
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
  click(7, 3);
  EXPECT_EQ(first->heard.last(), (QPair<long, int>{7, 3}));
  EXPECT_EQ(second->heard.last(), (QPair<long, int>{7, 3}));
}

// A page taller than the dialog's room, as the push message tab and the
// camera parameter page are.
class TallPage : public StandInPage {
 public:
  static constexpr int kHeight = 1000;
  TallPage(int functionId, QWidget* parent) : StandInPage(functionId, parent) { setMinimumHeight(kHeight); }
};

// The dialog keeps its size whatever pages and tabs were shown (it grew
// with each taller page first shown, 720 to 775 to 834 pixels): a page or
// a tab taller than its room scrolls there, at its own height.
TEST_F(ConfigDialogTest, TheDialogKeepsItsSizeAndATallPageOrTabScrollsInItsRoom) {
  constexpr int kTallTab = 1003;
  ConfigPageTable& table = ConfigPageTable::instance();
  ConfigPageRow tall;
  tall.functionId = F::IntelligentAlarm;
  tall.type = 1000 + tall.functionId;
  tall.size = 16;
  tall.factory = [](QWidget* parent) { return new TallPage(F::IntelligentAlarm, parent); };
  ASSERT_TRUE(table.add(tall));
  ASSERT_TRUE(table.add(containerRow(F::TestContainer, "Tabs", ConfigPageRow::TestOnly)));
  for (int id : {1001, kTallTab}) {
    ConfigPageRow tab;
    tab.containerId = F::TestContainer;
    tab.tabOrder = id;
    tab.title = "Tab";
    tab.type = 1000 + id;
    tab.size = 16;
    tab.factory = [id](QWidget* parent) -> QWidget* {
      return id == kTallTab ? new TallPage(id, parent) : new StandInPage(id, parent);
    };
    ASSERT_TRUE(table.add(tab));
  }
  openDialog();
  m_dialog->show();
  click(7, -1);
  answer(0, capabilities({}));
  const QSize size(CDeviceConfigWidget::kWidth, CDeviceConfigWidget::kHeight);
  ASSERT_EQ(m_dialog->size(), size);
  // A scroll bar of the page's room, shown.
  const auto scrolls = [](QWidget* page) {
    for (QWidget* up = page; up; up = up->parentWidget())
      if (auto* room = qobject_cast<QAbstractScrollArea*>(up)) return room->verticalScrollBar()->isVisible();
    return false;
  };

  m_dialog->onFunctionSelected(F::SystemConfig);
  QCoreApplication::processEvents();
  QWidget* plain = m_dialog->currentPage();
  EXPECT_FALSE(scrolls(plain)) << "a page that fits does not scroll";
  m_dialog->onFunctionSelected(F::IntelligentAlarm);
  QCoreApplication::processEvents();
  QWidget* page = m_dialog->currentPage();
  EXPECT_EQ(m_dialog->size(), size);
  EXPECT_GE(page->height(), TallPage::kHeight) << "not squeezed";
  EXPECT_TRUE(scrolls(page));
  widgettest::saveScreenshot(*m_dialog, QStringLiteral("_page"));

  m_dialog->onFunctionSelected(F::TestContainer);
  auto* container = qobject_cast<CConfigTabContainer*>(m_dialog->currentPage());
  ASSERT_TRUE(container);
  ASSERT_TRUE(container->showTab(1));
  QCoreApplication::processEvents();
  EXPECT_EQ(m_dialog->size(), size);
  EXPECT_GE(container->tab(1)->height(), TallPage::kHeight);
  EXPECT_TRUE(scrolls(container->tab(1)));
  widgettest::saveScreenshot(*m_dialog, QStringLiteral("_tab"));
  m_dialog->onReturnMainPanel();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_dialog->size(), size);
}

TEST_F(ConfigDialogTest, ContainersNoButtonOffersAreTestOnlyRows) {
  int count = 0;
  const PanelButton* buttons = PanelButtons::table(&count);
  for (int i = 0; i < count; ++i) EXPECT_FALSE(F::unoffered(buttons[i].functionId)) << buttons[i].functionId;
  ConfigPageTable table;
  for (int id : {F::TestContainer, F::VideoDetectTabs, F::AlarmInOutTabs, F::ChannelManager,
                 F::MaintenanceTabs, F::kUnofferedLast}) {
    ASSERT_TRUE(table.add(containerRow(id, "Tabs")));
    EXPECT_EQ(table.find(id)->kind, ConfigPageRow::TestOnly) << id;
  }
  ASSERT_TRUE(table.add(containerRow(F::kUnofferedLast + 1, "Tabs")));
  EXPECT_EQ(table.find(F::kUnofferedLast + 1)->kind, ConfigPageRow::Fields);
}

TEST_F(ConfigDialogTest, DisconnectOfTheBoundDeviceUnbindsTheDialog) {
  m_dialog->show();
  click(7, -1);
  answer(0, capabilities({}));
  m_dialog->onFunctionSelected(F::SystemConfig);
  emit m_logic->updateDeviceDisconnectStatus(9, 0);  // another device
  QCoreApplication::processEvents();
  EXPECT_EQ(m_dialog->currentDevice(), 7);
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->page(F::SystemConfig));
  emit m_logic->updateDeviceDisconnectStatus(7, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(m_dialog->currentDevice(), 0);
  EXPECT_EQ(m_dialog->currentPage(), m_dialog->panel());
  EXPECT_FALSE(m_dialog->panel()->groupsEnabled());
}

TEST_F(ConfigDialogTest, SnapshotsGoToTheRuleThatAskedThenToPlainReceivers) {
  click(7, 2);
  QSignalSpy plain(m_dialog, &CDeviceConfigWidget::updateCapturePic);
  QSignalSpy rule(m_dialog, &CDeviceConfigWidget::updateRuleCapturePic);
  m_dialog->onCatchRulePicture(3);
  m_dialog->onCatchPicture();
  // Into the configuration-capture folder, where the editors may delete it.
  const std::string folder = ConfigCaptureFiles::folder().toStdString();
  EXPECT_EQ(callCount("CaptureByChannel(7,2,0,\"" + folder + "/capture-"), 2u);
  emit m_logic->capturePictureByDeviceConfig(7, 2, 0, QStringLiteral("/tmp/a.jpg"));
  QCoreApplication::processEvents();
  ASSERT_EQ(rule.size(), 1);
  EXPECT_EQ(rule[0][1].toInt(), 3);
  EXPECT_EQ(plain.size(), 0);
  emit m_logic->capturePictureByDeviceConfig(7, 2, 0, QStringLiteral("/tmp/b.jpg"));
  QCoreApplication::processEvents();
  EXPECT_EQ(plain.size(), 1);
  EXPECT_EQ(rule.size(), 1);
  // A picture nobody asked for goes nowhere.
  emit m_logic->capturePictureByDeviceConfig(7, 2, 0, QStringLiteral("/tmp/c.jpg"));
  QCoreApplication::processEvents();
  EXPECT_EQ(plain.size(), 1);
  EXPECT_EQ(rule.size(), 1);
}

TEST_F(ConfigDialogTest, AServiceAnswerNamesThePageWhoseSignalAskedForIt) {
  click(7, 2);
  // Two pages ask through the dialog's slot, as pages do by their signals.
  QObject first;
  QObject second;
  for (QObject* page : {&first, &second})
    QObject::connect(page, &QObject::objectNameChanged, m_dialog, &CDeviceConfigWidget::onCatchPicture);
  QSignalSpy pictures(m_dialog, &CDeviceConfigWidget::updateCapturePic);
  second.setObjectName(QStringLiteral("asks"));
  first.setObjectName(QStringLiteral("asks"));
  emit m_logic->capturePictureByDeviceConfig(7, 2, 0, QStringLiteral("/tmp/a.jpg"));
  emit m_logic->capturePictureByDeviceConfig(7, 2, 0, QStringLiteral("/tmp/b.jpg"));
  QCoreApplication::processEvents();
  ASSERT_EQ(pictures.size(), 2);
  EXPECT_EQ(pictures[0][1].value<QObject*>(), &second);
  EXPECT_EQ(pictures[1][1].value<QObject*>(), &first);
}

TEST_F(ConfigDialogTest, PtzOrdersGoToTheBoundDeviceAndChannel) {
  click(7, 2);
  // Command, preset, target, speed, picture kind as the dome tracking
  // dialog gives them; the target word is not a window number: the bound
  // device moves, at the speed asked.
  m_dialog->onPtzControllOrder(19, 5, 300, 3, 4);
  EXPECT_EQ(callCount("SendPTZCtrl(7,2,19,5,3)"), 1u);
  EXPECT_EQ(callCount("SendPTZCommand("), 0u);
}

TEST_F(ConfigDialogTest, UpgradeProgressDisablesTheGroupsOfTheBoundDeviceOnly) {
  m_dialog->show();
  click(7, -1);
  answer(0, capabilities({}));
  emit m_logic->updateDeviceUpgradeProgress(9, 0, 0, 40, 5, 0);
  QCoreApplication::processEvents();
  EXPECT_TRUE(m_dialog->panel()->groupsEnabled());
  emit m_logic->updateDeviceUpgradeProgress(7, 0, 0, 40, 5, 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_dialog->panel()->groupsEnabled());
}

TEST_F(ConfigDialogTest, TheDeviceToolOpensTheDialogForTheDevice) {
  PageRegistry registry;
  registerPages_deviceconfig(registry);
  ASSERT_TRUE(registry.contains(FunctionPageId::DeviceConfig));
  EXPECT_EQ(registry.info(FunctionPageId::DeviceConfig)->right, UserRight::DeviceConfig);
  // The program's registry holds the tool; the shell shows the page on request.
  PageRegistry& program = PageRegistry::instance();
  program.unregisterDeviceTool(DeviceToolId::Configuration);
  registerPages_deviceconfig(program);
  std::unique_ptr<QWidget> shown;
  QObject::connect(&program, &PageRegistry::pageRequested, [&](int id) {
    if (!shown) shown.reset(program.create(id));
    shown->show();
  });
  EXPECT_TRUE(program.openDeviceTool(DeviceToolId::Configuration, nullptr, 7));
  auto* dialog = qobject_cast<CDeviceConfigWidget*>(shown.get());
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->currentDevice(), 7);
  widgettest::saveScreenshot(*dialog);
  program.unregisterDeviceTool(DeviceToolId::Configuration);
  program.unregisterPage(FunctionPageId::DeviceConfig);
  QObject::disconnect(&program, &PageRegistry::pageRequested, nullptr, nullptr);
}

class PanelPicturesTest : public ConfigTest {};

// Each function button names its own normal, pressed and disabled pictures
// (a missing one silently falls back to the normal picture, a missing normal
// one leaves an empty tile), its size comes from the normal picture, and the
// icon the panel hands over exists too, in both skins.
TEST_F(PanelPicturesTest, EveryFunctionButtonHasItsPicturesInEachSkin) {
  int count = 0;
  const PanelButton* table = PanelButtons::table(&count);
  const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
  for (const char* theme : {"default", "dark"}) {
    useSkin(QLatin1String(theme));
    CDeviceConfigPanel panel;
    panel.addStandardButtons();
    const QString folder = skinPath() + QStringLiteral("/buttons/");
    for (int i = 0; i < count; ++i) {
      const QString name = QLatin1String(table[i].objectName);
      EXPECT_TRUE(QFile::exists(folder + name + QStringLiteral(".png")))
          << theme << " " << table[i].objectName;
    }
    const QList<CFunToolButton*> buttons = panel.findChildren<CFunToolButton*>();
    EXPECT_EQ(buttons.size(), count) << theme;
    for (const CFunToolButton* button : buttons) {
      QStringList files;
      for (const QRegularExpressionMatch& m : url.globalMatch(button->styleSheet())) files << m.captured(1);
      files.removeDuplicates();
      ASSERT_EQ(files.size(), 3) << theme << " " << button->text().toStdString();
      for (const QString& file : files) {
        EXPECT_TRUE(file.startsWith(folder)) << file.toStdString();
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
      }
      EXPECT_TRUE(files[0].endsWith(QStringLiteral("_normal.png"))) << files[0].toStdString();
      EXPECT_EQ(button->size(), QImage(files[0]).size()) << files[0].toStdString();
    }
    if (QLatin1String(theme) == QLatin1String("dark")) {
      // Every button, on the dark dialog behind it, with the groups enabled as after a binding.
      for (int i = 0; i < count; ++i)
        panel.setFunctionButtonHidden(table[i].group, table[i].functionId, false);
      panel.updateButtonPanel();
      QPalette back = panel.palette();
      back.setColor(QPalette::Window, skinColor(SkinColor::BoxDialogBack));
      panel.setPalette(back);
      panel.setAutoFillBackground(true);
      panel.resize(1100, 700);
      panel.show();
      // Shown, the page waits for its record disabled; here it shows as loaded.
      panel.setEnabled(true);
      for (CButtonPanel* group : panel.findChildren<CButtonPanel*>()) group->setEnabled(true);
      widgettest::saveScreenshot(panel, QStringLiteral("_dark"));
    }
  }
}

}  // namespace
}  // namespace configtest

#include "ConfigDialogTest.moc"
