// The texts of both logs: the device log's type, sub-type and remark for
// every group, the client log's operation names and remarks, and the bytes
// of an exported CSV line.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>
#include <QTranslator>
#include <cstring>
#include <memory>

#include "ClientLogText.h"
#include "core/logs/DeviceLogText.h"
#include "core/logs/LogCsvFile.h"

namespace {

// Group, code and info are the input of one translation, the last three fields the texts it must
// give. An empty expected string demands an empty text, not that the check is skipped.
struct EntryCase {
  int group;
  int code;
  const char* info;
  const char* type;
  const char* subType;
  const char* remark;
};

// Alarm codes pack two values: 16 gives 16 / 15 = 1, the stop phase, and 16 % 15 = 1, Alarm Net.
// Code 51 gives phase 3, which has no text, so the brackets stay empty, and kind 6, Video Split.
// C++ division truncates toward zero, so -15 still has kind 0, while -16 has kind -1 and loses
// both sub-type and remark. In the other groups an unknown code keeps the type and blanks the
// rest; an unknown group blanks all three.
TEST(DeviceLogTexts, EveryGroupGivesItsTypeSubTypeAndRemark) {
  const EntryCase cases[] = {
      // System: the two info replacements, a plain remark, the remark-less reboot.
      {1, 0, "x", "SystemManager", "Shut Down", "[Shut Down]x"},
      {1, 1, "TimeChanged", "SystemManager", "Time Changed", "[Time Changed]Check Time"},
      {1, 1, "Other", "SystemManager", "Time Changed", "[Time Changed]Other"},
      {1, 3, "ignored", "SystemManager", "Recover Time", "Recover Time"},
      {1, 4, "ServerError", "SystemManager", "NTP", "[NTP]Server Error"},
      {1, 4, "TimeChanged", "SystemManager", "NTP", "[NTP]TimeChanged"},
      {1, 6, "remote reboot", "SystemManager", "Reboot", "Reboot"},
      {1, 11, "a", "SystemManager", "Save System State", "[Save System State]a"},
      {1, 12, "a", "SystemManager", "", ""},
      // Configuration: keyword display texts by exact equality.
      {2, 0, "GUISet", "ConfigOperation", "Save Config", "[Save Config]GUI"},
      {2, 0, "EncodeStaticParamV2", "ConfigOperation", "Save Config", "[Save Config]EncodeStaticParamV2"},
      {2, 0, "Encode", "ConfigOperation", "Save Config", "[Save Config]Encode"},
      {2, 0, "guiset", "ConfigOperation", "Save Config", "[Save Config]guiset"},
      {2, 0, "Not a keyword", "ConfigOperation", "Save Config", "[Save Config]Not a keyword"},
      {2, 1, "GUISet", "ConfigOperation", "", ""},
      // Storage.
      {3, 0, "sda", "StorageManager", "Set Driver", "[Set Driver]sda"},
      {3, 2, "ignored", "StorageManager", "Disk Over", "Disk Over"},
      {3, 4, "sdb", "StorageManager", "Disk Error", "[Disk Error]sdb"},
      {3, 5, "sdb", "StorageManager", "", ""},
      // Alarm events: action code / 15, kind code % 15, both truncating.
      {4, 0, "1", "AlarmEvent", "Local Alarm", "[Event Start]Local Alarm1 Channel"},
      {4, 16, "2", "AlarmEvent", "Alarm Net", "[Event Stop]Alarm Net2 Channel"},
      {4, 51, "", "AlarmEvent", "Video Split", "[]Video Split"},
      {4, 37, "", "AlarmEvent", "Storage Failure", "[Event Latch]Storage Failure"},
      {4, 44, "3", "AlarmEvent", "Face Detection", "[Event Latch]Face Detection3 Channel"},
      {4, -15, "1", "AlarmEvent", "Local Alarm", "[]Local Alarm1 Channel"},
      {4, -16, "1", "AlarmEvent", "", ""},
      // Recording: the info is not used.
      {5, 2, "ignored", "RecordOperation", "Close Record", "[Record]Close Record"},
      {5, 3, "", "RecordOperation", "Unknow", "[Record]Unknow"},
      {5, 4, "", "RecordOperation", "", ""},
      // Users and files.
      {6, 0, "admin", "UserManager", "Login", "[Login]admin"},
      {6, 1, "admin", "UserManager", "Logout", "Logout"},
      {6, 9, "g", "UserManager", "Modify Group", "[Modify Group]g"},
      {7, 2, "PlayBack", "FileAccess", "File Access", "[File Access]PlayBack"},
      {7, 3, "x", "FileAccess", "", ""},
      // Groups outside 1 to 7.
      {0, 0, "x", "", "", ""},
      {8, 0, "x", "", "", ""},
      {-1, 0, "x", "", "", ""},
  };
  // The checks below are shared by the whole table, so the trace is what tells which row failed.
  // They are EXPECTs, so one wrong text does not hide the rows after it.
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.code << " " << c.info);
    const DeviceLogTexts t = translateDeviceLogEntry(c.group, c.code, QString::fromUtf8(c.info));
    EXPECT_EQ(t.type, QString::fromUtf8(c.type));
    EXPECT_EQ(t.subType, QString::fromUtf8(c.subType));
    EXPECT_EQ(t.remark, QString::fromUtf8(c.remark));
  }
}

