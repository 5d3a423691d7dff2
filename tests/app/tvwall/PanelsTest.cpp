// The decoder channel forms: the digital-channel panel keeps what was typed,
// bounds the stay time and swallows drops on its list; the remote channel
// panel takes channels 1-32 and digits for the port, and Ok leaves it open.
// The page's registration under its id, and the scheme bar's pictures.
#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "TvWallFixture.h"
#include "core/pages/PageRegistry.h"
#include "tvwall/CDecCofingPanel.h"
#include "tvwall/CDecoderFuncBar.h"
#include "tvwall/CDigiChannelCfgPanel.h"
#include "tvwall/CRemoteChannelCfgPanel.h"

// Declared outside the unnamed namespace: inside it, this would name a different function, local
// to this file, and the link would fail.
void registerPages_tvwall(PageRegistry& registry);

namespace {

using tvwalltest::TvWallTest;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class TvWallPanels : public TvWallTest {};

TEST_F(TvWallPanels, TheDigitalChannelPanelKeepsItsValuesAndTakesNoDrops) {
  CDecCofingPanel page;
  // The page has not been shown, and the panel opens all the same.
  page.onShowDigiChlCfg(5);
  CDigiChannelCfgPanel* panel = page.channelPanel();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->isVisible());
  auto* stay = panel->findChild<QSpinBox*>(QStringLiteral("m_sbTourTime"));
  auto* enable = panel->findChild<QCheckBox*>(QStringLiteral("m_ckbEnable"));
  auto* list = panel->findChild<QTreeWidget*>(QStringLiteral("m_channelList"));
  ASSERT_TRUE(stay && enable && list);
  // The panel itself is visible at this point, so a false here means that the box is hidden in its
  // own right.
  EXPECT_FALSE(panel->findChild<QCheckBox*>(QStringLiteral("m_ckbTimeSyn"))->isVisible());
  EXPECT_EQ(stay->value(), CDigiChannelCfgPanel::kMinStay);
  struct Case {
    const char* typed;
    int value;
  };
  // The stay time runs from 10 to 600: 5 is raised to 10, and 6000 ends at 600. The 45 comes last
  // because it is the value looked for after the panel is reopened.
  for (const Case& c : {Case{"5", 10}, Case{"600", 600}, Case{"6000", 600}, Case{"45", 45}}) {
    stay->selectAll();
    QTest::keyClicks(stay, QLatin1String(c.typed));
    // Takes over the typed text now; otherwise that waits for Enter or a loss of focus.
    stay->interpretText();
    EXPECT_EQ(stay->value(), c.value) << c.typed;
  }
  enable->setChecked(true);
  widgettest::saveScreenshot(*panel);

  std::unique_ptr<QMimeData> data(itemDrag({channelRecord(9, 0)}));
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  // The drop goes to the viewport, the part of an item view that receives drag events.
  QCoreApplication::sendEvent(list->viewport(), &drop);
  EXPECT_EQ(list->topLevelItemCount(), 0);

  QTest::mouseClick(panel->findChild<QPushButton*>(QStringLiteral("m_btnClose")), Qt::LeftButton);
  EXPECT_FALSE(panel->isVisible());
  page.onShowDigiChlCfg(5);
  // The page shows the same panel again instead of making a new one, which is how the stay time
  // and the check mark last through closing.
  EXPECT_EQ(page.channelPanel(), panel);
  EXPECT_EQ(stay->value(), 45);
  EXPECT_TRUE(enable->isChecked());
  QTest::keyClick(panel, Qt::Key_Escape);
  EXPECT_FALSE(panel->isVisible());

  // Hidden with the page and shown again with it.
  page.show();
  page.onShowDigiChlCfg(5);
  // The panel is open when the page hides, and it returns with the page without another request.
  page.hide();
  EXPECT_FALSE(panel->isVisible());
  page.show();
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(TvWallPanels, TheRemoteChannelPanelTakesChannelsOneToThirtyTwoAndDigitsForThePort) {
  CRemoteChannelCfgPanel panel;
  panel.show();
  auto* channel = panel.findChild<QLineEdit*>(QStringLiteral("m_leChannel"));
  auto* port = panel.findChild<QLineEdit*>(QStringLiteral("m_lePort"));
  ASSERT_TRUE(channel && port);
  EXPECT_EQ(panel.findChild<QLineEdit*>(QStringLiteral("m_lePassword"))->echoMode(), QLineEdit::Password);
  struct Case {
    const char* typed;
    const char* kept;
    bool acceptable;
  };
  // Digits are judged as they are typed: after 3, another 3 would make 33, so it is refused and 3
  // remains. A 0 may stand in the line but does not count as acceptable input, and the x is
  // dropped.
  for (const Case& c : {Case{"32", "32", true}, Case{"1", "1", true}, Case{"33", "3", true},
                        Case{"0", "0", false}, Case{"x7", "7", true}}) {
    channel->clear();
    QTest::keyClicks(channel, QLatin1String(c.typed));
    EXPECT_EQ(channel->text(), QLatin1String(c.kept)) << c.typed;
    EXPECT_EQ(channel->hasAcceptableInput(), c.acceptable) << c.typed;
  }
  QTest::keyClicks(port, QStringLiteral("34a5b67"));
  EXPECT_EQ(port->text(), QStringLiteral("34567"));
  widgettest::saveScreenshot(panel);

  // Neither Ok nor Return closes the panel; Cancel and Escape do.
  QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("m_btnOk")), Qt::LeftButton);
  QTest::keyClick(&panel, Qt::Key_Return);
  EXPECT_TRUE(panel.isVisible());
  QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("m_btnCancel")), Qt::LeftButton);
  EXPECT_FALSE(panel.isVisible());
  panel.show();
  QTest::keyClick(&panel, Qt::Key_Escape);
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(TvWallPanels, ThePageIsRegisteredAsFunctionFortyNineWithoutARight) {
  PageRegistry registry;
  // Fills a registry local to the test, so what is found in it comes from this call.
  registerPages_tvwall(registry);
  ASSERT_TRUE(registry.contains(FunctionPageId::TvWall));
  EXPECT_EQ(registry.info(FunctionPageId::TvWall)->right, UserRight::None);
  // The created page has no parent to delete it, so the test owns it.
  std::unique_ptr<QWidget> page(registry.create(FunctionPageId::TvWall));
  ASSERT_TRUE(qobject_cast<CDecCofingPanel*>(page.get()));
  EXPECT_EQ(page->objectName(), QStringLiteral("MainWidget_CDecCofingPanel"));
}

// The scheme bar's three buttons carry nothing but their picture: each must
// be read, at the button's size, in both skins.
TEST_F(TvWallPanels, TheSchemeBarFindsItsPicturesInBothSkins) {
  for (const char* theme : {"default", "dark"}) {
    // The skin is chosen before the bar is made, and each skin gets a new bar, so no picture is
    // carried over from the other one.
    useSkin(QLatin1String(theme));
    CDecoderFuncBar bar;
    const QList<QToolButton*> buttons = bar.findChildren<QToolButton*>();
    EXPECT_EQ(buttons.size(), 3) << theme;
    // An icon whose picture could not be read has no sizes at all, so this comparison catches a
    // missing picture as well as one of the wrong size.
    for (const QToolButton* button : buttons)
      EXPECT_EQ(button->icon().availableSizes(), QList<QSize>{button->iconSize()}) << theme;
  }
}

}  // namespace
