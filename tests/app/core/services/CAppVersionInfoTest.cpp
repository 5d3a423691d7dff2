// Version information and the update checker.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>

#include "ServicesFakes.h"
#include "WaitFor.h"
#include "core/services/CAppVersionInfo.h"
#include "core/services/VersionFile.h"
#include "gtest/gtest.h"

using servicestest::FakeUpdateCheck;

namespace {
// A pass of a millisecond stands in for 100 ms.
constexpr std::chrono::milliseconds kFastPass{1};

void writeVersion(const QTemporaryDir& dir, const QByteArray& text) {
  QFile file(dir.filePath(QStringLiteral("version.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}
}  // namespace

TEST(VersionFileTest, VersionNumbersAsTabled) {
  using N = std::array<unsigned, 5>;
  struct Case {
    const char* text;
    N numbers;
  };
  for (const Case& c :
       {Case{"V2.1.3.4.5", N{2, 1, 3, 4, 5}}, Case{"2.1.3.4.5", N{2, 1, 3, 4, 5}},
        Case{"v2.1.3.4.5", N{0, 1, 3, 4, 5}}, Case{"2.1.3.4", N{}}, Case{"2..1.3.4.5", N{2, 1, 3, 4, 5}},
        Case{"2.x.3.4.5.6", N{2, 0, 3, 4, 5}}, Case{"", N{}}})
    EXPECT_EQ(VersionFile::versionNumbers(QString::fromLatin1(c.text)), c.numbers) << c.text;
}

TEST(VersionFileTest, ReadsBothSectionsAndDecodesTheNameFromGb2312) {
  QTemporaryDir dir;
  // "Norv" followed by two GB2312 characters (U+5BA2 U+6237).
  writeVersion(dir,
               "[info]\nversion=V2.1.3.4.5\nreleasedate=20240303\nemail=help@example.org\nupdatable=true\n"
               "techSupport=call us\nappname=Norv\xBF\xCD\xBB\xA7\n"
               "[RecordPlanInfo]\nversion=1.0.0.0.7\nappname=Schedule\n");
  const auto info = VersionFile::read(dir.filePath(QStringLiteral("version.txt")), QStringLiteral("info"));
  EXPECT_EQ(info.appName, QString::fromUtf8("Norv\xE5\xAE\xA2\xE6\x88\xB7"));
  EXPECT_EQ(info.versionNumbers[4], 5u);
  EXPECT_EQ(info.releaseDate.date(), QDate(2024, 3, 3));
  EXPECT_TRUE(info.updatable);
  EXPECT_EQ(info.techSupport, QStringLiteral("call us"));
  const auto plan =
      VersionFile::read(dir.filePath(QStringLiteral("version.txt")), QStringLiteral("RecordPlanInfo"));
  EXPECT_EQ(plan.appName, QStringLiteral("Schedule"));
  EXPECT_EQ(plan.versionNumbers[4], 7u);
  EXPECT_TRUE(plan.techSupport.isEmpty());
}

TEST(AppVersionInfoTest, TheFirstCheckAsksWithTheSeriesTextAndAnUpdateShowsOnlyWhenUpdatable) {
  for (const bool updatable : {false, true}) {
    QTemporaryDir dir;
    writeVersion(
        dir, QByteArray("[info]\nversion=V2.1.3.4.5\nupdatable=") + (updatable ? "true" : "false") + "\n");
    FakeUpdateCheck check;
    check.answer = true;
    CAppVersionInfo info(dir.path(), &check, kFastPass);
    QSignalSpy shown(&info, &CAppVersionInfo::updarad);
    info.start();
    ASSERT_TRUE(kelmtest::waitFor([&] { return info.checksDone() >= 1; }));
    info.stopChecking();
    ASSERT_TRUE(info.wait(20000));
    {
      std::lock_guard lock(check.mutex);
      EXPECT_EQ(check.asked.value(0), QStringLiteral("1.20.3.4"));
    }
    EXPECT_TRUE(info.isUpdatePending());
    const AppVersionRecord update = info.updateInfo();
    EXPECT_EQ(update.version, QStringLiteral("V2.20.5.6"));
    EXPECT_EQ(update.updateName, QStringLiteral("norvdesk-update.pkg"));
    EXPECT_EQ(update.whatsNew.size(), 1024) << "a field without a terminator is read to its end only";
    EXPECT_EQ(shown.count(), updatable ? 1 : 0) << updatable;
  }
}

TEST(AppVersionInfoTest, WithoutVersionFileTheCheckStillRunsAndAnnouncesNothing) {
  QTemporaryDir dir;
  FakeUpdateCheck check;
  CAppVersionInfo info(dir.path(), &check, kFastPass);
  QSignalSpy shown(&info, &CAppVersionInfo::updarad);
  info.start();
  ASSERT_TRUE(kelmtest::waitFor([&] { return info.checksDone() >= 1; }));
  EXPECT_FALSE(info.versionFileFound());
  EXPECT_TRUE(info.appInfo().appName.isEmpty());
  {
    std::lock_guard lock(check.mutex);
    EXPECT_EQ(check.asked.value(0), QStringLiteral("-1.20.0.0"));
  }
  EXPECT_FALSE(info.isUpdatePending());
  EXPECT_FALSE(info.runUpdate());
  EXPECT_EQ(shown.count(), 0);
}

TEST(AppVersionInfoTest, AMissingUpdaterIsReportedAndEndsTheChecks) {
  QTemporaryDir dir;
  // Not updatable: the check announces nothing, and the updater is still
  // started when asked.
  writeVersion(dir, "[info]\nversion=V2.1.3.4.5\nupdatable=false\n");
  FakeUpdateCheck check;
  check.answer = true;
  CAppVersionInfo info(dir.path(), &check, kFastPass);
  QSignalSpy shown(&info, &CAppVersionInfo::updarad);
  info.start();
  ASSERT_TRUE(kelmtest::waitFor([&] { return info.isUpdatePending(); }));
  EXPECT_FALSE(info.runUpdate());
  EXPECT_FALSE(info.isUpdatePending());
  ASSERT_EQ(shown.count(), 1);
  EXPECT_FALSE(shown.at(0).at(0).toBool());
  EXPECT_TRUE(info.wait(20000)) << "the check loop ends";
  EXPECT_FALSE(info.runUpdate()) << "a second click does nothing";
  EXPECT_EQ(shown.count(), 1);
}
