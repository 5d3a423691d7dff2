// The video surface: drops of channels and windows reported with the window's
// handle, and the picture files it owns.
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "QSubWidget.h"
#include "SmallStream.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "plivex/PlivexApi.h"
#include "widgets/frames/DragFormats.h"

namespace {

using widgettest::saveScreenshot;
using widgettest::WidgetTest;

// Drops data on a window's surface as the toolkit would.
bool dropOn(CVideoWidget& window, const char* format, const QByteArray& text) {
  QMimeData data;
  data.setData(QLatin1String(format), text);
  CVideoFrame* surface = window.cell()->surface();
  QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(surface, &drop);
  EXPECT_TRUE(drop.isAccepted());
  EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);  // the source keeps everything
  return true;
}

class VideoFrameTest : public WidgetTest {
 protected:
  QWidget m_grid;
};

TEST_F(VideoFrameTest, HandleIsTheSurfaceThatThePlayerDrawsInto) {
  CVideoWidget window(&m_grid, 0, 6, 0);
  void* handle = window.handle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(CVideoFrame::fromHandle(handle), window.cell()->surface());
  EXPECT_EQ(static_cast<plivex::IVideoSurface*>(handle),
            static_cast<plivex::IVideoSurface*>(window.cell()->surface()));
  // The engine's decode channel finds the fisheye signals by name.
  const QMetaObject* meta = window.cell()->surface()->metaObject();
  EXPECT_GE(meta->indexOfSignal("sig_setVRFishType(int,int,int)"), 0);
  EXPECT_GE(meta->indexOfSignal("sig_setVRMountAndShapeType(int,int)"), 0);
  EXPECT_GE(meta->indexOfSignal("sig_vrMouseEventType(int,int,int,int)"), 0);
  EXPECT_EQ(CVideoFrame::fromHandle(nullptr), nullptr);
}

TEST_F(VideoFrameTest, ChannelDropsReportDeviceAndChannelWithTheWindowHandle) {
  struct Case {
    QByteArray text;
    bool reported;
    long device;
    int channel;
  };
  const Case cases[] = {{"12_0", true, 12, 0},  {"305_12", true, 305, 12}, {"0_0", false, 0, 0},
                        {"12_-1", false, 0, 0}, {"12", false, 0, 0},       {"x_y", false, 0, 0}};
  CVideoWidget window(&m_grid, 3, 6, 0);
  QSignalSpy opened(&window, &CVideoWidget::sig_openVideoByDrag);
  QSignalSpy activated(&window, &CVideoWidget::sig_activWnd);
  for (const Case& c : cases) {
    opened.clear();
    activated.clear();
    EXPECT_TRUE(dropOn(window, DragFormat::kChannel, c.text));
    ASSERT_EQ(opened.size(), c.reported ? 1 : 0) << c.text.constData();
    if (!c.reported) continue;
    EXPECT_EQ(opened[0][0].value<void*>(), window.handle());
    EXPECT_EQ(opened[0][1].value<long>(), c.device);
    EXPECT_EQ(opened[0][2].toInt(), c.channel);
    // The window activates itself for a channel drop.
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0][0].value<void*>(), window.handle());
  }
}

TEST_F(VideoFrameTest, WindowDropsReportTheSourceWindowWithoutActivating) {
  CVideoWidget window(&m_grid, 0, 6, 0);
  QSignalSpy changed(&window, &CVideoWidget::sig_changeWndByDrag);
  QSignalSpy activated(&window, &CVideoWidget::sig_activWnd);
  EXPECT_TRUE(dropOn(window, DragFormat::kWindow, "-1"));
  EXPECT_TRUE(dropOn(window, DragFormat::kWindow, "seven"));
  EXPECT_EQ(changed.size(), 0);
  EXPECT_TRUE(dropOn(window, DragFormat::kWindow, "7"));
  ASSERT_EQ(changed.size(), 1);
  EXPECT_EQ(changed[0][0].value<void*>(), window.handle());
  EXPECT_EQ(changed[0][1].toInt(), 7);
  EXPECT_EQ(activated.size(), 0);
  // Other data is not taken at all.
  EXPECT_FALSE(dropOn(window, "text/plain", "7"));
}

TEST_F(VideoFrameTest, PictureFilesBelongToTheSurface) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto makePicture = [&](const QString& name) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  };
  const QString a = makePicture(QStringLiteral("a.png"));
  const QString b = makePicture(QStringLiteral("b.png"));
  {
    CVideoFrame frame(&m_grid, CVideoFrame::PictureMode, false);
    EXPECT_TRUE(frame.showPictureFile(a));
    EXPECT_TRUE(frame.showPictureFile(a));  // the same picture again stays
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(frame.showPictureFile(b));  // a replaced picture goes
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_TRUE(QFile::exists(b));
    frame.resize(64, 48);
    const QImage shown = frame.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(10, 10)), QColor(Qt::darkCyan));
  }
  // The surface's last picture goes with it.
  EXPECT_FALSE(QFile::exists(b));
}

}  // namespace