// Group 2 with code 0 holds the prefix constant, so only the keyword's own text varies. Some texts
// are more than the keyword with spaces put in: BlindDetect shows as Camera Masking and Play as
// Play Back.
TEST(DeviceLogTexts, TheThirteenConfigurationKeywordsShowTheirOwnTexts) {
  const std::pair<const char*, const char*> shown[] = {
      {"GUISet", "GUI"},
      {"Play", "Play Back"},
      {"VideoWidget", "Video Widget"},
      {"VideoColor", "Video Color"},
      {"OSDInfo", "OSD Info"},
      {"BlindDetect", "Camera Masking"},
      {"LossDetect", "Loss Detect"},
      {"AlarmOut", "Alarm Out"},
      {"LocalAlarm", "Local Alarm"},
      {"ClearDriver", "Clear Driver"},
      {"NetIPConflict", "NetIP Conflict"},
      {"StorageLowSpace", "Storage Low Space"},
      {"StorageFailure", "Storage Failure"},
  };
  for (const auto& [keyword, text] : shown) {
    SCOPED_TRACE(keyword);
    EXPECT_EQ(translateDeviceLogEntry(2, 0, QString::fromUtf8(keyword)).remark,
              QStringLiteral("[Save Config]") + QString::fromUtf8(text));
  }
}

// Shows which context a text was translated in.
class ContextMarks : public QTranslator {
 public:
  // Answers every lookup with the context in front, so "Login" looked up in CLogInfoDevice comes
  // back as "CLogInfoDevice:Login". Text that never went through translation stays unmarked, which
  // is how the expected remarks show that the brackets and the user name are added outside it.
  QString translate(const char* context, const char* source, const char*, int) const override {
    return QString::fromLatin1(context) + QLatin1Char(':') + QString::fromUtf8(source);
  }
  // A QTranslator with no file loaded counts as empty, and installTranslator returns false for an
  // empty one. Without this override the test would stop at its ASSERT.
  bool isEmpty() const override { return false; }
};

TEST(DeviceLogTexts, TheFixedTextsFollowTheCallersTranslationContext) {
  // QCoreApplication keeps references to argc and argv, which must stay valid as long as the
  // application does, hence the statics.
  static int argc = 1;
  static char name[] = "logtexts";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QCoreApplication> app;
  // Qt allows one application object at a time, so one is made only if the test program has none.
  // It is declared before the translator and therefore destroyed after it.
  if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
  ContextMarks marks;
  ASSERT_TRUE(QCoreApplication::installTranslator(&marks));
  struct Case {
    const char* context;
    const char* type;
    const char* remark;
  } cases[] = {
      {nullptr, "CLogInfoDevice:UserManager", "[CLogInfoDevice:Login]admin"},
      {"CLogInfoDevice", "CLogInfoDevice:UserManager", "[CLogInfoDevice:Login]admin"},
      {"CDeviceLogInfo", "CDeviceLogInfo:UserManager", "[CDeviceLogInfo:Login]admin"},
  };
  // A null context stands for the call without that argument. Its expected texts equal those of
  // the explicit CLogInfoDevice row, which pins the default.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context ? c.context : "default");
    const DeviceLogTexts t = c.context ? translateDeviceLogEntry(6, 0, QStringLiteral("admin"), c.context)
                                       : translateDeviceLogEntry(6, 0, QStringLiteral("admin"));
    EXPECT_EQ(t.type, QString::fromLatin1(c.type));
    EXPECT_EQ(t.remark, QString::fromLatin1(c.remark));
  }
  // The device's own keyword is shown in the context asked for too.
  EXPECT_EQ(translateDeviceLogEntry(2, 0, QStringLiteral("GUISet"), "CDeviceLogInfo").remark,
            QStringLiteral("[CDeviceLogInfo:Save Config]CDeviceLogInfo:GUI"));
  // The translator is global to the application; left installed, it would mark the texts of
  // whatever runs next.
  QCoreApplication::removeTranslator(&marks);
}

