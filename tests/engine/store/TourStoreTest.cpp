// The tour store (tour.db): ids as highest + 1, 64 window rows per project,
// edits and removals in file and memory alike, the program's walks, the
// tour runner's snapshot, and damaged window rows at load.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "store/CTourInfoManager.h"

namespace {
using storetest::EngineFixture;

// Clears the whole record first, so windows past the given count keep isValid 0. Window w gets
// device 100 + w, which lets a test tell the windows apart: window 8 of a nine-window project has
// device 108. The count is not checked here and must fit the Windows array.
Kelm_ProjectInfo project(int group, const char* name, int windows = 4) {
  Kelm_ProjectInfo p;
  std::memset(&p, 0, sizeof p);
  p.GroupID = group;
  std::snprintf(p.Name, sizeof p.Name, "%s", name);
  p.StayTime = 15;
  p.WindowMode = windows;
  for (int w = 0; w < windows; ++w) p.Windows[w] = {1, {}, 100 + w, w, 1};
  return p;
}

Kelm_TourGroupInfo group(const char* name) {
  Kelm_TourGroupInfo g;
  std::memset(&g, 0, sizeof g);
  std::strncpy(g.Name, name, sizeof g.Name);
  return g;
}

class TourStoreTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_EQ(login("admin", ""), 1);
  }
  QString file() const { return userFolder("admin") + "/tour.db"; }
  // Called before reading back, so that a change which never reached tour.db shows up as a
  // failure.
  void relogin() {
    restartEngine();
    ASSERT_EQ(login("admin", ""), 1);
  }
  // Takes a copy, so the caller's record keeps its TourIndex, and returns the id the export wrote
  // into that copy. The check is an EXPECT because a gtest ASSERT cannot be used in a function
  // that returns a value.
  static int append(Kelm_ProjectInfo p) {
    EXPECT_EQ(Kelm_Client_AppendTourProject(&p), 1);
    return p.TourIndex;
  }
  // Uses the program's own First/Next walk and therefore moves its position. Any result other than
  // 1 ends the loop, including the -2 of an empty store.
  static std::vector<int> walkProjects() {
    std::vector<int> ids;
    Kelm_ProjectInfo p;
    for (int r = Kelm_Client_GetFirstTourProject(&p); r == 1; r = Kelm_Client_GetNextTourProject(&p))
      ids.push_back(p.TourIndex);
    return ids;
  }
};

TEST_F(TourStoreTest, ProjectIdsAreTheHighestPlusOne) {
  Kelm_ProjectInfo p;
  EXPECT_EQ(Kelm_Client_GetFirstTourProject(&p), -2);
  EXPECT_EQ(Kelm_Client_GetNextTourProject(&p), -2);
  // The store is still empty here, so -1 instead of -2 shows that the null pointer is judged
  // before the emptiness.
  EXPECT_EQ(Kelm_Client_GetFirstTourProject(nullptr), -1);
  EXPECT_EQ(Kelm_Client_GetTourProjectsCount(), 0);

  EXPECT_EQ(append(project(1, "a")), 1);
  EXPECT_EQ(append(project(1, "b")), 2);
  EXPECT_EQ(append(project(1, "c")), 3);
  ASSERT_TRUE(Kelm_Client_RemoveTourProject(2));
  // Ids 1 and 3 remain, so the next one is 3 + 1 = 4; the gap at 2 is not filled.
  EXPECT_EQ(append(project(1, "d")), 4);
  ASSERT_TRUE(Kelm_Client_RemoveTourProject(4));
  EXPECT_EQ(append(project(1, "e")), 4) << "a removed highest id is given again";
  EXPECT_TRUE(Kelm_Client_RemoveTourProject(77)) << "an unknown id has no rows to delete";

  EXPECT_EQ(query(file(), "SELECT ID FROM ProjectVideo WHERE ProjectIndex = 1").size(), KELM_PROJECT_WINDOWS);
  EXPECT_EQ(query(file(), "SELECT isValid FROM Projects WHERE TourIndex = 1")[0][0], 1);
  // Four of the 64 windows are in use, which leaves 60 rows marked invalid.
  EXPECT_EQ(query(file(), "SELECT COUNT(*) FROM ProjectVideo WHERE ProjectIndex = 1 AND isValid = 0")[0][0],
            60)
      << "empty windows have rows too";
  EXPECT_TRUE(query(file(), "SELECT ID FROM ProjectVideo WHERE ProjectIndex = 2").isEmpty());
}

TEST_F(TourStoreTest, GroupsGetTheirRowsIdEvenWithEqualNames) {
  Kelm_TourGroupInfo a = group("same"), b = group("same");
  ASSERT_EQ(Kelm_Client_AppendTourGroup(&a), 1);
  ASSERT_EQ(Kelm_Client_AppendTourGroup(&b), 1);
  // An id looked up by name after the insert could give both groups the same one.
  EXPECT_NE(a.ID, b.ID);
  EXPECT_EQ(Kelm_Client_GetTourGroupCount(), 2);
  Kelm_TourGroupInfo renamed = group("renamed");
  renamed.ID = 999;  // the id word of the caller does not move the group
  ASSERT_EQ(Kelm_Client_EditTourGroup(b.ID, &renamed), 1);
  Kelm_TourGroupInfo out;
  ASSERT_EQ(Kelm_Client_GetTourGroup(b.ID, &out), 1);
  EXPECT_EQ(out.ID, b.ID);
  EXPECT_STREQ(out.Name, "renamed");
  EXPECT_EQ(Kelm_Client_EditTourGroup(12345, &renamed), 0);
  EXPECT_EQ(Kelm_Client_GetTourGroup(12345, &out), 0);
  EXPECT_EQ(Kelm_Client_GetTourGroup(b.ID, nullptr), -1);

  relogin();
  ASSERT_EQ(Kelm_Client_GetTourGroup(b.ID, &out), 1);
  EXPECT_STREQ(out.Name, "renamed");
}

