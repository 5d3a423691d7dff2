// The function pages' drop rule and the texts of the program's own drags.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "WidgetTestSupport.h"
#include "widgets/frames/CDropWidget.h"
#include "widgets/frames/DragFormats.h"

namespace {

using widgettest::WidgetTest;

// Runs the page's drop rule over a table of drags and checks the text form of the program's own
// drags. Each row becomes mime data, which is put to the static rule directly and then sent to a
// page as enter, move and drop events, so the handlers and the rule must agree. The text tests
// need no widget: they write and parse the device_channel and window forms, refused input
// included.
struct DragCase {
  const char* name;
  const char* format;  // null: a plain text drag (a file name from the desktop)
  QByteArray id;       // the "id" entry
  bool fromPage;       // started by the page itself
  bool accepted;
};

class DropWidgetTest : public WidgetTest, public ::testing::WithParamInterface<DragCase> {};

// The same rule in all three handlers: enter, move, and the drop itself.
TEST_P(DropWidgetTest, TakesOnlyForeignDropsAndDoesNothingWithThem) {
  const DragCase& c = GetParam();
  CDropWidget page;
  page.resize(200, 100);
  QMimeData data;
  if (c.format)
    data.setData(QLatin1String(c.format), QByteArrayLiteral("7_0"));
  else
    data.setText(QStringLiteral("/home/operator/picture.png"));
  if (!c.id.isEmpty()) data.setData(QStringLiteral("id"), c.id);
  // Two rows carry the same plain text and differ in their source alone, so the refusal of the
  // second is due to the source.
  QObject* source = c.fromPage ? &page : nullptr;
  EXPECT_EQ(CDropWidget::acceptable(&page, source, &data), c.accepted);

  QDragEnterEvent enter(QPoint(50, 50), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&page, &enter);
  // An event sent by hand belongs to no running drag and so has no source. The handlers cannot see
  // that the page started it, and that row is judged by the direct call above.
  if (!c.fromPage) { EXPECT_EQ(enter.isAccepted(), c.accepted); }
  QDragMoveEvent move(QPoint(60, 50), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&page, &move);
  if (!c.fromPage) { EXPECT_EQ(move.isAccepted(), c.accepted); }
  // Copy and move are both on offer, so dropAction() below tells which one the drop settled on.
  QDropEvent drop(QPointF(60, 50), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&page, &drop);
  if (!c.fromPage) {
    EXPECT_EQ(drop.isAccepted(), c.accepted);
    if (c.accepted) { EXPECT_EQ(drop.dropAction(), Qt::MoveAction); }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, DropWidgetTest,
    ::testing::Values(DragCase{"DesktopFile", nullptr, {}, false, true},
                      DragCase{"ChannelOverBackground", DragFormat::kChannel, {}, false, false},
                      DragCase{"WindowOverBackground", DragFormat::kWindow, {}, false, false},
                      DragCase{"TreeItems", DragFormat::kItemList, {}, false, false},
                      DragCase{"WithIdEntry", nullptr, QByteArrayLiteral("12"), false, false},
                      DragCase{"FromThePageItself", nullptr, {}, true, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(DragTextTest, ChannelAndWindowTextsTravelAsDecimalNumbers) {
  EXPECT_EQ(DragFormat::channelText(7, 0), QByteArrayLiteral("7_0"));
  EXPECT_EQ(DragFormat::channelText(305, 12), QByteArrayLiteral("305_12"));
  // Window 70: the second live page's window of index 6.
  EXPECT_EQ(DragFormat::windowText(70), QByteArrayLiteral("70"));
}

TEST(DragTextTest, ParsersReadWellFormedTextsAndRefuseTheRest) {
  struct Case {
    QByteArray text;
    bool ok;
    long device;
    int channel;
  };
  // Both sides of the underscore must be whole numbers. A minus sign is allowed, as in 5_-1, while
  // an empty side, a letter or a number too large for the device type is refused.
  const Case cases[] = {
      {"305_12", true, 305, 12}, {"12_0", true, 12, 0},
      {"0_3", true, 0, 3},       {"5_-1", true, 5, -1},
      {"12", false, 0, 0},       {"", false, 0, 0},
      {"a_b", false, 0, 0},      {"12_x", false, 0, 0},
      {"_3", false, 0, 0},       {"99999999999999999999_1", false, 0, 0},
  };
  for (const Case& c : cases) {
    DragFormat::ChannelDrop drop;
    EXPECT_EQ(DragFormat::parseChannelText(c.text, drop), c.ok) << c.text.constData();
    // The fields are compared after a success alone; what a refused text leaves in them is not
    // laid down here.
    if (c.ok) {
      EXPECT_EQ(drop.deviceId, c.device) << c.text.constData();
      EXPECT_EQ(drop.channel, c.channel) << c.text.constData();
    }
  }
  // A start value that none of the texts stands for, so the first success must have written the 7.
  int window = -5;
  EXPECT_TRUE(DragFormat::parseWindowText("7", window));
  EXPECT_EQ(window, 7);
  EXPECT_TRUE(DragFormat::parseWindowText("-1", window));
  EXPECT_EQ(window, -1);
  EXPECT_FALSE(DragFormat::parseWindowText("seven", window));
  EXPECT_FALSE(DragFormat::parseWindowText("", window));
}

}  // namespace
