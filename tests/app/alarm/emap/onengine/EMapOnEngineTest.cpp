// The electronic map on the real engine against devicesim, as an operator
// uses it: two maps added, a channel dropped on each, then an input alarm
// raised on the simulated device makes its point blink, brings its map to
// the front and opens a pop-up that shows the channel's pictures; closing
// the pop-up ends the stream on the device.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "CVideoFrame.h"
#include "CVideoWidget.h"
#include "CVideoWnd.h"
#include "QSubWidget.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "app/alarm/onengine/AlarmOnEngineFixture.h"
#include "emap/CEMapWidget.h"
#include "emap/CMapLabelItem.h"
#include "emap/CMapPreviewFrame.h"
#include "emap/MapPreviews.h"
#include "emap/MyMimeData.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"
#include "widgets/frames/CDialogTitle.h"

namespace {

// Adds two helpers to the alarm fixture, one that makes map pictures and one that puts a channel
// on a map by drag and drop. Device and simulator come from the base, so m_device is already
// connected when a test body starts.
class EMapOnEngine : public alarmtest::AlarmOnEngineFixture {
 protected:
  // A failed save is recorded without stopping the test, and the path is returned either way.
  QString picture(const QString& name, QColor colour) {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    // Ten vertical lines, at x = 0, 64, up to 576, so the picture is not one flat colour.
    for (int x = 0; x < 640; x += 64) painter.drawLine(x, 0, x, 480);
    painter.end();
    const QString path = m_home.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
  }
  // The drop goes between two clicks on the edit button. Both events point at the same local mime
  // data, which works because sendEvent returns only after the event is handled.
  void dropOn(CEMapWidget& page, const QString& mapId, int channel) {
    CEMapView* view = page.view();
    view->showMap(mapId);
    view->editButton()->click();
    MyMimeData data;
    data.setData(QStringLiteral("id"), MapDocument::pointId(m_device, channel).toLatin1());
    const QPoint at = view->mapFromScene(QPointF(320, 240));
    // Sent to the viewport, since that is the widget through which a Qt scroll area receives its
    // drag and drop events.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    view->editButton()->click();
  }
};

TEST_F(EMapOnEngine, AnAlarmOnTheDeviceBlinksItsPointBringsItsMapAndPlaysItsPopUp) {
  CEMapWidget page;
  page.resize(1100, 700);
  ASSERT_TRUE(widgettest::showActive(page));
  ASSERT_FALSE(page.mapFilePath().isEmpty());
  page.onMapAdded(QString(), picture(QStringLiteral("lobby.png"), Qt::darkCyan), QStringLiteral("Lobby"), {});
  page.onMapAdded(QString(), picture(QStringLiteral("yard.png"), Qt::darkGreen), QStringLiteral("Yard"), {});
  ASSERT_EQ(page.mapModel()->rowCount(), 2);
  dropOn(page, QStringLiteral("1"), 0);
  dropOn(page, QStringLiteral("2"), 1);
  ASSERT_NE(page.findEntry(MapDocument::pointId(m_device, 1)), nullptr);
  // The last drop left map 2 in front. Going back to map 1 makes the later check on the current
  // map prove that the alarm switched it.
  page.view()->showMap(QStringLiteral("1"));

  // Channel 1 is the one dropped on map 2, so the alarm belongs to the map that is not showing.
  ASSERT_GT(sim().pushAlarm(1, 1, KESTO_ALARM_LOCAL_INPUT, 1), 0);
  // Filled in by the polling lambda, which looks the item up again on each try.
  CMapLabelItem* point = nullptr;
  ASSERT_TRUE(kelmtest::waitFor([&] {
    point = page.view()->map(QStringLiteral("2"))->findItem(MapDocument::pointId(m_device, 1));
    return point && point->isBlinking();
  }));
  EXPECT_EQ(page.view()->currentMapId(), QStringLiteral("2"));
  ASSERT_EQ(page.view()->previews()->table().size(), 1u);
  CMapPreviewFrame* frame = page.view()->previews()->table().at(0);
  EXPECT_EQ(frame->playWindow(), KELM_WND_EMAP_FIRST);
  CVideoWidget* window = frame->videoGrid()->GetVideoWidget(frame->videoGrid()->GetWndHandle(0));
  ASSERT_TRUE(window);
  EXPECT_TRUE(kelmtest::waitFor([&] { return widgettest::showsPicture(window->cell()->surface()); }));
  // Seeing one stream here gives the wait for zero at the end its meaning.
  EXPECT_TRUE(kelmtest::waitFor([&] { return sim().streams(1) == 1; }));
  widgettest::saveScreenshot(page, QStringLiteral(".page"));
  widgettest::saveScreenshot(*frame, QStringLiteral(".popup"));

  emit frame->titleBar()->closed();
  // The table is checked at once, while the end of the stream has to travel to the device and is
  // waited for.
  EXPECT_TRUE(page.view()->previews()->table().empty());
  EXPECT_TRUE(kelmtest::waitFor([&] { return sim().streams(1) == 0; }));
}

}  // namespace
