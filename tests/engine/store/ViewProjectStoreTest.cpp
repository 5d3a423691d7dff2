// The view-project store (view.db) and its exports: projects made from the
// open preview windows, ids as highest + 1, the range and name rules, the
// removal event and what a restart brings back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "EngineFixture.h"
#include "core/CClientCore.h"

namespace {
using storetest::EngineFixture;

class ViewProjectStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }
  QString file() const { return userFolder("admin") + "/view.db"; }
  // Sets the state of a preview window directly, without a device or a stream. The open flag is
  // what makes a project include the window. A failed ASSERT leaves only this helper, not the
  // calling test.
  static void showChannel(int windowId, int device, int channel, int stream) {
    PlayWindowInfo* w = CClientCore::current()->previewWindow(windowId);
    ASSERT_NE(w, nullptr);
    w->setOpenFlag(1);
    w->setDeviceId(device);
    w->setChannel(channel);
    w->setStreamType(stream);
  }
};

TEST_F(ViewProjectStoreTest, AProjectHoldsTheOpenWindowsOfItsRange) {
  showChannel(10, 5, 0, 1);
  showChannel(11, 5, 1, 0);
  showChannel(13, 6, 2, 1);  // window 12 stays closed
  // The range covers windows 10 to 13, stored by their distance from the first: window 13 becomes
  // Windows[3], and the closed window 12 leaves Windows[2] invalid.
  const int id = Kelm_Client_CreateViewProject("front", 10, 4);
  ASSERT_EQ(id, 1);
  ViewProjectInfo p;
  ASSERT_EQ(Kelm_Client_GetViewProject(id, &p), 1);
  EXPECT_STREQ(p.Name, "front");
  EXPECT_EQ(p.WindowMode, 4);
  EXPECT_EQ(p.Reserved, 0);
  EXPECT_EQ(p.Windows[0].isValid, 1);
  EXPECT_EQ(p.Windows[0].DeviceID, 5);
  EXPECT_EQ(p.Windows[0].Stream, 1);
  EXPECT_EQ(p.Windows[1].Channel, 1);
  EXPECT_EQ(p.Windows[2].isValid, 0);
  EXPECT_EQ(p.Windows[3].DeviceID, 6);
  // All 64 rows are written although the project has only four windows.
  EXPECT_EQ(query(file(), "SELECT ID FROM ProjectVideo WHERE ProjectID = 1").size(), KELM_PROJECT_WINDOWS);

  restartEngine();
  ASSERT_EQ(login("admin", ""), 1);
  ViewProjectInfo back;
  ASSERT_EQ(Kelm_Client_GetViewProject(id, &back), 1);
  // p was read before the restart and back comes from the file. Comparing every byte also covers
  // unused windows and reserved fields, so these must be stored or cleared alike.
  EXPECT_EQ(std::memcmp(&back, &p, sizeof p), 0);
}

TEST_F(ViewProjectStoreTest, RangeAndNameRules) {
  showChannel(3, 1, 0, 0);
  // Only window 3 is open. A range without an open window gives -23: 4+8 covers 4 to 11, and a
  // count of 0 covers nothing. A bad range gives -1: 490+10 ends at 500 and is refused, whereas
  // 435+64 ends at 499 and is accepted, failing only for lack of an open window.
  const struct {
    const char* name;
    int first, count, result;
  } cases[] = {
      {nullptr, 0, 4, -1},  {"x", -1, 4, -1},   {"x", 0, -1, -1},       {"x", 490, 10, -1},
      {"x", 0, 65, -1},     {"x", 100, 0, -23}, {"x", 4, 8, -23},       {"first", 0, 4, 1},
      {"first", 0, 4, -33}, {"First", 0, 4, 2}, {"edge", 435, 64, -23},
  };
  // The order of the rows matters: "first" must exist before its repetition gives -33, and "First"
  // counts as another name and gets id 2.
  for (const auto& c : cases)
    EXPECT_EQ(Kelm_Client_CreateViewProject(c.name, c.first, c.count), c.result)
        << (c.name ? c.name : "null") << " " << c.first << "+" << c.count;
}

TEST_F(ViewProjectStoreTest, IdsAreTheHighestPlusOneAndRemovalIsReported) {
  showChannel(0, 1, 0, 0);
  ASSERT_EQ(Kelm_Client_CreateViewProject("a", 0, 1), 1);
  ASSERT_EQ(Kelm_Client_CreateViewProject("b", 0, 1), 2);
  ASSERT_EQ(Kelm_Client_CreateViewProject("c", 0, 1), 3);
  ASSERT_TRUE(Kelm_Client_RemoveViewProject(2));
  EXPECT_EQ(Kelm_Client_CreateViewProject("d", 0, 1), 4);

  // The event may arrive after the call has returned, so the test waits for it before searching
  // the list.
  ASSERT_TRUE(waitForEventCount(KELM_EVENT_MEDIA, 22, 1));
  const auto events = m_events.events();
  const auto removed = std::find_if(events.begin(), events.end(), [](const auto& e) {
    return e.category == KELM_EVENT_MEDIA && e.event == 22;
  });
  EXPECT_EQ(removed->a3, -1);
  // The number 2 in little-endian order is a byte 2 followed by zero bytes, and the first zero
  // ends the text.
  EXPECT_EQ(removed->text, std::string("\x02")) << "the payload is the removed project (id 2)";

  EXPECT_TRUE(Kelm_Client_RemoveViewProject(99));
  EXPECT_EQ(countEvents(KELM_EVENT_MEDIA, 22), 1u) << "nothing to report for an unknown id";

  ViewProjectInfo p;
  std::vector<int> ids;
  for (int r = Kelm_Client_GetFirstViewProject(&p); r == 1; r = Kelm_Client_GetNextViewProject(&p))
    ids.push_back(p.ProjectID);
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 4}));
  // Past the last project the walk answers -2; an unknown id asked for directly answers 0.
  EXPECT_EQ(Kelm_Client_GetNextViewProject(&p), -2);
  EXPECT_EQ(Kelm_Client_GetFirstViewProject(nullptr), -1);
  EXPECT_EQ(Kelm_Client_GetViewProject(2, &p), 0);
  EXPECT_TRUE(query(file(), "SELECT ID FROM ProjectVideo WHERE ProjectID = 2").isEmpty());
}

}  // namespace
