// The device tree view alone, over a small model of its own: presses report
// the current item, the 25-pixel check area toggles check boxes (never in the
// record-plan usages), drags announce only what can be played, and rows the
// model removes leave the tree as Qt's own full layout would.
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTest>
#include <functional>

#include "WidgetTestSupport.h"
#include "devicetree/CDeviceTreeView.h"
#include "devicetree/ModelRoles.h"

namespace {

using widgettest::WidgetTest;

// DeviceRole means different things by kind: for a device it is 1 when logged in and 0 when not,
// for a channel it is the id of the device it belongs to. IdRole holds the channel number there,
// starting at 0.
QStandardItem* treeItem(const QString& text, int kind, int id, int deviceRole, int single = 0) {
  auto* item = new QStandardItem(text);
  item->setData(kind, ItemKindRole);
  item->setData(id, IdRole);
  item->setData(deviceRole, DeviceRole);
  item->setData(single, SingleChannelRole);
  item->setCheckable(true);
  return item;
}

// group 0 > recorder 5 (logged in, channels 0 and 1), camera 6 (logged in),
// camera 7 (logged out).
class DeviceTreeViewTest : public WidgetTest {
 protected:
  // Adds its rows to the shared model, so a test that builds more than once has to clear the model
  // in between; the item pointers are dead from the clear until the next build sets them again.
  void build(int usage) {
    m_view = std::make_unique<CDeviceTreeView>(nullptr, usage);
    // The view does not take ownership of a delegate set on it; being the delegate's parent is
    // what makes it delete the delegate.
    m_view->setItemDelegate(new CDeviceTreeDelegate(m_view.get(), m_view.get()));
    m_group = treeItem("Group", GroupItem, 0, 0);
    m_recorder = treeItem("Recorder", DeviceItem, 5, 1);
    m_recorder->appendRow(treeItem("Channel1", ChannelItem, 0, 5));
    m_recorder->appendRow(treeItem("Channel2", ChannelItem, 1, 5));
    m_camera = treeItem("Camera", DeviceItem, 6, 1, 1);
    m_sleeper = treeItem("Sleeper", DeviceItem, 7, 0, 1);
    m_group->appendRow(m_recorder);
    m_group->appendRow(m_camera);
    m_group->appendRow(m_sleeper);
    m_model.appendRow(m_group);
    m_view->setModel(&m_model);
    m_view->expandAll();
    m_view->resize(300, 400);
    ASSERT_TRUE(widgettest::showActive(*m_view));
  }

  // The distance counts from the left edge of the item itself, after the indentation, so the same
  // dx means the same spot on a group, a device or a channel.
  QPoint leftOf(QStandardItem* item, int dx) const {
    const QRect r = m_view->visualRect(item->index());
    return {r.left() + dx, r.center().y()};
  }

  void press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(m_view->viewport(), button, {}, at);
  }
  void release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(m_view->viewport(), button, {}, at);
  }
  // Starts 40 pixels in, clear of the 25-pixel check area, and moves three pixels more than the
  // distance Qt asks for before a press counts as a drag.
  void drag(QStandardItem* from) {
    const QPoint at = leftOf(from, 40);
    press(at);
    QTest::mouseMove(m_view->viewport(), at + QPoint(0, QApplication::startDragDistance() + 3));
    release(at + QPoint(0, QApplication::startDragDistance() + 3));
  }

  // Declared before the view, so the view is destroyed first and never outlives the model it
  // shows.
  QStandardItemModel m_model;
  std::unique_ptr<CDeviceTreeView> m_view;
  QStandardItem* m_group = nullptr;
  QStandardItem* m_recorder = nullptr;
  QStandardItem* m_camera = nullptr;
  QStandardItem* m_sleeper = nullptr;
};

TEST_F(DeviceTreeViewTest, RowsAreTwentyPixelsWhateverTheFont) {
  // The font is set before the view is built. At this size the text alone would ask for a taller
  // row, so the check fails if the delegate derives the height from the font.
  m_environment.fontSize = 24;
  build(0);
  for (QStandardItem* item : {m_group, m_recorder, m_camera, m_recorder->child(1)})
    EXPECT_EQ(m_view->visualRect(item->index()).height(), CDeviceTreeDelegate::kRowHeight);
}

