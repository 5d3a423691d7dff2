// The monitor-scheme store: tasks, windows, channels and projects survive a
// round trip; window numbers and counts from a file never reach outside the
// 64 slots; required attributes, ids and the tour walk behave as the file
// format has always had them.
#include <gtest/gtest.h>

#include "XmlTestFiles.h"
#include "store/xml/XMLMonitorScheme.h"

using namespace xmltest;

namespace {

class MonitorSchemeTest : public ::testing::Test {
 protected:
  QString path() const { return m_dir.path() + "/scheme.xml"; }
  // Wraps the body in the root element, writes the file and returns the code from load, so a test
  // can state the content and the expected result together.
  int loadBody(XMLMonitorScheme& scheme, const char* body) {
    writeBytes(path(), QByteArray("<?xml version=\"1.0\"?><MonitorScheme>") + body + "</MonitorScheme>");
    return scheme.load(path());
  }
  QTemporaryDir m_dir;
};

TEST_F(MonitorSchemeTest, TasksWindowsChannelsAndProjectsComeBackWhole) {
  XMLMonitorScheme written;
  // There is no path yet, so save gives -101. The load below fails for lack of a file but sets the
  // path, after which save works.
  EXPECT_EQ(written.save(), -101);
  EXPECT_EQ(written.lastError(), "Invalid Param");
  EXPECT_EQ(written.load(path()), -102);
  EXPECT_EQ(written.lastError(), "Load File Failed");
  ASSERT_EQ(written.save(), 0);
  EXPECT_EQ(readBytes(path()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MonitorScheme/>\n"));

  XMLTask* task = written.addTask(kAwkwardText, 0);
  ASSERT_NE(task, nullptr);
  // The count has to be set first: the task starts with 0 windows, and window() gives null for a
  // slot without one.
  ASSERT_EQ(task->setWindowCount(4), 0);
  task->window(0)->addChannel(7, 1, 1, 30, -1);
  task->window(0)->addChannel(2147483647, -1, 0, 0, 255);
  task->window(3)->addChannel(8, 0, 0, 5, 2);
  written.addTask("leer", 70);  // a count beyond the slots: kept, no windows
  XMLProject* project = written.addProject("Nacht \xC3\xBC");
  // The first task's pointer is used here after a second task was added, so adding a task must not
  // move the earlier ones.
  project->addItem(task->id(), 4294967295u, 0);
  project->addItem(2, 10, 20);
  ASSERT_EQ(written.save(), 0);

  XMLMonitorScheme read;
  ASSERT_EQ(read.load(path()), 0);
  EXPECT_EQ(read.tasks(), written.tasks());
  EXPECT_EQ(read.projects(), written.projects());
  // The counter holds the last id given out; two tasks were added, so it is 2.
  EXPECT_EQ(read.idCreator(), 2);
  EXPECT_EQ(read.findTask("leer")->windows(), 70);
  EXPECT_EQ(read.findTask("leer")->window(0), nullptr);
  // Window numbers in the file start at 1, so the four slots 0 to 3 can appear as 1 to 4 and a 5
  // would be one too many.
  EXPECT_FALSE(readBytes(path()).contains("wndNO=\"5\""));
}

// Every body lacks a required attribute and must give -202. In the second one both id and name are
// missing and id is reported, so the message names the first one the reader asks for.
TEST_F(MonitorSchemeTest, AMissingAttributeNamesItselfInTheLastError) {
  struct Case {
    const char* body;
    const char* error;
  } cases[] = {
      {"<Tasks/>", "Not Found Attribute=[idCreator]"},
      {"<Tasks idCreator=\"1\"><Task windows=\"1\"/></Tasks>", "Not Found Attribute=[id]"},
      {"<Tasks idCreator=\"1\"><Task id=\"1\" windows=\"1\"/></Tasks>", "Not Found Attribute=[name]"},
      {"<Tasks idCreator=\"1\"><Task id=\"1\" name=\"a\" windows=\"2\"><Window/></Task></Tasks>",
       "Not Found Attribute=[wndNO]"},
      {"<Tasks idCreator=\"1\"><Task id=\"1\" name=\"a\" windows=\"2\"><Window wndNO=\"2\"><Channel id=\"1\" "
       "no=\"1\" subStream=\"0\" timeSpan=\"0\"/></Window></Task></Tasks>",
       "Not Found Attribute=[presetPos]"},
      {"<Projects><Project/></Projects>", "Not Found Attribute=[name]"},
      {"<Projects><Project name=\"p\"><ITask id=\"1\" beginTime=\"2\"/></Project></Projects>",
       "Not Found Attribute=[endTime]"},
  };
  for (const Case& c : cases) {
    XMLMonitorScheme scheme;
    EXPECT_EQ(loadBody(scheme, c.body), -202) << c.body;
    EXPECT_EQ(scheme.lastError(), c.error) << c.body;
  }
  XMLMonitorScheme scheme;
  writeBytes(path(), "<Other/>");
  EXPECT_EQ(scheme.load(path()), -201);
  EXPECT_EQ(scheme.lastError(), "Not Found Root Node");
}

// The file counts windows from 1 and the slots from 0: with four windows, numbers 0 and 5 fall
// just outside and 4 is the last valid one. The two extreme values check the range test itself,
// since taking 1 from -2147483648 overflows 32 bits. A task with 70 or -3 windows has no window at
// all, so its Window elements are passed over too.
TEST_F(MonitorSchemeTest, WindowNumbersOutsideTheTaskArePassedOverWithTheirChannels) {
  XMLMonitorScheme scheme;
  // The channels of the windows passed over lack attributes: they are not
  // looked at, so the read still succeeds.
  ASSERT_EQ(
      loadBody(
          scheme,
          "<Tasks idCreator=\"3\"><Task id=\"1\" name=\"vier\" windows=\"4\">"
          "<Window wndNO=\"0\"><Channel/></Window><Window wndNO=\"5\"><Channel/></Window>"
          "<Window wndNO=\"-2147483648\"><Channel/></Window><Window wndNO=\"2147483647\"><Channel/></Window>"
          "<Window wndNO=\"4\"><Channel id=\"9\" no=\"2\" subStream=\"1\" timeSpan=\"0\" presetPos=\"0\"/>"
          "</Window></Task><Task id=\"5\" name=\"weit\" windows=\"70\"><Window wndNO=\"64\"><Channel/>"
          "</Window></Task><Task id=\"2\" name=\"neg\" windows=\"-3\"><Window wndNO=\"1\"/></Task></Tasks>"),
      0);
  const XMLTask* four = scheme.findTask("vier");
  ASSERT_NE(four, nullptr);
  // Window number 4 of the file is slot 3 here.
  ASSERT_EQ(four->window(3)->channels().size(), 1u);
  EXPECT_EQ(four->window(3)->channels()[0].id, 9);
  EXPECT_TRUE(four->window(0)->channels().empty());
  EXPECT_EQ(four->window(4), nullptr);
  EXPECT_EQ(four->window(-1), nullptr);
  EXPECT_EQ(four->window(64), nullptr);

  // Ids go on from the file's counter, duplicates included.
  EXPECT_EQ(scheme.addTask("neu", 1)->id(), 4);
  // A task needs a name; with null nothing is added and null comes back.
  EXPECT_EQ(scheme.addTask(nullptr, 1), nullptr);
}

TEST_F(MonitorSchemeTest, WindowCountsStayWithinTheSlots) {
  // The constructor takes 70 as given, while setWindowCount accepts 0 to 64 and leaves the old
  // count alone when it refuses.
  XMLTask task(1, "t", 70);
  EXPECT_EQ(task.setWindowCount(65), -1);
  EXPECT_EQ(task.setWindowCount(-1), -1);
  EXPECT_EQ(task.windows(), 70);
  EXPECT_EQ(task.resizeWindows(10), 0) << "shrinking from a count beyond the slots";
  EXPECT_EQ(task.windows(), 10);
  EXPECT_NE(task.window(9), nullptr);
  EXPECT_EQ(task.window(10), nullptr);
  task.window(2)->addChannel(1, 1, 0, 0, 0);
  // Lowering the count this way changes the number but keeps the windows above it, whereas
  // resizeWindows also removes them, together with their channels.
  EXPECT_EQ(task.setWindowCount(3), 0);
  EXPECT_NE(task.window(9), nullptr) << "windows above the new count stay";
  EXPECT_EQ(task.resizeWindows(2), 0);
  EXPECT_EQ(task.window(2), nullptr);

  // Slots run from 0 to 63, so 64 is the first number that does not fit.
  XMLWindow outside(64);
  EXPECT_EQ(task.putWindow(&outside), -1);
  EXPECT_EQ(task.putWindow(nullptr), -1);
  XMLWindow five(5);
  // The slot is filled although the task's count is 2, and the count does not change. This sets up
  // the copy below.
  EXPECT_EQ(task.putWindow(&five), 0);
  EXPECT_NE(task.window(5), nullptr);

  XMLTask copy;
  // With 8 windows of its own, the copy has a window 5 beforehand. Copying takes over the count of
  // 2, so that window must be gone and the other task's window 5 must not replace it.
  copy.setWindowCount(8);
  EXPECT_EQ(copy.copyFrom(&task), 0);
  EXPECT_EQ(copy.window(5), nullptr) << "only windows below the other's count are copied";
  EXPECT_EQ(copy.windows(), 2);
  EXPECT_EQ(copy.copyFrom(nullptr), -1);
}

TEST_F(MonitorSchemeTest, RemovingATaskRemovesItsItemsInEveryProject) {
  XMLMonitorScheme scheme;
  const int32_t a = scheme.addTask("a", 1)->id();
  const int32_t b = scheme.addTask("b", 1)->id();
  scheme.addProject("p")->addItem(a, 1, 2);
  scheme.findProject("p")->addItem(b, 1, 2);
  scheme.addProject("q")->addItem(a, 5, 6);
  // Removing a task has to go through every project, otherwise items would keep pointing to an id
  // that no longer exists.
  EXPECT_EQ(scheme.removeTask("a"), 0);
  // An item is looked up by task id and begin time together.
  EXPECT_FALSE(scheme.findProject("p")->hasItem(a, 1));
  EXPECT_TRUE(scheme.findProject("p")->hasItem(b, 1));
  EXPECT_TRUE(scheme.findProject("q")->items().empty());
  EXPECT_EQ(scheme.removeTask("nobody"), -1);
  // Tasks and projects answer differently: for a task, null gives 0 and an unknown name -1; for a
  // project it is the other way round.
  EXPECT_EQ(scheme.removeTask(nullptr), 0);
  EXPECT_EQ(scheme.removeTaskById(b), 0);
  EXPECT_EQ(scheme.removeTaskById(b), -1);
  EXPECT_EQ(scheme.removeProject("nobody"), 0);
  EXPECT_EQ(scheme.removeProject(nullptr), -1);
  EXPECT_EQ(scheme.removeProject("q"), 0);
  EXPECT_FALSE(scheme.hasProject("q"));
  // The ids 1 and 2 were used above, so without the reset the next task would get 3.
  scheme.clearTasks();
  EXPECT_EQ(scheme.addTask("c", 0)->id(), 1) << "the id counter starts over";
}

TEST_F(MonitorSchemeTest, TheTourWalkCyclesThroughTheChannels) {
  XMLWindow window(0);
  EXPECT_EQ(window.nextTourChannel(false), nullptr);
  window.addChannel(1, 0, 0, 0, 0);
  window.addChannel(2, 0, 0, 0, 0);
  window.addChannel(3, 0, 0, 0, 0);
  // With false the walk returns the channel it stands on and does not move, so the first step with
  // true gives channel 2.
  EXPECT_EQ(window.nextTourChannel(false)->id, 1);
  int32_t ids[4];
  for (int32_t& id : ids) id = window.nextTourChannel(true)->id;
  // Four steps over three channels show the wrap: 2, 3, then back to 1 and on to 2.
  EXPECT_EQ(std::vector<int32_t>(ids, ids + 4), (std::vector<int32_t>{2, 3, 1, 2}));
  EXPECT_EQ(window.removeChannel(2, 0), 0);
  EXPECT_EQ(window.removeChannel(2, 0), -1);
  // The walk stood on the removed channel 2. The next step must give 3, neither skipping it nor
  // starting again at 1.
  EXPECT_EQ(window.nextTourChannel(true)->id, 3);
}

// The text ends in the middle of a tag. Code and message are the same as for a missing file, and
// the bytes on disk must not change.
TEST_F(MonitorSchemeTest, ADamagedFileIsRefusedAndKept) {
  XMLMonitorScheme scheme;
  const QByteArray damaged = "<MonitorScheme><Tasks idCreator=\"1\"><Task";
  writeBytes(path(), damaged);
  EXPECT_EQ(scheme.load(path()), -102);
  EXPECT_EQ(scheme.lastError(), "Load File Failed");
  EXPECT_EQ(readBytes(path()), damaged);
}

TEST_F(MonitorSchemeTest, ProjectCopiesAppendTheOthersItems) {
  XMLProject p("p");
  p.addItem(1, 1, 1);
  XMLProject q("q");
  q.addItem(2, 2, 2);
  // The copy takes over the name but adds the other's items behind its own, so it is not a
  // replacement.
  EXPECT_EQ(p.copyFrom(&q), 0);
  EXPECT_EQ(p.name(), "q");
  ASSERT_EQ(p.items().size(), 2u);
  EXPECT_EQ(p.items()[1].taskId, 2);
  // Copying a project onto itself doubles its list from 2 to 4 items, so the copy must not run on
  // into the items it is just adding.
  EXPECT_EQ(p.copyFrom(&p), 0);
  EXPECT_EQ(p.items().size(), 4u);
  EXPECT_EQ(p.copyFrom(nullptr), -1);
}

}  // namespace
