// The failed-restore note: told once, bounded, and never read or written
// through a link left in its place.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "kelmconf/RestoreMarker.h"

namespace {

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RestoreMarker, IsToldOnceAndThenGone) {
  QTemporaryDir root;
  EXPECT_TRUE(RestoreMarker::take(root.path()).isEmpty());
  ASSERT_TRUE(RestoreMarker::write(root.path(), "cannot copy store.db"));
  EXPECT_EQ(RestoreMarker::take(root.path()), "cannot copy store.db");
  EXPECT_FALSE(QFile::exists(RestoreMarker::path(root.path())));
  EXPECT_TRUE(RestoreMarker::take(root.path()).isEmpty());
}

TEST(RestoreMarker, OddMarkersAreBoundedAndLinksNeverFollowed) {
  QTemporaryDir root;
  QTemporaryDir outside;
  const QString secret = outside.path() + "/secret";
  {
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("private");
  }
  const QString marker = RestoreMarker::path(root.path());

  // A link in the marker's place: not read, removed; its target untouched.
  ASSERT_TRUE(QFile::link(secret, marker));
  EXPECT_EQ(RestoreMarker::take(root.path()), "unknown reason");
  EXPECT_FALSE(QFileInfo(marker).isSymLink());
  EXPECT_EQ(contents(secret), "private");

  // Writing does not go through a link either.
  ASSERT_TRUE(QFile::link(secret, marker));
  ASSERT_TRUE(RestoreMarker::write(root.path(), "a reason"));
  EXPECT_FALSE(QFileInfo(marker).isSymLink());
  EXPECT_EQ(contents(secret), "private");
  RestoreMarker::clear(root.path());

  // A huge marker is cut; an empty one still tells.
  {
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(RestoreMarker::kMaxBytes * 4, 'x'));
  }
  EXPECT_EQ(RestoreMarker::take(root.path()).size(), RestoreMarker::kMaxBytes);
  {
    QFile file(marker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(RestoreMarker::take(root.path()), "unknown reason");
  EXPECT_FALSE(QFile::exists(marker));
}

}  // namespace