// Rows come from kept pictures once drawn, and every change of an item or of
// the view's look shows as a tree drawn afresh shows it.
TEST_F(DeviceTreeViewTest, KeptRowPicturesFollowEveryChangeOfTheirItemsAndTheView) {
  build(0);
  auto* delegate = qobject_cast<CDeviceTreeDelegate*>(m_view->itemDelegate());
  ASSERT_NE(delegate, nullptr);
  const auto shot = [this] { return m_view->grab().toImage(); };
  QImage before = shot();
  // The counter covers rows painted anew and not those taken from a kept picture, so it has to
  // stand still during the second, unchanged grab.
  const int drawn = delegate->rowsDrawn();
  EXPECT_GT(drawn, 0);
  EXPECT_EQ(shot(), before);
  EXPECT_EQ(delegate->rowsDrawn(), drawn) << "a repaint without a change draws every row anew";
  widgettest::saveScreenshot(*m_view);

  const struct {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"text", [this] { m_recorder->child(0)->setText(QStringLiteral("Channel One")); }},
      {"icon", [this] { m_camera->setIcon(widgettest::app().style()->standardIcon(QStyle::SP_DirIcon)); }},
      {"check", [this] { m_sleeper->setCheckState(Qt::Checked); }},
      {"selection", [this] { m_view->setCurrentIndex(m_recorder->index()); }},
      {"palette",
       [this] {
         QPalette palette = m_view->palette();
         palette.setColor(QPalette::Text, QColor(200, 30, 30));
         m_view->setPalette(palette);
       }},
      {"font",
       [this] {
         QFont font = m_view->font();
         // The flag is flipped and not set, so the font really changes whatever weight the view
         // started with.
         font.setBold(!font.bold());
         m_view->setFont(font);
       }},
      {"style sheet",
       [this] { m_view->setStyleSheet(QStringLiteral("QTreeView::item{background:rgb(0,90,0);}")); }},
  };
  for (const auto& c : cases) {
    // The changes add up, so each is compared with the picture left by the one before. A stale row
    // shows up either as no difference from that picture or as a difference from the one taken
    // after the kept rows are forgotten.
    c.change();
    const QImage changed = shot();
    EXPECT_NE(changed, before) << c.what << ": the change does not show";
    delegate->forgetRows();
    EXPECT_EQ(changed, shot()) << c.what << ": differs from the tree drawn afresh";
    before = changed;
  }
}

TEST_F(DeviceTreeViewTest, PressesReportTheCurrentItemEvenOnEmptySpace) {
  build(0);
  QSignalSpy left(m_view.get(), &CDeviceTreeView::leftClicked);
  QSignalSpy right(m_view.get(), &CDeviceTreeView::rightClicked);
  press(leftOf(m_camera, 40));
  release(leftOf(m_camera, 40));
  // The six open rows of 20 pixels end at 120, far above this point near the bottom of the
  // 400-pixel view, so no item lies under it.
  const QPoint below(40, m_view->viewport()->height() - 5);
  press(below);
  release(below);
  press(below, Qt::RightButton);
  release(below, Qt::RightButton);
  ASSERT_EQ(left.count(), 2);
  // The press on empty space reports the camera again, because it is still the current item; the
  // signal carries the current index and not the one under the mouse.
  EXPECT_EQ(left.at(1).at(0).toModelIndex(), m_camera->index());
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right.at(0).at(0).toModelIndex(), m_camera->index());
}

TEST_F(DeviceTreeViewTest, CheckAreaTogglesAndRightReleaseOnEmptySpaceAsksForTheBackMenu) {
  build(1);
  QSignalSpy checks(m_view.get(), &CDeviceTreeView::checkChanged);
  QSignalSpy back(m_view.get(), &CDeviceTreeView::triggerBackContext);
  press(leftOf(m_camera, 5));
  release(leftOf(m_camera, 5));
  EXPECT_EQ(m_camera->checkState(), Qt::Checked);
  m_group->setCheckState(Qt::PartiallyChecked);
  // With 24 here and 26 below, the two presses stand on either side of the 25-pixel limit.
  press(leftOf(m_group, 24));
  release(leftOf(m_group, 24));
  EXPECT_EQ(m_group->checkState(), Qt::Unchecked) << "a partly checked group becomes unchecked";
  press(leftOf(m_recorder, 26));
  release(leftOf(m_recorder, 26));
  EXPECT_EQ(m_recorder->checkState(), Qt::Unchecked) << "26 pixels right is outside the check area";
  // The two toggles are those of the camera and the group. The state set from code and the press
  // outside the area do not count.
  EXPECT_EQ(checks.count(), 2);
  const QPoint below(40, m_view->viewport()->height() - 5);
  press(below, Qt::RightButton);
  release(below, Qt::RightButton);
  EXPECT_EQ(back.count(), 1);
}

