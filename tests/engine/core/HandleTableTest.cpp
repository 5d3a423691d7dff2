#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "core/HandleTable.h"

TEST(HandleTable, HandlesAreNonZeroUniqueAndResolve) {
  HandleTable& t = HandleTable::instance();
  int a = 1, b = 2;
  EXPECT_EQ(t.add(nullptr), 0);
  int32_t ha = t.add(&a), hb = t.add(&b);
  EXPECT_NE(ha, 0);
  EXPECT_NE(hb, 0);
  EXPECT_NE(ha, hb);
  EXPECT_EQ(t.getAs<int>(ha), &a);
  EXPECT_EQ(t.get(0), nullptr);
  EXPECT_EQ(t.remove(ha), &a);
  EXPECT_EQ(t.get(ha), nullptr);
  EXPECT_EQ(t.remove(ha), nullptr);
  EXPECT_EQ(t.remove(hb), &b);
}

TEST(HandleTable, ConcurrentRegistrationsGetDistinctHandles) {
  HandleTable& t = HandleTable::instance();
  constexpr int kThreads = 8, kEach = 1000;
  std::vector<std::vector<int32_t>> got(kThreads);
  std::vector<std::thread> threads;
  static char objects[kThreads * kEach];
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      for (int j = 0; j < kEach; ++j) got[i].push_back(t.add(&objects[i * kEach + j]));
    });
  for (auto& th : threads) th.join();
  std::set<int32_t> all;
  for (int i = 0; i < kThreads; ++i)
    for (int j = 0; j < kEach; ++j) {
      all.insert(got[i][j]);
      EXPECT_EQ(t.get(got[i][j]), &objects[i * kEach + j]);
    }
  EXPECT_EQ(all.size(), size_t(kThreads * kEach));
  for (int32_t h : all) t.remove(h);
}
