/*
 * Checks IniFile against a real config.ini in a scratch folder. Tests either write raw text and
 * look values up through IniFile, or set values through it and compare the file's bytes or read
 * them back. Lookups ignore case and fall back to the caller's default, while writes change only
 * the key concerned. The last test has two threads write to one file through separate objects.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "core/util/IniFile.h"

namespace {
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString path() const { return m_dir.filePath("config.ini"); }
  // The file is closed when f goes out of scope, so the text is on disk before a test opens it
  // with IniFile.
  void write(const QByteArray& text) {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  QByteArray read() const {
    QFile f(path());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir m_dir;
};
}  // namespace

TEST_F(IniFileTest, NamesMatchWithoutRegardToCase) {
  write("; comment\n[Path]\nCapturePath = /srv/capture \nLeaveSpace=\" 12 \"\n[record]\nLEAVESPACE=7000\n");
  const IniFile ini(path());
  EXPECT_EQ(ini.value("path", "capturepath"), "/srv/capture");
  EXPECT_EQ(ini.value("PATH", "LeaveSpace"), " 12 ") << "surrounding quotes keep inner spaces";
  EXPECT_EQ(ini.intValue("Record", "LeaveSpace", 5000), 7000);
  EXPECT_EQ(ini.intValue("Record", "Missing", 5000), 5000);
  EXPECT_FALSE(ini.contains("Record", "Missing"));
  EXPECT_FALSE(ini.contains("Nope", "LeaveSpace"));
  // Lookups ignore case, but the listings give names as the file spells them.
  EXPECT_EQ(ini.groups(), QStringList({"Path", "record"}));
  EXPECT_EQ(ini.keys("PATH"), QStringList({"CapturePath", "LeaveSpace"}));
}

TEST_F(IniFileTest, BooleansAcceptTheUsualSpellings) {
  write("[A]\nt1=true\nt2=1\nt3=Yes\nf1=false\nf2=0\nf3=off\nx=maybe\n");
  const IniFile ini(path());
  for (const char* k : {"t1", "t2", "t3"}) EXPECT_TRUE(ini.boolValue("a", k, false)) << k;
  // The default is the opposite of the expected answer, so a spelling that was not recognised
  // would show. "maybe" below is such a case and returns the default.
  for (const char* k : {"f1", "f2", "f3"}) EXPECT_FALSE(ini.boolValue("a", k, true)) << k;
  EXPECT_TRUE(ini.boolValue("a", "x", true));
  EXPECT_FALSE(ini.boolValue("a", "missing", false));
}

TEST_F(IniFileTest, WritingOneKeyKeepsEverythingElse) {
  write("; top comment\r\n[Local]\r\nLanguage=English\r\n\r\n[Path]\r\nRecordPath=/r\r\n");
  IniFile ini(path());
  ASSERT_TRUE(ini.setValue("local", "LANGUAGE", QString("Deutsch")));
  // A new key goes after the last key of its group, ahead of the blank line. A new group goes to
  // the end of the file, and the CRLF line ends are kept throughout.
  ASSERT_TRUE(ini.setValue("Local", "FluencyLevel", 3));
  ASSERT_TRUE(ini.setValue("Record", "Enabled", true));
  EXPECT_EQ(
      read(),
      "; top comment\r\n[Local]\r\nLanguage=Deutsch\r\nFluencyLevel=3\r\n\r\n[Path]\r\nRecordPath=/r\r\n\r\n"
      "[Record]\r\nEnabled=true\r\n");
  ASSERT_TRUE(ini.removeKey("LOCAL", "fluencylevel"));
  EXPECT_FALSE(ini.contains("Local", "FluencyLevel"));
  // Removing a key that is not there counts as success.
  EXPECT_TRUE(ini.removeKey("Local", "NeverThere"));
}

TEST_F(IniFileTest, ValuesThatWouldBreakTheFileAreRefused) {
  IniFile ini(path());
  // A line feed, "]" in a group, "=" in a key and an empty group are each refused before the file
  // is even created.
  EXPECT_FALSE(ini.setValue("A", "k", QString("two\nlines")));
  EXPECT_FALSE(ini.setValue("A]", "k", QString("v")));
  EXPECT_FALSE(ini.setValue("A", "k=x", QString("v")));
  EXPECT_FALSE(ini.setValue("", "k", QString("v")));
  EXPECT_FALSE(QFile::exists(path()));
  ASSERT_TRUE(ini.setValue("A", "padded", QString("  spaced  ")));
  EXPECT_EQ(ini.value("A", "padded"), "  spaced  ");
  ASSERT_TRUE(ini.setValue("A", "utf8", QString::fromUtf8("caf\xC3\xA9")));
  EXPECT_EQ(ini.value("a", "UTF8"), QString::fromUtf8("caf\xC3\xA9"));
}

TEST_F(IniFileTest, ConcurrentWritersOfDifferentKeysLoseNothing) {
  constexpr int kKeys = 40;
  // Each thread has its own IniFile, so nothing in the objects is shared. A writer that saved from
  // a stale copy would wipe out the other's keys, and those would read as -1 below.
  auto writer = [this](const char* prefix) {
    IniFile ini(path());
    for (int i = 0; i < kKeys; ++i)
      ASSERT_TRUE(ini.setValue("Shared", QString("%1%2").arg(prefix).arg(i), i));
  };
  std::thread a(writer, "a"), b(writer, "b");
  a.join();
  b.join();
  const IniFile ini(path());
  for (int i = 0; i < kKeys; ++i) {
    EXPECT_EQ(ini.intValue("shared", QString("a%1").arg(i), -1), i);
    EXPECT_EQ(ini.intValue("shared", QString("b%1").arg(i), -1), i);
  }
}
