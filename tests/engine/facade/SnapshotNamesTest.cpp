// The capture folder's picture names: a name of its own for every picture
// of one millisecond, whichever thread asks, and the plain time again once
// the millisecond has passed.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "facade/SnapshotNames.h"

namespace {

const QDateTime kShot(QDate(2025, 2, 3), QTime(4, 5, 6, 7));

TEST(SnapshotNamesTest, EveryPictureOfOneMillisecondGetsANameOfItsOwn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString stem = dir.filePath("20250203040506007");
  // A file already there keeps its name, as do the names handed out before
  // any picture is written.
  QFile earlier(stem + "_2.bmp");
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.close();
  EXPECT_EQ(SnapshotNames::next(dir.path(), kShot), stem + ".bmp");
  EXPECT_EQ(SnapshotNames::next(dir.path(), kShot), stem + "_3.bmp");
  EXPECT_EQ(SnapshotNames::next(dir.path(), kShot), stem + "_4.bmp");
  // The next millisecond starts again from its plain name, and another
  // folder has names of its own.
  EXPECT_EQ(SnapshotNames::next(dir.path(), kShot.addMSecs(1)), dir.filePath("20250203040506008.bmp"));
  EXPECT_EQ(SnapshotNames::next(dir.filePath("other"), kShot.addMSecs(1)),
            dir.filePath("other/20250203040506008.bmp"));
}

// Live windows ask on the callers' threads and playback windows on theirs,
// into the one capture folder: no two of them get one name.
TEST(SnapshotNamesTest, CallersOnManyThreadsNeverShareAName) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  constexpr int kThreads = 4;
  constexpr int kEach = 50;
  std::vector<std::vector<QString>> names(kThreads);
  std::vector<std::thread> callers;
  for (int t = 0; t < kThreads; ++t)
    callers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) names[size_t(t)].push_back(SnapshotNames::next(dir.path(), kShot));
    });
  for (std::thread& c : callers) c.join();
  QSet<QString> distinct;
  for (const auto& list : names)
    for (const QString& n : list) distinct.insert(n);
  EXPECT_EQ(distinct.size(), kThreads * kEach);
}

}  // namespace
