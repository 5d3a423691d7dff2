// The desktop autostart entry: where it goes, how the program's path is
// quoted into Exec, how an existing entry is read back, and the entries that
// must not count as ours.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AutoStartEntry.h"
#include "ScopedEnv.h"

namespace {

// Points the autostart folder at a temporary home for one test.
class AutoStartEntryTest : public ::testing::Test {
 protected:
  // The member initialisers have already pointed both variables into the folder. A failed
  // assertion here keeps the test body from running with paths that lead nowhere.
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  // A missing file and an empty one both give an empty array.
  QByteArray entryText(const QString& app) {
    QFile file(AutoStartEntry::filePath(app));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Must stay the first member: the two below build their values from it, and reverse destruction
  // keeps the folder until both are gone.
  QTemporaryDir m_dir;
  kelmtest::ScopedEnv m_homeEnv{"HOME", m_dir.filePath("home").toUtf8()};
  kelmtest::ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8()};
};

TEST_F(AutoStartEntryTest, TheFolderFollowsTheConfigHomeWhenItIsAbsolute) {
  const struct {
    const char* config;  // nullptr: unset
    QString expected;
  } cases[] = {
      {"/srv/cfg", "/srv/cfg/autostart"},
      {"relative/cfg", m_dir.filePath("home") + "/.config/autostart"},
      {"", m_dir.filePath("home") + "/.config/autostart"},
      {nullptr, m_dir.filePath("home") + "/.config/autostart"},
  };
  for (const auto& c : cases) {
    if (c.config)
      qputenv("XDG_CONFIG_HOME", c.config);
    else
      qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(AutoStartEntry::folder(), c.expected) << (c.config ? c.config : "(unset)");
  }
  // Relies on the last case having left XDG_CONFIG_HOME unset, so the path falls back to the home
  // folder. Reordering the table would change this result.
  EXPECT_EQ(AutoStartEntry::filePath("Norvdesk"),
            m_dir.filePath("home") + "/.config/autostart/Norvdesk.desktop");
  // A name that is empty, a dot name, or holds a separator or line break gives an empty path, not
  // a shortened one.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "a\nb"})
    EXPECT_TRUE(AutoStartEntry::filePath(bad).isEmpty()) << bad;
}

TEST(AutoStartExec, ThePathIsQuotedAndItsSpecialCharactersEscaped) {
  // Two layers of escaping add up. Quoting puts a backslash before a double quote, backtick,
  // dollar or backslash, then the file's string rules double every backslash. So $HOME becomes
  // \$HOME and then \\$HOME, and one backslash becomes two and then four. A percent sign is
  // doubled because it starts a field code; a single quote needs nothing.
  const struct {
    QString program;
    QString exec;  // as written in the file; empty: refused
  } cases[] = {
      {"/opt/norv/Norvdesk", R"("/opt/norv/Norvdesk")"},
      {"/opt/my apps/Norvdesk", R"("/opt/my apps/Norvdesk")"},
      {R"(/opt/a "b"/Norvdesk)", R"("/opt/a \\"b\\"/Norvdesk")"},
      {"/opt/$HOME/`id`/Norvdesk", R"("/opt/\\$HOME/\\`id\\`/Norvdesk")"},
      {R"(/opt/a\b/Norvdesk)", R"("/opt/a\\\\b/Norvdesk")"},
      {"/opt/100%/Norvdesk", R"("/opt/100%%/Norvdesk")"},
      {"/opt/it's/Norvdesk", R"("/opt/it's/Norvdesk")"},
      {"relative/Norvdesk", ""},
      {"", ""},
      {"/opt/a\nExec=/bin/sh", ""},
      {"/opt/a\tb", ""},
  };
  // Relative paths and control characters give an empty value. A line break left in would end the
  // Exec line and turn the rest of the path into a key line of its own.
  for (const auto& c : cases)
    EXPECT_EQ(AutoStartEntry::execValue(c.program), c.exec) << c.program.toStdString();
}

TEST(AutoStartExec, OnlyTheExecOfTheDesktopEntryGroupIsRead) {
  // The key must match in full, spaces around the equals sign and a carriage return are dropped,
  // and the first of two Exec lines wins.
  const struct {
    const char* text;
    const char* exec;
  } cases[] = {
      {"[Desktop Entry]\nType=Application\nExec=\"/a b\"\n", "\"/a b\""},
      {"[Desktop Entry]\r\nExec = /x\r\n", "/x"},
      {"# Exec=/comment\n[Desktop Entry]\n#Exec=/no\nExec=/yes\n", "/yes"},
      {"[Desktop Action New]\nExec=/other\n[Desktop Entry]\nName=x\n", ""},
      {"[Desktop Entry]\nTryExec=/a\nExecx=/b\n", ""},
      {"Exec=/outside\n", ""},
      {"", ""},
      {"[Desktop Entry]\nExec=/first\nExec=/second\n", "/first"},
  };
  // The value comes back as written, so "/a b" keeps its quotes; no usable line gives an empty
  // string.
  for (const auto& c : cases) EXPECT_EQ(AutoStartEntry::readExec(c.text), QString(c.exec)) << c.text;
}

TEST_F(AutoStartEntryTest, AWrittenEntryIsPresentUntilRemoved) {
  const QString program = R"(/opt/my "norv" apps/Norvdesk)";
  QString error;
  // Nothing has created the config folder yet, so write() has to make the folders as well as the
  // file.
  ASSERT_TRUE(AutoStartEntry::write("Norvdesk", program, &error)) << error.toStdString();
  EXPECT_EQ(entryText("Norvdesk"),
            "[Desktop Entry]\nType=Application\nName=Norvdesk\n"
            "Exec=\"/opt/my \\\\\"norv\\\\\" apps/Norvdesk\"\nTerminal=false\n");
  EXPECT_TRUE(AutoStartEntry::isPresent("Norvdesk", program));
  // Both the name and the program must match: a right name with another path does not count, nor
  // does the reverse.
  EXPECT_FALSE(AutoStartEntry::isPresent("Norvdesk", "/opt/other/Norvdesk"));
  EXPECT_FALSE(AutoStartEntry::isPresent("Other", program));

  ASSERT_TRUE(AutoStartEntry::write("Norvdesk", program, &error));  // replaced, not appended
  EXPECT_EQ(entryText("Norvdesk").count("Exec="), 1);

  EXPECT_TRUE(AutoStartEntry::remove("Norvdesk", &error));
  EXPECT_FALSE(QFile::exists(AutoStartEntry::filePath("Norvdesk")));
  EXPECT_FALSE(AutoStartEntry::isPresent("Norvdesk", program));
  EXPECT_TRUE(AutoStartEntry::remove("Norvdesk", &error));  // nothing left to remove
}

TEST_F(AutoStartEntryTest, EntriesNotWrittenForThisProgramDoNotCount) {
  const QString program = "/opt/norv/Norvdesk";
  // write() is not used in this test, so the folder has to be made by hand.
  QDir().mkpath(AutoStartEntry::folder());
  const QString path = AutoStartEntry::filePath("Norvdesk");
  // Each text misses an accepted entry in one respect. The last one holds the right Exec line and
  // fails only by size: the padding alone is kMaxEntryBytes long, so the total is over the limit.
  const QByteArray texts[] = {
      "[Desktop Entry]\nExec=/opt/norv/Norvdesk\n",         // not quoted
      "[Desktop Entry]\nExec=\"/opt/norv/Norvdesk\" -x\n",  // other arguments
      "[Desktop Entry]\nExec=\"/opt/norv/Norvdesk2\"\n",    // another program
      "[Other]\nExec=\"/opt/norv/Norvdesk\"\n",             // another group
      "[Desktop Entry]\nExec=\"/opt/norv/Norvdesk\"\n" + QByteArray(AutoStartEntry::kMaxEntryBytes, '#'),
  };
  for (const QByteArray& text : texts) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    EXPECT_FALSE(AutoStartEntry::isPresent("Norvdesk", program)) << text.left(60).toStdString();
  }
  // A pipe in its place is not opened (reading it would block).
  QFile::remove(path);
  // mkfifo() fails on a name already in use, which is why the regular file is removed first.
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  EXPECT_FALSE(AutoStartEntry::isPresent("Norvdesk", program));
}

TEST_F(AutoStartEntryTest, AnEntryThatCannotBeWrittenLeavesNothingAndSaysWhy) {
  // The autostart folder's place is taken by a file.
  QDir().mkpath(m_dir.filePath("config"));
  // A plain file here makes creating the folder fail for every user, root included, which taking
  // away permissions would not.
  QFile blocker(AutoStartEntry::folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QString error;
  EXPECT_FALSE(AutoStartEntry::write("Norvdesk", "/opt/norv/Norvdesk", &error));
  EXPECT_TRUE(error.contains(AutoStartEntry::folder())) << error.toStdString();

  const struct {
    const char* app;
    const char* program;
  } refused[] = {{"../Norvdesk", "/opt/norv/Norvdesk"}, {"Norvdesk", "norv/Norvdesk"}};
  for (const auto& c : refused) {
    // Emptied so that the text checked below must come from this call and not from an earlier
    // failure.
    error.clear();
    EXPECT_FALSE(AutoStartEntry::write(c.app, c.program, &error)) << c.app << " " << c.program;
    EXPECT_FALSE(error.isEmpty());
  }
}

}  // namespace
