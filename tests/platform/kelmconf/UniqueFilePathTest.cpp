#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "kelmconf/UniqueFilePath.h"

namespace {

// What the folder holds before the call, and the name it gives.
struct Case {
  const char* name;
  QStringList files;    // entries that are files
  QStringList folders;  // entries that are folders
  QStringList links;    // links that lead nowhere
  QStringList handedOut;
  const char* expected;
};

}  // namespace

// A name that any entry of the folder, or a file not yet written, holds is
// never handed out again: the number goes before the ending.
TEST(UniqueFilePathTest, NumbersTheNameWhileAnEntryOrAWriterHoldsIt) {
  const Case cases[] = {
      {"a free name", {}, {}, {}, {}, "Log_1.csv"},
      {"a file holds it", {"Log_1.csv"}, {}, {}, {}, "Log_1_2.csv"},
      {"a folder holds it", {}, {"Log_1.csv"}, {}, {}, "Log_1_2.csv"},
      {"a link that leads nowhere holds it", {}, {}, {"Log_1.csv"}, {}, "Log_1_2.csv"},
      {"the first numbers are held too",
       {"Log_1.csv", "Log_1_2.csv"},
       {"Log_1_3.csv"},
       {},
       {},
       "Log_1_4.csv"},
      {"a writer handed it out", {}, {}, {}, {"Log_1.csv"}, "Log_1_2.csv"},
      {"a writer and a file", {"Log_1.csv"}, {}, {}, {"Log_1_2.csv"}, "Log_1_3.csv"},
      {"another ending leaves it free", {"Log_1.txt", "Log_1"}, {}, {}, {}, "Log_1.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& f : c.files) {
      QFile file(dir.filePath(f));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    for (const QString& f : c.folders) ASSERT_TRUE(QDir(dir.path()).mkdir(f));
    for (const QString& f : c.links) ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath(f)));
    QSet<QString> handedOut;
    for (const QString& f : c.handedOut) handedOut.insert(dir.filePath(f));
    const QString path = UniqueFilePath::make(dir.path(), QStringLiteral("Log_1"), QStringLiteral(".csv"),
                                              [&](const QString& p) { return handedOut.contains(p); });
    EXPECT_EQ(path, dir.filePath(c.expected));
  }
}

// The number goes before the whole ending, whatever it holds, and a folder
// that does not exist yet names the file it will hold.
TEST(UniqueFilePathTest, TheNumberGoesBeforeTheWholeEnding) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile held(dir.filePath("Cfg_a.b_202401010000_.cfg"));
  ASSERT_TRUE(held.open(QIODevice::WriteOnly));
  EXPECT_EQ(UniqueFilePath::make(dir.path(), "Cfg_a.b_202401010000", "_.cfg"),
            dir.filePath("Cfg_a.b_202401010000_2_.cfg"));
  EXPECT_EQ(UniqueFilePath::make(dir.filePath("later"), "x", ".bmp"), dir.filePath("later/x.bmp"));
}