// The picker's boxes follow its page's clicks alone; the plan list's box
// follows a press on it (its page picks a row whose name is clicked).
TEST_F(DeviceTreeViewTest, RecordPlanUsagesToggleOnlyTheListsBoxByMouse) {
  // Under usage 9 the press leaves the box alone, under usage 10 it checks it; neither asks for
  // the back menu on a right release over empty space.
  const struct {
    int usage;
    Qt::CheckState after;
  } usages[] = {{9, Qt::Unchecked}, {10, Qt::Checked}};
  for (const auto& [usage, after] : usages) {
    build(usage);
    QSignalSpy back(m_view.get(), &CDeviceTreeView::triggerBackContext);
    press(leftOf(m_camera, 5));
    release(leftOf(m_camera, 5));
    EXPECT_EQ(m_camera->checkState(), after) << usage;
    const QPoint below(40, m_view->viewport()->height() - 5);
    press(below, Qt::RightButton);
    release(below, Qt::RightButton);
    EXPECT_EQ(back.count(), 0) << usage;
    // The next round builds its own group, so the old rows have to go first or the model would
    // hold two.
    m_model.clear();
  }
}

TEST_F(DeviceTreeViewTest, InsertedRowsOpenInPlaceWithoutMovingTheView) {
  build(0);
  m_view->setExpandsInsertedRows(true);
  // Animation is on from the start so that the last check can tell whether opening the new rows
  // has left it as it was.
  m_view->setAnimated(true);
  QStandardItem* open = nullptr;
  // Thirty devices with a channel each add 60 rows, 1200 pixels at 20 a row, so the view can
  // scroll once it is cut to a height of 200.
  for (int d = 0; d < 30; ++d) {
    QStandardItem* device = treeItem(QStringLiteral("Device%1").arg(d), DeviceItem, 10 + d, 1);
    device->appendRow(treeItem("Channel1", ChannelItem, 0, 10 + d));
    m_group->appendRow(device);
    if (!open) open = device;
  }
  m_view->collapse(m_recorder->index());
  m_view->resize(300, 200);
  m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->maximum() / 2);
  const int scrolled = m_view->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);

  // A device with its channels above what is shown, as a load adds it.
  QStandardItem* added = treeItem("Added", DeviceItem, 99, 0);
  // The channel is attached before the device enters the model, so the view learns of both in a
  // single insertion at the device's row. The camera below is the other case: its row is already
  // there when the channel comes.
  added->appendRow(treeItem("Channel1", ChannelItem, 0, 99));
  m_group->insertRow(0, added);
  // Channels coming to a device that had none, as a connect brings them.
  m_camera->appendRow(treeItem("Channel1", ChannelItem, 0, 6));
  // Lets work that the view has queued for after the insertion run before its state is read.
  QCoreApplication::processEvents();

  EXPECT_TRUE(m_view->isExpanded(m_group->index()));
  EXPECT_TRUE(m_view->isExpanded(added->index()));
  EXPECT_TRUE(m_view->isExpanded(m_camera->index()));
  EXPECT_TRUE(m_view->isExpanded(open->index())) << "rows the operator left open stay open";
  EXPECT_FALSE(m_view->isExpanded(m_recorder->index())) << "a row the operator closed stays closed";
  EXPECT_EQ(m_view->verticalScrollBar()->value(), scrolled);
  EXPECT_TRUE(m_view->isAnimated());
}

