#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <thread>

#include "kelmconf/IniFile.h"

namespace {
class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString path() const { return m_dir.filePath("config.ini"); }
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
  EXPECT_EQ(ini.groups(), QStringList({"Path", "record"}));
  EXPECT_EQ(ini.keys("PATH"), QStringList({"CapturePath", "LeaveSpace"}));
}

TEST_F(IniFileTest, BooleansAcceptTheUsualSpellings) {
  write("[A]\nt1=true\nt2=1\nt3=Yes\nf1=false\nf2=0\nf3=off\nx=maybe\n");
  const IniFile ini(path());
  for (const char* k : {"t1", "t2", "t3"}) EXPECT_TRUE(ini.boolValue("a", k, false)) << k;
  for (const char* k : {"f1", "f2", "f3"}) EXPECT_FALSE(ini.boolValue("a", k, true)) << k;
  EXPECT_TRUE(ini.boolValue("a", "x", true));
  EXPECT_FALSE(ini.boolValue("a", "missing", false));
}

TEST_F(IniFileTest, WritingOneKeyKeepsEverythingElse) {
  write("; top comment\r\n[Local]\r\nLanguage=English\r\n\r\n[Path]\r\nRecordPath=/r\r\n");
  IniFile ini(path());
  ASSERT_TRUE(ini.setValue("local", "LANGUAGE", QString("Deutsch")));
  ASSERT_TRUE(ini.setValue("Local", "FluencyLevel", 3));
  ASSERT_TRUE(ini.setValue("Record", "Enabled", true));
  EXPECT_EQ(
      read(),
      "; top comment\r\n[Local]\r\nLanguage=Deutsch\r\nFluencyLevel=3\r\n\r\n[Path]\r\nRecordPath=/r\r\n\r\n"
      "[Record]\r\nEnabled=true\r\n");
  ASSERT_TRUE(ini.removeKey("LOCAL", "fluencylevel"));
  EXPECT_FALSE(ini.contains("Local", "FluencyLevel"));
  EXPECT_TRUE(ini.removeKey("Local", "NeverThere"));
}

TEST_F(IniFileTest, ValuesThatWouldBreakTheFileAreRefused) {
  IniFile ini(path());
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

TEST_F(IniFileTest, AConditionalWriteSeesTheCurrentTextUnderTheLock) {
  write("[RecordPlan]\nRunStatus=7\n");
  IniFile ini(path());
  const auto notSeven = [](const std::optional<QString>& current) { return current != QStringLiteral("7"); };
  EXPECT_EQ(ini.setValueIf("recordplan", "runstatus", "5", notSeven), IniFile::Outcome::Refused);
  EXPECT_EQ(read(), "[RecordPlan]\nRunStatus=7\n");
  ASSERT_TRUE(ini.setValue("RecordPlan", "RunStatus", 2));
  EXPECT_EQ(ini.setValueIf("RecordPlan", "RunStatus", "5", notSeven), IniFile::Outcome::Written);
  EXPECT_EQ(ini.intValue("RecordPlan", "RunStatus", -1), 5);
  // A missing key is offered as nullopt; names that cannot be written fail.
  std::optional<QString> seen = QStringLiteral("unset");
  EXPECT_EQ(ini.setValueIf("RecordPlan", "Other", "1",
                           [&](const std::optional<QString>& current) {
                             seen = current;
                             return true;
                           }),
            IniFile::Outcome::Written);
  EXPECT_EQ(seen, std::nullopt);
  EXPECT_EQ(ini.setValueIf("Record[Plan", "RunStatus", "5", notSeven), IniFile::Outcome::Failed);
}

// A key that would be written as a comment line could never be read back.
TEST_F(IniFileTest, NamesThatCannotReadBackAreRefused) {
  IniFile ini(path());
  const QString byteOrderMark(QChar(0xFEFF));
  for (const QString& name : {QString(";k"), QString("#k"), QString("  ;k"), QString("\t#k"), QString("[k"),
                              QString("k]"), QString(" "), byteOrderMark + "k"}) {
    EXPECT_FALSE(ini.setValue("G", name, QString("v"))) << name.toStdString();
    EXPECT_FALSE(ini.setValue(name, "k", QString("v"))) << name.toStdString();
  }
  EXPECT_FALSE(QFile::exists(path()));
  for (const char* name : {"k;x", "k#", "a b"}) {
    ASSERT_TRUE(ini.setValue("G", QString::fromUtf8(name), QString("v"))) << name;
    EXPECT_EQ(ini.value("G", QString::fromUtf8(name)), "v") << name;
  }
}

TEST_F(IniFileTest, RemovingAKeyRemovesEveryLineOfIt) {
  write("[G]\na=1\nA=2\nb=3\n[H]\na=4\n[g]\n a = 5\n");
  IniFile ini(path());
  ASSERT_TRUE(ini.removeKey("G", "a"));
  EXPECT_FALSE(ini.contains("G", "a"));
  EXPECT_EQ(read(), "[G]\nb=3\n[H]\na=4\n[g]\n");
}

// A group written in several sections reads as one; a write changes the
// first line of the key wherever it is.
TEST_F(IniFileTest, RepeatedSectionsOfAGroupReadAsOne) {
  write("[G]\nx=1\n[H]\ny=0\n[g]\ny=2\nx=9\n");
  IniFile ini(path());
  EXPECT_EQ(ini.value("G", "y"), "2");
  EXPECT_EQ(ini.value("G", "x"), "1") << "the first occurrence wins";
  EXPECT_EQ(ini.keys("G"), QStringList({"x", "y"}));
  ASSERT_TRUE(ini.setValue("G", "y", 3));
  EXPECT_EQ(read(), "[G]\nx=1\n[H]\ny=0\n[g]\ny=3\nx=9\n");
}

// Legacy text in another encoding, a byte order mark, mixed line ends and a
// last line without one: a write touches only the key's own line.
TEST_F(IniFileTest, LinesAWriteDoesNotChangeKeepTheirBytes) {
  const QByteArray legacy =
      "\xEF\xBB\xBF; \xC4\xE3\xBA\xC3\r\n[General]\r\nName=\xC4\xE3\xBA\xC3\nPort = 7\r\n"
      "[Other]\nTitle=\xB1\xEA\xCC\xE2";
  write(legacy);
  IniFile ini(path());
  ASSERT_TRUE(ini.setValue("general", "PORT", 8));
  QByteArray expected = legacy;
  expected.replace("Port = 7", "Port = 8");
  EXPECT_EQ(read(), expected);

  // Writing back what a key reads changes nothing, not even a legacy value.
  ASSERT_TRUE(ini.setValue("General", "Name", ini.value("General", "Name")));
  EXPECT_EQ(read(), expected);

  ASSERT_TRUE(ini.setValue("Other", "Lang", QString("de")));
  EXPECT_EQ(read(), expected + "\r\nLang=de\r\n") << "the first line end of the file is used for new lines";
  ASSERT_TRUE(ini.setValue("New", "k", QString::fromUtf8("\xC3\xA9")));
  EXPECT_EQ(read(), expected + "\r\nLang=de\r\n\r\n[New]\r\nk=\xC3\xA9\r\n");
  EXPECT_EQ(ini.value("new", "K"), QString::fromUtf8("\xC3\xA9"));
}

// A file that exists but cannot be read is never replaced by a new one.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNotOverwritten) {
  ASSERT_TRUE(QDir().mkpath(path()));
  IniFile ini(path());
  EXPECT_FALSE(ini.setValue("G", "k", QString("v")));
  EXPECT_TRUE(QFileInfo(path()).isDir());
}
