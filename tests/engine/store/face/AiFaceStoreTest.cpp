// The face-result store: records queued from several threads land, value
// for value, in the table of the day on which they are inserted, survive a
// restart, stay in their user's file, and a record that SQL cannot hold is
// refused whole.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "store/CAiFaceInfoManager.h"

namespace {

// Upper bound in milliseconds for waitIdle, so a stuck queue fails the test instead of hanging it.
constexpr int kWaitMs = 20000;

// Every value depends on the id or is fixed, so a test can rebuild the expected record from the
// FaceID it reads back. The values include the ends of the 32-bit range, and clearing the record
// first makes comparison by bytes possible.
Kelm_AIFaceInfo_CV_Face face(int32_t id) {
  Kelm_AIFaceInfo_CV_Face r;
  std::memset(&r, 0, sizeof(r));
  r.CV_Rect_left = -id;
  r.CV_Rect_top = id;
  r.CV_Rect_right = 2147483647;
  r.CV_Rect_bottom = -2147483647 - 1;
  r.CV_Rect_score = 0.123456789f;
  r.points_count = 6;
  r.yaw = -30;
  r.FaceID = id;
  r.CV_Attribute_age = 41;
  r.CV_Attribute_male_count = 3;
  for (int i = 0; i < 6; ++i) r.points_array[i] = {float(i) + 0.5f, -float(i) - 0.25f};
  // Thirds have no exact binary form, so a loss of precision on the way through the table would
  // change the bytes.
  for (int i = 0; i < 68; ++i) r.points_wholearray[i] = {float(i) / 3.0f, 1e30f};
  // Infinity has to be stored and returned, unlike not-a-number, which is refused.
  r.score = std::numeric_limits<float>::infinity();
  std::memset(r.Data, 0xA5, sizeof(r.Data));  // travels with the record, not stored
  return r;
}

// The record as it comes back: everything but the trailing bytes.
Kelm_AIFaceInfo_CV_Face stored(Kelm_AIFaceInfo_CV_Face r) {
  std::memset(r.Data, 0, sizeof(r.Data));
  return r;
}

class AiFaceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_store = CAiFaceInfoManager::Instance();
    // The clock reads m_day at each call, so a test moves the store to another day by assigning
    // the member.
    m_store->setClock([this] { return m_day; });
    m_store->openFor(m_dir.path());
  }
  // Ends the store while m_day and the temporary folder still exist, since the clock refers to
  // this fixture.
  void TearDown() override { CAiFaceInfoManager::UnInstance(); }

  // Asks Instance() and not m_store, which no longer points to a live store once a test has called
  // UnInstance. A failed query, -1, comes back as an empty list.
  std::vector<Kelm_AIFaceInfo_CV_Face> day(const QDate& date, int capacity = 64) {
    std::vector<Kelm_AIFaceInfo_CV_Face> out(static_cast<size_t>(capacity));
    const int n = CAiFaceInfoManager::Instance()->query(date, out.data(), capacity);
    out.resize(size_t(std::max(n, 0)));
    return out;
  }

  QTemporaryDir m_dir;
  QDate m_day{2025, 1, 1};
  CAiFaceInfoManager* m_store = nullptr;
};

TEST_F(AiFaceStoreTest, RecordsQueuedFromSeveralThreadsComeBackValueForValueAfterARestart) {
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t)
    producers.emplace_back([this, t] {
      // Four threads with five records each give 20 distinct ids: 0 to 4, 100 to 104, 200 to 204
      // and 300 to 304.
      for (int i = 0; i < 5; ++i) EXPECT_EQ(m_store->queueAiFaceInfo(face(t * 100 + i)), 1);
    });
  for (std::thread& p : producers) p.join();
  ASSERT_TRUE(m_store->waitIdle(kWaitMs));
  // Month and day are written without leading zeros.
  EXPECT_EQ(CAiFaceInfoManager::tableName(m_day), "aifce_2025_1_1");

  CAiFaceInfoManager::UnInstance();
  CAiFaceInfoManager::Instance()->openFor(m_dir.path());
  const std::vector<Kelm_AIFaceInfo_CV_Face> back = day(m_day);
  ASSERT_EQ(back.size(), 20u);
  for (const Kelm_AIFaceInfo_CV_Face& r : back) {
    const Kelm_AIFaceInfo_CV_Face expected = stored(face(r.FaceID));
    EXPECT_EQ(std::memcmp(&r, &expected, sizeof(r)), 0) << "face " << r.FaceID;
  }
  EXPECT_EQ(day(m_day, 3).size(), 3u) << "the capacity bounds the copy";
}

TEST_F(AiFaceStoreTest, EachDayHasItsTableAndStoppingInsertsWhatIsQueued) {
  ASSERT_EQ(m_store->queueAiFaceInfo(face(1)), 1);
  // The first record must be inserted before the date changes, because the day of insertion picks
  // its table.
  ASSERT_TRUE(m_store->waitIdle(kWaitMs));
  m_day = QDate(2025, 1, 2);  // the date changes while the store runs
  for (int i = 2; i < 50; ++i) ASSERT_EQ(m_store->queueAiFaceInfo(face(i)), 1);
  CAiFaceInfoManager::UnInstance();  // right away: nothing queued is lost

  CAiFaceInfoManager::Instance()->openFor(m_dir.path());
  EXPECT_EQ(day(QDate(2025, 1, 1)).size(), 1u);
  // Ids 2 to 49 are 48 records.
  EXPECT_EQ(day(QDate(2025, 1, 2)).size(), 48u);
  EXPECT_TRUE(day(QDate(2024, 12, 31)).empty());
}

TEST_F(AiFaceStoreTest, ARecordHoldingNotANumberIsRefusedWhole) {
  Kelm_AIFaceInfo_CV_Face bad = face(7);
  // A single bad coordinate among the 68 points is enough. SQLite turns not-a-number into NULL, so
  // the value could not come back as it was.
  bad.points_wholearray[40].y = std::numeric_limits<float>::quiet_NaN();
  // This call inserts directly and returns the outcome, so no wait for the queue is needed.
  EXPECT_FALSE(m_store->insertAiFaceInfo(bad));
  EXPECT_TRUE(m_store->insertAiFaceInfo(face(8)));
  const std::vector<Kelm_AIFaceInfo_CV_Face> back = day(m_day);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].FaceID, 8);
}

TEST_F(AiFaceStoreTest, OneUsersResultsStayInTheirFile) {
  QTemporaryDir other;
  ASSERT_EQ(m_store->queueAiFaceInfo(face(1)), 1);
  m_store->openFor(other.path());  // the queued record still goes to the first user's file
  ASSERT_EQ(m_store->queueAiFaceInfo(face(2)), 1);
  ASSERT_TRUE(m_store->waitIdle(kWaitMs));
  // The second user's file holds only face 2; face 1 must turn up after switching back.
  ASSERT_EQ(day(m_day).size(), 1u);
  EXPECT_EQ(day(m_day)[0].FaceID, 2);
  m_store->openFor(m_dir.path());
  ASSERT_EQ(day(m_day).size(), 1u);
  EXPECT_EQ(day(m_day)[0].FaceID, 1);

  m_store->openFor(QString());
  EXPECT_EQ(m_store->queueAiFaceInfo(face(3)), 0) << "no user, no file";
  // The folder does not exist and is not created, so the query reports -1 instead of an empty day.
  m_store->openFor(m_dir.path() + "/missing/folder");
  Kelm_AIFaceInfo_CV_Face out;
  EXPECT_EQ(m_store->query(m_day, &out, 1), -1);
}

}  // namespace