TEST_F(DeviceTreeViewTest, DragsAnnounceOnlyPlayableSources) {
  struct Case {
    int usage;
    const char* what;
    int device, channel;  // 0: nothing announced
  };
  // A recorder is announced as a whole with channel -1 and a single camera as channel 0. The same
  // channel can be dragged in usages 0 and 9 but not in 1, and usage 7 announces nothing even for
  // a logged-in camera.
  const Case cases[] = {
      {0, "recorder", 5, -1}, {0, "camera", 6, 0},  {0, "channel", 5, 1}, {0, "logged-out camera", 0, 0},
      {0, "group", 0, 0},     {9, "channel", 5, 1}, {1, "channel", 0, 0}, {7, "camera", 0, 0},
  };
  for (const Case& c : cases) {
    build(c.usage);
    QStandardItem* source = QString(c.what) == "recorder"            ? m_recorder
                            : QString(c.what) == "camera"            ? m_camera
                            : QString(c.what) == "channel"           ? m_recorder->child(1)
                            : QString(c.what) == "logged-out camera" ? m_sleeper
                                                                     : m_group;
    QSignalSpy drags(m_view.get(), &CDeviceTreeView::dragStart);
    drag(source);
    if (c.device == 0) {
      EXPECT_EQ(drags.count(), 0) << c.usage << " " << c.what;
    } else {
      // At least one is enough, since a drag may be announced more than once while the mouse
      // moves; the first announcement is the one examined.
      ASSERT_GE(drags.count(), 1) << c.usage << " " << c.what;
      EXPECT_EQ(drags.at(0).at(0).toInt(), c.device) << c.what;
      EXPECT_EQ(drags.at(0).at(1).toInt(), c.channel) << c.what;
      EXPECT_EQ(drags.at(0).at(2).toInt(), c.usage) << c.what;
    }
    m_model.clear();
  }
}

// Counts the full layouts the base view runs.
class CountingTreeView : public CDeviceTreeView {
 public:
  using CDeviceTreeView::CDeviceTreeView;
  // Qt calls this virtual function for a full layout, so counting here tells an in-place removal,
  // which leaves the count at 0, from one that lays the tree out again.
  void doItemsLayout() override {
    ++layouts;
    CDeviceTreeView::doItemsLayout();
  }
  int layouts = 0;
};

// Two groups: A with devices of four channels each, B with one device.
void buildRemovalTree(QStandardItemModel& model) {
  for (int g = 0; g < 2; ++g) {
    QStandardItem* group = treeItem(QStringLiteral("Group%1").arg(g), GroupItem, g, 0);
    const int devices = g == 0 ? 6 : 1;
    for (int d = 0; d < devices; ++d) {
      // Gives ids 10 to 15 in the first group and 20 in the second, so no two devices share one.
      const int id = 10 * (g + 1) + d;
      QStandardItem* device = treeItem(QStringLiteral("Device%1").arg(id), DeviceItem, id, 1);
      for (int c = 0; c < 4; ++c) {
        QStandardItem* channel = treeItem(QStringLiteral("Channel%1").arg(c + 1), ChannelItem, c, id);
        // Tells a view that it need not ask a channel for rows. The devices do not carry the flag,
        // so losing their channels changes how their branch is drawn.
        channel->setFlags(channel->flags() | Qt::ItemNeverHasChildren);
        device->appendRow(channel);
      }
      group->appendRow(device);
    }
    model.appendRow(group);
  }
}

// Both trees get the same settings, delegate included, so a difference found later comes from how
// they handle the removal.
void configure(QTreeView& view, QStandardItemModel& model) {
  view.setItemDelegate(new CDeviceTreeDelegate(&view, &view));
  view.setUniformRowHeights(true);
  view.setHeaderHidden(true);
  view.setIndentation(15);
  view.setAnimated(false);
  // Two windows cannot hold the focus at the same time, so it is switched off in both; a focus
  // mark in one would spoil the comparison of the pictures.
  view.setFocusPolicy(Qt::NoFocus);
  view.setModel(&model);
  view.expandAll();
  view.resize(240, 260);
}

void compareTrees(QTreeView& view, QTreeView& reference, const char* what) {
  EXPECT_EQ(view.currentIndex(), reference.currentIndex()) << what;
  EXPECT_EQ(view.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum()) << what;
  EXPECT_EQ(view.verticalScrollBar()->value(), reference.verticalScrollBar()->value()) << what;
  // A std::function, because the lambda has to call itself for the children. Folded and hidden
  // rows are walked too, and their rectangles have to agree as well.
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int row = 0; row < view.model()->rowCount(parent); ++row) {
      const QModelIndex index = view.model()->index(row, 0, parent);
      EXPECT_EQ(view.visualRect(index), reference.visualRect(index))
          << what << ": " << index.data().toString().toStdString();
      EXPECT_EQ(view.isExpanded(index), reference.isExpanded(index))
          << what << ": " << index.data().toString().toStdString();
      walk(index);
    }
  };
  walk(QModelIndex());
  // Branch marks included: a device left without rows loses its arrow.
  EXPECT_TRUE(view.viewport()->grab().toImage() == reference.viewport()->grab().toImage()) << what;
}