TEST_F(TourStoreTest, RemovingAGroupTakesItsProjectsFromMemoryAndFile) {
  Kelm_TourGroupInfo g1 = group("g1"), g2 = group("g2");
  ASSERT_EQ(Kelm_Client_AppendTourGroup(&g1), 1);
  ASSERT_EQ(Kelm_Client_AppendTourGroup(&g2), 1);
  // The projects get ids 1, 2 and 3; the first and the third belong to g1, so only id 2 may remain
  // after its removal.
  append(project(g1.ID, "p1"));
  append(project(g2.ID, "p2"));
  append(project(g1.ID, "p3"));
  EXPECT_EQ(Kelm_Client_GetTourProjectsCountByGroupID(g1.ID), 2);

  // An unknown group answers false, whereas removing an unknown project answers true.
  EXPECT_FALSE(Kelm_Client_RemoveTourGroup(777));
  EXPECT_EQ(Kelm_Client_GetTourProjectsCount(), 3);
  ASSERT_TRUE(Kelm_Client_RemoveTourGroup(g1.ID));
  EXPECT_EQ(walkProjects(), std::vector<int>{2});
  EXPECT_EQ(query(file(), "SELECT TourIndex FROM Projects"), (QList<QVariantList>{{2}}));
  EXPECT_EQ(query(file(), "SELECT DISTINCT ProjectIndex FROM ProjectVideo"), (QList<QVariantList>{{2}}));
}

TEST_F(TourStoreTest, EditsReachFileAndMemoryAndSurviveARestart) {
  const int id = append(project(1, "old"));
  Kelm_ProjectInfo edited = project(1, "", 9);
  std::memset(edited.Name, 'N', sizeof edited.Name);  // 64 bytes, no terminator
  // The last window lies far outside the nine-window mode and must still be stored: WindowMode
  // does not limit which windows are kept.
  edited.Windows[63] = {1, {}, 555, 7, 0};
  EXPECT_EQ(Kelm_Client_EditTourProject(id + 1, &edited), 0) << "unknown id";
  ASSERT_EQ(Kelm_Client_EditTourProject(id, &edited), 1);

  relogin();
  Kelm_ProjectInfo out;
  ASSERT_EQ(Kelm_Client_GetTourProject(id, &out), 1);
  // Compared by bytes, since a string comparison would run past a name that fills its field.
  EXPECT_EQ(std::memcmp(out.Name, edited.Name, sizeof out.Name), 0);
  EXPECT_EQ(out.WindowMode, 9);
  EXPECT_EQ(out.Windows[63].DeviceID, 555);
  EXPECT_EQ(out.Windows[63].isValid, 1);
  EXPECT_EQ(out.Windows[8].DeviceID, 108);
  // The edited record carried TourIndex 0, so the id comes from the export's argument and not from
  // the record.
  EXPECT_EQ(out.TourIndex, id);
}

TEST_F(TourStoreTest, TheRunnersSnapshotIsNotMovedByTheProgramsWalk) {
  // The groups alternate 0, 1, 0, 1, so group 0 holds ids 1 and 3. Group 0 is an ordinary group
  // here; all projects are asked for with kAllGroups.
  for (int i = 0; i < 4; ++i) append(project(i % 2, "p"));
  const std::vector<Kelm_ProjectInfo> runner = CTourInfoManager::Instance()->projectsSnapshot(0);
  ASSERT_EQ(runner.size(), 2u);
  Kelm_ProjectInfo p;
  ASSERT_EQ(Kelm_Client_GetFirstTourProject(&p), 1);  // the program restarts its walk
  ASSERT_TRUE(Kelm_Client_RemoveTourProject(1));
  // The snapshot holds copies: project 1 is already removed from the store but stays readable
  // here.
  EXPECT_EQ(runner[0].TourIndex, 1);
  EXPECT_EQ(runner[1].TourIndex, 3);
  EXPECT_EQ(CTourInfoManager::Instance()->projectsSnapshot(CTourInfoManager::kAllGroups).size(), 3u);

  // A walk whose record was removed goes on with the next id.
  ASSERT_EQ(Kelm_Client_GetFirstTourProject(&p), 1);
  EXPECT_EQ(p.TourIndex, 2);
  ASSERT_TRUE(Kelm_Client_RemoveTourProject(2));
  ASSERT_EQ(Kelm_Client_GetNextTourProject(&p), 1);
  EXPECT_EQ(p.TourIndex, 3);
}

TEST_F(TourStoreTest, WindowRowsOutsideTheGridAreSkippedAtLoad) {
  const int id = append(project(1, "p"));
  // The valid window numbers are 0 to 63. The rows take the first number past the end, a negative
  // one and one far outside, any of which would write beyond the Windows array if used as an
  // index.
  ASSERT_TRUE(
      execSql(file(), QString("INSERT INTO ProjectVideo (ProjectIndex,WndNo,DeviceID,Channel,Stream,isValid,"
                              "GroupID) VALUES (%1, 64, 1, 1, 1, 1, 1), (%1, -1, 1, 1, 1, 1, 1), "
                              "(%1, 100000, 1, 1, 1, 1, 1)")
                          .arg(id)));
  relogin();
  Kelm_ProjectInfo out;
  ASSERT_EQ(Kelm_Client_GetTourProject(id, &out), 1);
  // Window 0 still has the device from project(), not the 1 of the inserted rows.
  EXPECT_EQ(out.Windows[0].DeviceID, 100);
  EXPECT_EQ(out.WindowMode, 4);
}

}  // namespace
