// The widget tests' screenshots show a page as the operator would see it:
// rows a page adds to its shown form (as a record's answer does) are in
// place, laid out, in the picture saved on the panel's background.
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>

#include "WidgetTestSupport.h"

namespace {

using widgettest::WidgetTest;

class PanelScreenshotTest : public WidgetTest {};

QFrame* colouredBox(Qt::GlobalColor colour) {
  auto* box = new QFrame;
  box->setFixedSize(40, 40);
  box->setAutoFillBackground(true);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Window, colour);
  box->setPalette(palette);
  return box;
}

TEST_F(PanelScreenshotTest, RowsAddedToAShownPageAreLaidOutInItsPictureOnThePanel) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(colouredBox(Qt::red));
    row->addStretch(1);
    page.resize(400, 40);
    page.show();
    // The answer's rows: added while the page shows, before any event loop turn.
    row->insertWidget(1, colouredBox(Qt::green));
    row->insertWidget(2, colouredBox(Qt::blue));
    const QImage shot(widgettest::saveOnPanel(page, QStringLiteral("_%1").arg(QLatin1String(skin))));
    ASSERT_EQ(shot.size(), QSize(400, 40));
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(60, 20), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(100, 20), QColor(Qt::blue));
    // Beyond the rows, the panel's own background.
    EXPECT_EQ(shot.pixelColor(300, 20), skinColor(SkinColor::BoxDialogBack));
  }
}

}  // namespace