// A code can have a name and still not be offered, as 23 shows. The reverse holds for 0: it has no
// name of its own, yet it leads the offered list.
TEST(ClientLogTexts, OperationNamesAndTheSelectorsOffer) {
  EXPECT_EQ(ClientLogText::subTypeText(1), QStringLiteral("Login"));
  EXPECT_EQ(ClientLogText::subTypeText(20), QStringLiteral("Call View"));
  // The tour codes are shown in rows but never offered as a filter.
  EXPECT_EQ(ClientLogText::subTypeText(23), QStringLiteral("Call Tour"));
  for (int unknown : {0, 3, 4, 24, -1}) EXPECT_TRUE(ClientLogText::subTypeText(unknown).isEmpty()) << unknown;
  const QList<int> offered = ClientLogText::offeredSubTypes();
  EXPECT_EQ(offered.first(), 0);
  // Pins the length of the list, so adding or removing an offered code means changing this number
  // as well.
  EXPECT_EQ(offered.size(), 19);
  EXPECT_FALSE(offered.contains(21));
  EXPECT_FALSE(offered.contains(3));
}

// The info is searched for a word, not compared whole, and a match replaces all of it: "Local
// Playback of a file" loses its ending. "Main and Sub" contains both stream words and comes out as
// the main stream. The search is case-sensitive, so "main" passes through unchanged.
TEST(ClientLogTexts, RemarksNameTheStreamOrPlaybackFirstMatchWins) {
  const std::pair<const char*, const char*> cases[] = {
      {"Main", "Stream Type:Main Stream"},
      {"Sub Stream", "Stream Type:Sub Stream"},
      {"Main and Sub", "Stream Type:Main Stream"},
      {"Local Playback of a file", "Local Playback"},
      {"Device Playback", "Device Playback"},
      {"main", "main"},
      {"", ""},
  };
  for (const auto& [info, remark] : cases)
    EXPECT_EQ(ClientLogText::remarkText(QString::fromUtf8(info)), QString::fromUtf8(remark)) << info;
}

// One record is rendered twice with the same arguments except the use, so each difference comes
// from that choice. The record starts zeroed, which leaves its user name empty and brings in the
// fallback "admin". The single-digit date and time values check the zero padding.
TEST(ClientLogTexts, CellsOfTheTableAndOfTheExportDiffer) {
  Kelm_LogInfo r{};
  r.SubLogType = 5;
  r.Year = 2024;
  r.Month = 3;
  r.Day = 4;
  r.Hour = 5;
  r.Minute = 6;
  r.Second = 7;
  r.DeviceID = 9;
  r.ChannelID = -1;
  std::strcpy(r.Info, "Sub");
  // Stands for a device that cannot be looked up: it returns a negative code and leaves the name
  // untouched. The table shows that code's error text in the device cell.
  const auto gone = [](int, QString*) { return -2; };
  const auto errors = [](int code) { return QStringLiteral("error %1").arg(code); };
  const ClientLogText::Cells table =
      ClientLogText::cells(r, "admin", gone, ClientLogText::Use::Table, errors);
  EXPECT_EQ(table.time, QStringLiteral("2024-03-04 05:06:07"));
  EXPECT_EQ(table.user, QStringLiteral("admin")) << "an empty user name is the logged-in user";
  EXPECT_EQ(table.type, QStringLiteral("Start Preview"));
  EXPECT_EQ(table.device, QStringLiteral("error -2"));
  EXPECT_TRUE(table.channel.isEmpty());
  EXPECT_EQ(table.remark, QStringLiteral("Stream Type:Sub Stream"));
  // In the export the failed lookup leaves the device cell blank instead of showing an error, and
  // channel -1 is written as "0" where the table had an empty cell.
  const ClientLogText::Cells out = ClientLogText::cells(r, "admin", gone, ClientLogText::Use::Export, errors);
  EXPECT_TRUE(out.device.isEmpty());
  EXPECT_EQ(out.channel, QStringLiteral("0"));
}

// Quoting does not depend on the content: even an empty field becomes a pair of quotes. Inside a
// field each quote is doubled, so say "hi" is written as say ""hi"" between its outer quotes.
TEST(LogCsvLine, QuotesEveryFieldDoublesQuotesAndEndsInCrLfInGbk) {
  EXPECT_EQ(LogCsvFile::lineBytes({"1", "say \"hi\"", ""}), std::string("\"1\",\"say \"\"hi\"\"\",\"\"\r\n"));
  // 时间 in GBK; a character GBK lacks becomes "?".
  EXPECT_EQ(LogCsvFile::lineBytes({QStringLiteral("时间")}), std::string("\"\xCA\xB1\xBC\xE4\"\r\n"));
  // The emoji takes two UTF-16 units in a QString but must give a single "?", so the replacement
  // goes by character and not by unit.
  EXPECT_EQ(LogCsvFile::lineBytes({QStringLiteral("a\U0001F600b")}), std::string("\"a?b\"\r\n"));
}

}  // namespace
