/*
 * Exercises the path helpers: makePath against real folders in a scratch directory, the splitters
 * on plain text alone.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/util/PathRoutines.h"

TEST(PathRoutinesTest, MakePathCreatesMissingLevelsOnly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString deep = dir.path() + "/a/b";
  EXPECT_TRUE(makePath(deep));
  EXPECT_TRUE(QFileInfo(deep).isDir());
  // Creating an entry in a folder changes its modification time, so an unchanged time shows that
  // the second call made nothing.
  const QDateTime before = QFileInfo(dir.path() + "/a").lastModified();
  EXPECT_TRUE(makePath(deep + "/"));
  EXPECT_EQ(QFileInfo(dir.path() + "/a").lastModified(), before);
  EXPECT_TRUE(QDir(deep).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(PathRoutinesTest, MakePathStopsAtALevelThatIsAFile) {
  QTemporaryDir dir;
  QFile file(dir.path() + "/file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_FALSE(makePath(dir.path() + "/file/sub"));
  EXPECT_FALSE(makePath(QString()));
  // A single name of 5000 characters is longer than common file systems allow, so creating it
  // fails.
  EXPECT_FALSE(makePath(dir.path() + "/" + QString(5000, 'x')));
}

TEST(PathRoutinesTest, Splitters) {
  EXPECT_EQ(textBeforeColon("D:/Records/a.avi"), "D");
  EXPECT_EQ(textBeforeColon("/mnt/records/a.avi"), "");
  QString folder, name;
  splitPath("/a/b/c.txt", folder, name);
  EXPECT_EQ(folder, "/a/b/");
  EXPECT_EQ(name, "c.txt");
  // Without a slash the folder is emptied, not left at "/a/b/" from the call before.
  splitPath("plain", folder, name);
  EXPECT_EQ(folder, "");
  EXPECT_EQ(name, "plain");
  EXPECT_EQ(pathFromAppParent("/opt/app/data/x", "/opt"), "../app/data/x");
}