TEST_F(DeviceTreeViewTest, RemovedRowsLeaveTheTreeAsAFullLayoutWould) {
  struct Case {
    const char* what;
    int group, device;  // device -1: the group's own rows go
    int first, count;
    bool inPlace;  // taken out without laying the tree out again
    std::function<void(QTreeView&, QStandardItemModel&)> before;
  };
  const auto none = [](QTreeView&, QStandardItemModel&) {};
  const auto device = [](QStandardItemModel& m, int g, int d) { return m.item(g)->child(d)->index(); };
  const Case cases[] = {
      {"every channel of an open device", 0, 1, 0, 4, true, none},
      {"middle channels of an open device", 0, 2, 1, 2, true, none},
      {"channels of a folded device", 0, 3, 0, 2, true,
       [&](QTreeView& v, QStandardItemModel& m) { v.collapse(device(m, 0, 3)); }},
      {"the current channel and the one after", 0, 1, 1, 2, true,
       [&](QTreeView& v, QStandardItemModel& m) {
         v.setCurrentIndex(m.item(0)->child(1)->child(1)->index());
       }},
      {"channels under a folded group", 1, 0, 0, 4, true,
       [](QTreeView& v, QStandardItemModel& m) { v.collapse(m.item(1)->index()); }},
      {"a channel of a hidden device", 0, 5, 0, 1, true,
       [](QTreeView& v, QStandardItemModel& m) { v.setRowHidden(5, m.item(0)->index(), true); }},
      {"a device with its channels", 0, -1, 4, 1, false, none},
      {"a hidden device", 0, -1, 5, 1, false,
       [](QTreeView& v, QStandardItemModel& m) { v.setRowHidden(5, m.item(0)->index(), true); }},
      {"a group", -1, -1, 1, 1, false, none},
  };
  // Scrolled a little, and to the end, where a shorter tree moves the view.
  for (const Case& c : cases)
    for (const bool toEnd : {false, true}) {
      QStandardItemModel model;
      buildRemovalTree(model);
      CountingTreeView view(nullptr, 0);
      QTreeView reference;
      configure(view, model);
      configure(reference, model);
      for (QTreeView* v : {static_cast<QTreeView*>(&view), &reference}) {
        // Folding, hiding and the current item belong to a view and not to the model, so the
        // preparation runs once for each of the two.
        c.before(*v, model);
        v->show();
      }
      for (QTreeView* v : {static_cast<QTreeView*>(&view), &reference})
        v->verticalScrollBar()->setValue(toEnd ? v->verticalScrollBar()->maximum() : 3);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));
      QCoreApplication::processEvents();
      // The two have to start from the same position, or a difference after the removal would
      // prove nothing.
      ASSERT_EQ(view.verticalScrollBar()->value(), reference.verticalScrollBar()->value()) << c.what;
      // Showing and scrolling have already laid the tree out, so the count starts again here and
      // covers the removal alone.
      view.layouts = 0;

      // Group -1 removes top-level rows and device -1 rows of the group. For example {0, -1, 5, 1}
      // takes device 15 out of the first group, and {0, 2, 1, 2} takes channels 2 and 3 from
      // device 12.
      QStandardItem* parent = c.group < 0    ? model.invisibleRootItem()
                              : c.device < 0 ? model.item(c.group)
                                             : model.item(c.group)->child(c.device);
      // Both views share this model, so a single removal reaches the tested tree and the plain
      // QTreeView it is measured against.
      parent->removeRows(c.first, c.count);
      QCoreApplication::processEvents();

      // Checked in both directions: a removal marked in place must run no full layout, and the
      // others must run at least one.
      EXPECT_EQ(view.layouts == 0, c.inPlace) << c.what << ": " << view.layouts << " full layouts";
      compareTrees(view, reference, c.what);
    }
}

}  // namespace
