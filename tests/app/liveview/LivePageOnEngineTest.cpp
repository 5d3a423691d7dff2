// The live pages on the real engine against devicesim, as an operator uses
// them: each page plays in its own block of engine windows and closing one
// page's tab closes its videos only; a device opened from the tree fills
// consecutive windows, which play again once the dropped device has logged
// in again; screenshots of a page at several splits with video.

#include "CDeviceTreeWidget.h"
#include "CDisplayWidget.h"
#include "CRealPlayWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "QSubWidget.h"
#include "TwoDevicesOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "devicetree/CModelManager.h"
#include "widgets/status/CSystemState.h"

namespace {

class LivePageOnEngine : public pagetest::TwoDevicesOnEngineTest {
 protected:
  void beforeFacade() override {
    // Every live page would open each device that connects (a test on the
    // fake engine covers that); here the operator opens what plays.
    CMainIni::setAutoRealPlay(false);
  }

  static CVideoWidget* window(CRealPlayWidget& page, int index) {
    CVideoWnd* grid = page.displayWidget()->grid();
    return grid->GetVideoWidget(grid->GetWndHandle(index));
  }

  static bool playsPicture(CRealPlayWidget& page, int index) {
    CVideoWidget* w = window(page, index);
    return w && w->isPlaying() && widgettest::showsPicture(w->cell()->surface());
  }

  std::pair<int, int> engineChannel(int wndNo) const {
    int device = 0;
    int channel = -1;
    if (m_logic->getWndChannelInfo(wndNo, &device, &channel) <= 0) return {0, -1};
    return {device, channel};
  }

  static std::unique_ptr<CRealPlayWidget> makePage(int firstWnd) {
    auto page = std::make_unique<CRealPlayWidget>(nullptr, firstWnd);
    page->resize(1024, 700);
    page->show();
    return page;
  }
};

TEST_F(LivePageOnEngine, EachPagePlaysInItsOwnWindowsAndClosingOneLeavesTheOther) {
  auto second = makePage(0);
  auto third = makePage(64);
  constexpr int kSub = 1;

  second->setCurrentPlayWnd(0);
  emit second->deviceTreeWidget()->realPlay(m_gate, 0, kSub, 0);
  third->setCurrentPlayWnd(64 + 3);
  emit third->deviceTreeWidget()->realPlay(m_yard, 1, kSub, 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return playsPicture(*second, 0) && playsPicture(*third, 3); }))
      << "resident MB " << second->systemState()->getProcessMemoryMB() << ", notices "
      << m_notice.texts().join("|").toStdString();
  EXPECT_EQ(engineChannel(0), std::make_pair(m_gate, 0));
  EXPECT_EQ(engineChannel(67), std::make_pair(m_yard, 1));
  EXPECT_EQ(window(*second, 0)->title(), "Gate_CH01");
  EXPECT_EQ(window(*third, 3)->title(), "Yard_CH02");
  EXPECT_FALSE(window(*second, 3)->isPlaying());
  EXPECT_FALSE(window(*third, 0)->isPlaying());

  // The shell closes the third page's tab.
  m_logic->notifyCloseAllVideo(64);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window(*third, 3)->isPlaying(); }));
  EXPECT_EQ(engineChannel(67).second, -1);
  EXPECT_TRUE(playsPicture(*second, 0));
  EXPECT_EQ(engineChannel(0), std::make_pair(m_gate, 0));
}

TEST_F(LivePageOnEngine, ADeviceFillsConsecutiveWindowsThatPlayAgainAfterItsDrop) {
  auto page = makePage(0);
  const auto allPlay = [&](int from, int to) {
    for (int i = from; i < to; ++i)
      if (!playsPicture(*page, i)) return false;
    return true;
  };
  emit page->deviceTreeWidget()->playDevice(m_yard, 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(0, 4); }));
  EXPECT_EQ(page->currentPlayWnd(), 4);

  page->setCurrentPlayWnd(6);
  emit page->deviceTreeWidget()->playDevice(m_gate, 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(6, 10); }));
  for (int i = 6; i < 10; ++i) {
    EXPECT_EQ(engineChannel(i), std::make_pair(m_gate, i - 6));
    EXPECT_EQ(window(*page, i)->title(), QStringLiteral("Gate_CH0%1").arg(i - 5));
  }
  EXPECT_FALSE(window(*page, 4)->isPlaying());
  EXPECT_FALSE(window(*page, 10)->isPlaying());
  EXPECT_EQ(page->currentPlayWnd(), 10);

  // The device drops: its windows close, and open again once it is back.
  ASSERT_TRUE(sim().drop(1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !window(*page, 6)->isPlaying(); }));
  ASSERT_TRUE(kelmtest::waitFor([&] { return allPlay(6, 10); }));
  for (int i = 6; i < 10; ++i) EXPECT_EQ(engineChannel(i), std::make_pair(m_gate, i - 6));
  EXPECT_TRUE(allPlay(0, 4)) << "the other device played on";

  for (int split : {1, 6, 8, 13, 64}) {
    page->setWindowMode(split);
    ASSERT_TRUE(kelmtest::waitFor([&] {
      for (int i = 0; i < qMin(split, 10); ++i)
        if (window(*page, i)->isPlaying() && !playsPicture(*page, i)) return false;
      return true;
    })) << split;
    widgettest::saveScreenshot(*page, QStringLiteral("_split%1").arg(split));
  }
}

}  // namespace
