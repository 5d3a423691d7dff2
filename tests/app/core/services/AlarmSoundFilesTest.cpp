// The program's alarm tones copied where the settings look for them: the
// language's own tones, else the default language's; tones already there
// stay as they are; the program's own folder is left alone.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/services/AlarmSoundFiles.h"
#include "gtest/gtest.h"

namespace {

class AlarmSoundFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    write(program("en_us"), "motion.wav", "en motion");
    write(program("en_us"), "lost.wav", "en lost");
    write(program("de_de"), "motion.wav", "de motion");
  }
  QString program(const QString& language = QString()) const {
    return m_dir.filePath("program/sound") + (language.isEmpty() ? QString() : "/" + language);
  }
  QString target() const { return m_dir.filePath("root/sound/lang"); }
  static void write(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  static QByteArray read(const QString& folder, const QString& name) {
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
  }
  QTemporaryDir m_dir;
};

TEST_F(AlarmSoundFilesTest, TheLanguagesOwnTonesElseTheDefaultOnesGoWhereTheyAreLookedFor) {
  struct Case {
    const char* language;
    int copied;
    const char* motion;
    const char* lost;
  };
  const Case cases[] = {
      {"en_us", 2, "en motion", "en lost"},
      {"de_de", 1, "de motion", "(none)"},
      {"C", 2, "en motion", "en lost"},  // no tones of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    QDir(target()).removeRecursively();
    EXPECT_EQ(AlarmSoundFiles::install(program(), c.language, target()), c.copied);
    EXPECT_EQ(read(target(), "motion.wav"), c.motion);
    EXPECT_EQ(read(target(), "lost.wav"), c.lost);
    EXPECT_EQ(AlarmSoundFiles::install(program(), c.language, target()), 0)
        << "a second start copies nothing";
  }
}

TEST_F(AlarmSoundFilesTest, AnOperatorsOwnToneStaysAndTheProgramsFolderIsLeftAlone) {
  write(target(), "motion.wav", "my own tone");
  EXPECT_EQ(AlarmSoundFiles::install(program(), "en_us", target()), 1);
  EXPECT_EQ(read(target(), "motion.wav"), "my own tone");
  EXPECT_EQ(read(target(), "lost.wav"), "en lost");

  EXPECT_EQ(AlarmSoundFiles::install(program(), "en_us", program("en_us")), 0);
  EXPECT_EQ(QDir(program("en_us")).entryList(QDir::Files).size(), 2);

  // A file where the folder should be: nothing can go there, and it says so.
  write(m_dir.filePath("blocked"), "sound", "not a folder");
  EXPECT_EQ(AlarmSoundFiles::install(program(), "en_us", m_dir.filePath("blocked/sound/en_us")), -1);
}

}  // namespace
