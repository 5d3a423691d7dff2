// The display host on the real engine against devicesim: a channel dropped on
// a window of the second live page plays there (engine window 64, the
// surface shows a picture), titled with the device's name; the window's close
// button ends it; the host sees only its own block of engine windows.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>

#include "CDisplayWidget.h"
#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "PageOnEngineTest.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "widgets/frames/DragFormats.h"

namespace {

constexpr int kSecondPageFirst = 64;

class HostOnEngine : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    PageOnEngineTest::SetUp();
    m_device = addDevice(1, QStringLiteral("Gate"));
    ASSERT_GT(m_device, 0);
  }

  int m_device = 0;
};

TEST_F(HostOnEngine, ADroppedChannelPlaysInItsWindowAndTheCloseButtonEndsIt) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* host = new CDisplayWidget(&page, 0, kSecondPageFirst, 4);
  layout->addWidget(host);
  page.resize(800, 600);
  page.show();
  // What the live page does with the host's requests and the engine's answers.
  QObject::connect(m_logic, &CGlobalLogic::showVideoRsp, host, &CDisplayWidget::onOpenVideo);
  QObject::connect(m_logic, &CGlobalLogic::closeVideoRsp, host, &CDisplayWidget::onCloseVideo);
  QObject::connect(
      host, &CDisplayWidget::openVideoByDrag, m_logic,
      [this](long device, int channel, int wndNo) { m_logic->startPreview(device, channel, wndNo, 1); });
  QObject::connect(host, &CDisplayWidget::stopVideo, m_logic,
                   [this](int wndNo) { m_logic->stopPreviewByWnd(wndNo, 0); });

  CVideoWidget* window = host->grid()->GetVideoWidget(host->grid()->GetWndHandle(0));
  CVideoFrame* surface = window->cell()->surface();
  QMimeData data;
  data.setData(QLatin1String(DragFormat::kChannel), QByteArray::number(m_device) + "_0");
  QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &drop);

  ASSERT_TRUE(kelmtest::waitFor([&] { return window->isPlaying(); }));
  EXPECT_EQ(window->title(), QStringLiteral("Gate_CH01"));
  int device = 0;
  int channel = -1;
  EXPECT_GT(m_logic->getWndChannelInfo(kSecondPageFirst, &device, &channel), 0);
  EXPECT_EQ(device, m_device);
  EXPECT_EQ(channel, 0);
  EXPECT_TRUE(kelmtest::waitFor([&] { return widgettest::showsPicture(surface); }));
  widgettest::saveScreenshot(page);

  host->grid()->SetActiveWnd(0);
  auto* close = window->findChild<QAction*>(QStringLiteral("Close_Btn"));
  ASSERT_TRUE(close);
  ASSERT_TRUE(window->bar()->isVisible());
  QTest::mouseClick(window->bar(), Qt::LeftButton, {}, window->bar()->buttonRect(close).center());
  EXPECT_TRUE(kelmtest::waitFor([&] { return !window->isPlaying(); }));
  EXPECT_TRUE(window->title().isEmpty());
  EXPECT_LE(m_logic->getWndChannelInfo(kSecondPageFirst, &device, &channel), 0);
}

}  // namespace
