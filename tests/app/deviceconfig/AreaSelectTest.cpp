// The motion-region grid and its two dialogs: cell sizes and hit tests,
// regions to cells and back (18 x 22, column 31, columns past the mask),
// clicks and drags on both grids, OK, Cancel and Select All by button, and
// which capture files the grids delete.
#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <array>

#include "EditorFixture.h"
#include "editors/CAreaSelect.h"
#include "editors/CMotionDetectArea.h"
#include "editors/CTamsyAreaSelect.h"
#include "editors/CTamsyMotionDetectArea.h"
#include "editors/CellGrid.h"
#include "editors/ConfigCaptureFiles.h"
#include "editors/EditorForm.h"
#include "editors/MotionRegion.h"

namespace configtest {
namespace {

using widgettest::saveScreenshot;
using Masks = std::array<uint32_t, MotionRegion::kMasks>;

Masks masksOf(const MotionRegion& region) {
  Masks out{};
  region.getRegion(out.data());
  return out;
}

QPoint centreOf(const CellGrid& grid, int row, int col) { return grid.cellRect(row, col).center(); }

void click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST(CellGridTest, SizesAndHitTests) {
  CellGrid grid(700, 370);
  EXPECT_EQ(grid.rows(), 12);
  EXPECT_EQ(grid.cols(), 16);
  struct Size {
    int rows, cols;
    bool taken;
  } sizes[] = {{18, 22, true}, {36, 36, true}, {1, 1, true},        {0, 5, false},
               {5, 37, false}, {-1, 5, false}, {65536 + 4, 7, true}};  // a 16-bit value: 65540 is 4
  for (const Size& s : sizes) {
    CellGrid g(700, 370);
    EXPECT_EQ(g.setGridSize(s.rows, s.cols), s.taken) << s.rows << "x" << s.cols;
  }
  ASSERT_TRUE(grid.setGridSize(18, 22));
  EXPECT_EQ(grid.cellWidth(), 31);
  EXPECT_EQ(grid.cellHeight(), 20);
  EXPECT_EQ(grid.cellRect(17, 21), QRect(651, 340, 49, 30));  // the last row and column take the rest
  struct Hit {
    int coordinate, row, col;
  } hits[] = {{0, 0, 0},     {20, 0, 0},    {21, 1, 0},    {31, 1, 0},    {32, 1, 1},    {369, 17, 11},
              {370, 17, 11}, {371, -1, 11}, {699, -1, 21}, {700, -1, 21}, {701, -1, -1}, {-1, -1, -1}};
  for (const Hit& h : hits) {
    EXPECT_EQ(grid.rowAt(h.coordinate), h.row) << h.coordinate;
    EXPECT_EQ(grid.colAt(h.coordinate), h.col) << h.coordinate;
  }
}

TEST(MotionRegionTest, RegionsThatAreRefusedKeepThePreviousOne) {
  const uint32_t first[2] = {5, 3};
  const uint32_t other[33] = {7, 7, 7};
  struct Case {
    const char* name;
    short rows, cols;
    const uint32_t* masks;
    short wantRows;
    uint32_t wantMask0;
  } cases[] = {
      {"rows 0 with masks", 0, 4, other, 2, 5},    {"rows 33 with masks", 33, 4, other, 2, 5},
      {"negative rows", -3, 4, other, 2, 5},       {"rows 33 without masks", 33, 4, nullptr, 2, 5},
      {"rows 32 with masks", 32, 4, other, 32, 7}, {"rows 0 without masks", 0, 0, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    MotionRegion region;
    region.setRegion(2, 4, first);
    region.setRegion(c.rows, c.cols, c.masks);
    EXPECT_EQ(region.rows(), c.wantRows) << c.name;
    EXPECT_EQ(region.mask(0), c.wantMask0) << c.name;
    EXPECT_EQ(region.mask(1), c.wantRows == 2 ? 3u : c.wantRows == 32 ? 7u : 0u) << c.name;
  }
  MotionRegion region;
  region.getRegion(nullptr);  // nothing to copy into
}

TEST(MotionRegionTest, MasksToCellsAndBack) {
  CellGrid grid(700, 370);
  MotionRegion region;
  Masks in{};
  in[1] = 4194303;  // the 22 low bits
  region.setRegion(18, 22, in.data());
  region.applyTo(grid);
  for (int i = 0; i < 18; ++i)
    for (int j = 0; j < 22; ++j) EXPECT_EQ(grid.cell(i, j), i == 1) << i << "," << j;
  region.readFrom(grid);
  EXPECT_EQ(masksOf(region), in);

  // Column 31 is the mask's top bit.
  region.setRegion(2, 32, nullptr);
  region.applyTo(grid);
  grid.setCell(0, 31, true);
  region.readFrom(grid);
  EXPECT_EQ(region.mask(0), 0x80000000u);
}

// A grid may report 36 columns while a mask holds 32: columns 32..35 show but
// never select, and no mask bit moves because of them.
TEST(MotionRegionTest, ColumnsPastTheMaskAreNeverStored) {
  CellGrid grid(700, 370);
  MotionRegion region;
  Masks in{};
  in.fill(0xFFFFFFFFu);
  region.setRegion(3, 36, in.data());
  region.applyTo(grid);
  EXPECT_TRUE(grid.cell(0, 31));
  for (int j = 32; j < 36; ++j) EXPECT_FALSE(grid.cell(0, j)) << j;

  grid.clearAll();
  for (int j = 32; j < 36; ++j) {
    grid.setCell(1, j, true);
    grid.invert(2, j);
  }
  grid.selectAll();
  grid.setCell(0, 0, false);
  region.readFrom(grid);
  EXPECT_EQ(region.mask(0), 0xFFFFFFFEu);
  EXPECT_EQ(region.mask(1), 0xFFFFFFFFu);

  grid.clearAll();
  region.readFrom(grid);
  EXPECT_EQ(masksOf(region)[0], 0u);
}

class AreaSelectTest : public EditorTest {};

TEST_F(AreaSelectTest, ClicksAndDragsFlipCellsOnce) {
  CAreaSelect dialog;
  Masks none{};
  dialog.setRegion(18, 22, none.data());
  dialog.show();
  CMotionDetectArea* area = dialog.findChild<CMotionDetectArea*>(QStringLiteral("motionDetectArea"));
  ASSERT_NE(area, nullptr);
  const CellGrid& g = area->grid();

  // A click without movement flips the cell.
  press(area, centreOf(g, 4, 4));
  release(area, centreOf(g, 4, 4));
  EXPECT_TRUE(area->cell(4, 4));
  // One pixel of movement cancels the flip.
  press(area, centreOf(g, 5, 5));
  move(area, centreOf(g, 5, 5) + QPoint(1, 0));
  release(area, centreOf(g, 5, 5) + QPoint(1, 0));
  EXPECT_FALSE(area->cell(5, 5));
  // Over four cells and back: each flips once.
  press(area, centreOf(g, 2, 0));
  move(area, centreOf(g, 2, 3));
  move(area, centreOf(g, 2, 0));
  move(area, centreOf(g, 2, 2));
  release(area, centreOf(g, 2, 2));
  for (int j = 0; j < 6; ++j) EXPECT_EQ(area->cell(2, j), j < 4) << j;
  // A drag over selected cells clears them; outside the cells nothing happens.
  press(area, centreOf(g, 2, 1));
  move(area, centreOf(g, 2, 2));  // within one cell width: not acted on
  EXPECT_TRUE(area->cell(2, 2));
  move(area, centreOf(g, 2, 3));
  move(area, QPoint(900, 10));
  release(area, QPoint(900, 10));
  for (int j = 0; j < 6; ++j) EXPECT_EQ(area->cell(2, j), j == 0) << j;

  QTest::mouseClick(EditorForm::button(&dialog, QStringLiteral("toolButtonOK")), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.region().mask(2), 1u);
  EXPECT_EQ(dialog.region().mask(4), 1u << 4);
}

TEST_F(AreaSelectTest, ColumnsPastTheMaskCannotBeClicked) {
  CAreaSelect dialog;
  Masks none{};
  dialog.setRegion(1, 36, none.data());
  dialog.show();
  CMotionDetectArea* area = dialog.area();
  press(area, centreOf(area->grid(), 0, 33));
  release(area, centreOf(area->grid(), 0, 33));
  press(area, centreOf(area->grid(), 0, 31));
  release(area, centreOf(area->grid(), 0, 31));
  dialog.onbtnOK();
  EXPECT_EQ(dialog.region().mask(0), 0x80000000u);
}

TEST_F(AreaSelectTest, SelectAllThenCancelKeepsTheMasks) {
  CAreaSelect dialog;
  Masks in{};
  in[0] = 5;
  in[1] = 3;
  dialog.setRegion(4, 6, in.data());
  dialog.setPicture(capture(QStringLiteral("area.jpg")));
  dialog.show();
  click(EditorForm::button(&dialog, QStringLiteral("toolButtonSelectAll")));
  EXPECT_TRUE(dialog.area()->cell(3, 5));
  saveScreenshot(dialog, QStringLiteral(".all"));
  click(EditorForm::button(&dialog, QStringLiteral("toolButtonCancel")));
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(masksOf(dialog.region()), in);

  dialog.show();  // the next showing shows the masks again
  EXPECT_TRUE(dialog.area()->cell(0, 0));
  EXPECT_FALSE(dialog.area()->cell(0, 1));
  EXPECT_TRUE(dialog.area()->cell(0, 2));
  EXPECT_TRUE(dialog.area()->cell(1, 1));
  EXPECT_FALSE(dialog.area()->cell(3, 5));
  saveScreenshot(dialog);
  click(EditorForm::button(&dialog, QStringLiteral("toolButtonOK")));
  EXPECT_EQ(masksOf(dialog.region()), in);
}

TEST_F(AreaSelectTest, TamsyDragSelectsOneRectangle) {
  CTamsyAreaSelect dialog;
  Masks in{};
  in[0] = 0x3;
  in[9] = 0x100;
  dialog.setRegion(12, 16, in.data());
  dialog.setPicture(capture(QStringLiteral("tamsy.jpg")));
  dialog.show();
  EXPECT_EQ(dialog.objectName(), QStringLiteral("BoxDialog_CTamsyAreaSelect"));
  CTamsyMotionDetectArea* area = dialog.area();
  const CellGrid& g = area->grid();
  ASSERT_TRUE(area->cell(9, 8));

  press(area, centreOf(g, 2, 3));  // the press flips at once
  EXPECT_TRUE(area->cell(2, 3));
  move(area, centreOf(g, 5, 7));
  release(area, centreOf(g, 5, 7));
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 16; ++j)
      EXPECT_EQ(area->cell(i, j), i >= 2 && i <= 5 && j >= 3 && j <= 7) << i << "," << j;
  EXPECT_EQ(area->selectionOutline(),
            QRect(g.cellRect(2, 3).topLeft(), QSize(5 * g.cellWidth(), 4 * g.cellHeight())));
  saveScreenshot(dialog);

  // A click flips the one cell and keeps the rest.
  press(area, centreOf(g, 10, 10));
  release(area, centreOf(g, 10, 10));
  EXPECT_TRUE(area->cell(10, 10));
  EXPECT_TRUE(area->cell(5, 7));
  click(EditorForm::button(&dialog, QStringLiteral("toolButtonOK")));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.region().mask(2), 0xF8u);
  EXPECT_EQ(dialog.region().mask(10), 1u << 10);
  EXPECT_EQ(dialog.region().mask(0), 0u);
}

// The grid deletes the capture it replaces, and the one it shows when it
// goes, but only inside the configuration-capture folder.
TEST_F(AreaSelectTest, OnlyCapturesInTheCaptureFolderAreDeleted) {
  const QString first = capture(QStringLiteral("first.jpg"));
  const QString second = capture(QStringLiteral("second.jpg"));
  const QString users = capture(QStringLiteral("users-own.jpg"), {800, 450}, false);
  const QString escaping = captureFolder() + QStringLiteral("/../escaping.jpg");
  capture(QStringLiteral("escaping.jpg"), {800, 450}, false);
  {
    CAreaSelect dialog;
    dialog.setPicture(first);
    dialog.setPicture(second);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_TRUE(QFile::exists(second));
    dialog.setPicture(second);  // the same path: loaded, then deleted; the picture stays
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_TRUE(dialog.area()->hasPicture());
    dialog.setPicture(users);
    dialog.setPicture(escaping);
    dialog.setPicture(capture(QStringLiteral("third.jpg")));
    EXPECT_TRUE(QFile::exists(users));
    EXPECT_TRUE(QFile::exists(escaping));
    EXPECT_TRUE(QFile::exists(captureFolder() + QStringLiteral("/third.jpg")));
  }
  EXPECT_FALSE(QFile::exists(captureFolder() + QStringLiteral("/third.jpg")));

  const QString kept = capture(QStringLiteral("tamsy-kept.jpg"));
  {
    CTamsyAreaSelect tamsy;
    tamsy.setPicture(kept);
    tamsy.setPicture(capture(QStringLiteral("tamsy-next.jpg")));
  }
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_TRUE(QFile::exists(captureFolder() + QStringLiteral("/tamsy-next.jpg")));
}

// A run's first capture name clears what earlier runs left in the folder:
// our capture files only, never a link or anything else.
TEST_F(AreaSelectTest, AFirstCaptureClearsEarlierRunsCapturesOnly) {
  const QString old = capture(QStringLiteral("capture-earlier-run.jpg"));
  const QString notes = captureFolder() + QStringLiteral("/notes.txt");
  QFile(notes).open(QIODevice::WriteOnly);
  const QString outside = capture(QStringLiteral("elsewhere.jpg"), {800, 450}, false);
  ASSERT_TRUE(QFile::link(outside, captureFolder() + QStringLiteral("/capture-link.jpg")));

  const QString first = ConfigCaptureFiles::newPath();
  EXPECT_TRUE(first.startsWith(captureFolder() + QStringLiteral("/capture-"))) << first.toStdString();
  EXPECT_FALSE(QFile::exists(old));
  EXPECT_TRUE(QFile::exists(notes));
  EXPECT_TRUE(QFile::exists(outside));

  const QString thisRun = capture(QStringLiteral("capture-this-run.jpg"));
  EXPECT_NE(ConfigCaptureFiles::newPath(), first);
  EXPECT_TRUE(QFile::exists(thisRun));
}

// Both region dialogs in both skins, each built once its skin is loaded,
// over a camera picture with a few cells set.
TEST_F(AreaSelectTest, TheRegionDialogsInBothSkins) {
  for (const char* skin : {"default", "dark"}) {
    SCOPED_TRACE(skin);
    useSkin(QLatin1String(skin));
    const QString in = QStringLiteral("_%1").arg(QLatin1String(skin));
    Masks masks{};
    masks[0] = 0x3c;
    masks[1] = 0x3c;
    CAreaSelect motion;
    motion.setRegion(18, 22, masks.data());
    motion.setPicture(capture(QStringLiteral("skins-area.jpg")));
    motion.show();
    saveScreenshot(motion, in + QStringLiteral("_motion"));
    CTamsyAreaSelect tamsy;
    tamsy.setRegion(12, 16, masks.data());
    tamsy.setPicture(capture(QStringLiteral("skins-tamsy.jpg")));
    tamsy.show();
    saveScreenshot(tamsy, in + QStringLiteral("_tamsy"));
  }
}

}  // namespace
}  // namespace configtest