namespace {

// A window's surface fed real frames by the player shows the picture: it is
// not one flat colour.
TEST_F(VideoFrameTest, PlayerPicturesReachTheWindowSurface) {
  constexpr int kPort = 40;
  CVideoWidget window(&m_grid, 0, 6, 0);
  m_grid.resize(352, 288);
  window.resize(352, 288);
  m_grid.show();
  window.show();
  window.SetWndStatus(WndStatusVideo);
  framehead::FrameTime start;
  start.year = 2026;
  start.month = 12;
  start.day = 17;
  const std::vector<uint8_t> stream = synthvideo::makePrivateStream(
      kelmtest::smallStreamProfile(framehead::VideoCodec::H264, "GRID"), false, start);
  ASSERT_FALSE(stream.empty());
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, window.handle()), 1);
  ASSERT_EQ(PLIVEX_InputData(kPort, stream.data(), uint32_t(stream.size())), 1);
  CVideoFrame* surface = window.cell()->surface();
  const auto nonUniform = [&] {
    const QImage shown = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRgb first = shown.pixel(0, 0);
    int differing = 0;
    for (int y = 0; y < shown.height(); y += 8)
      for (int x = 0; x < shown.width(); x += 8)
        if (qAbs(qGray(shown.pixel(x, y)) - qGray(first)) > 24) ++differing;
    return differing > 20;
  };
  EXPECT_TRUE(kelmtest::waitFor(nonUniform));
  saveScreenshot(window);
  PLIVEX_Stop(kPort);
  PLIVEX_CloseStream(kPort);
}

}  // namespace

namespace {

// A live page hidden and shown again: its windows' rendering is turned off
// while hidden and back on only once the engine takes the page's request, a
// moment after the page shows. A playing window painted in that moment shows
// its last picture, not black; a window whose stream was closed meanwhile
// shows idle.
TEST_F(VideoFrameTest, AWindowShownAgainBeforeItsRenderingIsBackShowsItsLastPicture) {
  constexpr int kPort = 41;
  CVideoWidget window(&m_grid, 0, 6, 0);
  CVideoWidget idle(&m_grid, 1, 6, 0);  // never played: how idle looks
  m_grid.resize(704, 288);
  window.setGeometry(0, 0, 352, 288);
  idle.setGeometry(352, 0, 352, 288);
  m_grid.show();
  window.SetWndStatus(WndStatusVideo);
  const synthvideo::StreamFormat profile = kelmtest::smallStreamProfile(framehead::VideoCodec::H264, "BACK");
  const std::vector<uint8_t> stream = synthvideo::makePrivateStream(profile, false, framehead::FrameTime{});
  ASSERT_FALSE(stream.empty());
  ASSERT_EQ(PLIVEX_OpenStream(kPort, nullptr, 1, 2048000), 1);
  ASSERT_EQ(PLIVEX_Play(kPort, window.handle()), 1);
  ASSERT_EQ(PLIVEX_InputData(kPort, stream.data(), uint32_t(stream.size())), 1);
  // Every picture painted or replaced: the window shows the stream's last.
  const auto allTaken = [&] {
    QCoreApplication::processEvents();
    PLIVEX_FrameStats stats{};
    PLIVEX_GetFrameStats(kPort, &stats);
    return stats.decoded == uint64_t(profile.frames) && stats.presented + stats.skipped == stats.decoded;
  };
  ASSERT_TRUE(kelmtest::waitFor(allTaken));
  CVideoFrame* surface = window.cell()->surface();
  const auto shown = [&] { return surface->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QRgb black = qRgb(0, 0, 0);
  const auto blackShare = [&](const QImage& image) {
    int dark = 0, all = 0;
    for (int y = 0; y < image.height(); y += 4)
      for (int x = 0; x < image.width(); x += 4, ++all)
        if (image.pixel(x, y) == black) ++dark;
    return double(dark) / all;
  };
  const QImage last = shown();
  ASSERT_LT(blackShare(last), 0.5) << "the stream's picture";

  // The page hides and asks for the pause, as the engine does it.
  const int32_t off = 0, on = 1;
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  m_grid.hide();
  QCoreApplication::processEvents();
  // Shown again; the resume has not arrived yet.
  m_grid.show();
  QCoreApplication::processEvents();
  const QImage back = shown();
  EXPECT_TRUE(back == last) << "the window shows its last picture until the next";
  saveScreenshot(m_grid);
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on), 1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(shown() == last) << "resumed: the same newest picture";

  // Hidden again, and the stream closed before the page comes back (as the
  // display host closes a window's video).
  ASSERT_EQ(PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &off), 1);
  m_grid.hide();
  PLIVEX_Stop(kPort);
  PLIVEX_CloseStream(kPort);
  window.SetWndStatus(WndStatusIdle);
  m_grid.show();
  QCoreApplication::processEvents();
  const QImage closed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage never = idle.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(closed == never) << "a closed stream's window looks as one that never played";
  // Its surface, shown again for a next stream, has nothing of the last one.
  window.SetWndStatus(WndStatusVideo);
  EXPECT_EQ(blackShare(shown()), 1.0);
  PLIVEX_SetPortOption(kPort, PLIVEX_OPTION_RENDER, &on);
}

}  // namespace
