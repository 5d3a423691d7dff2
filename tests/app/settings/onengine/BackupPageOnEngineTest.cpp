// The backup page on the real engine against devicesim. A backup and its
// restore end to end: the page copies the user's data folder while the
// engine keeps its stores open, the tours change afterwards, the program
// closes and the real restore tool puts the backup back; the user folder
// then holds the backup's bytes and the engine, started again on that data
// root, reads the tour groups and projects as they were backed up. The
// stream files the engine writes, an H.265 recording of the live picture and
// an H.264 download of the camera's own recording, convert to AVI files that
// ffprobe reads with the stream's codec, picture size and every frame; a
// file that is no recording is reported and kept.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <memory>

#include "PageOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "plivex/SoftwareSurface.h"
#include "plivex/StreamFile.h"
#include "settings/backup/CBackupWidget.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The live window the camera is recorded from.
constexpr int kLiveWindow = KELM_WND_LIVE_FIRST + 1;
// The state a download by time ends with.
constexpr int kDownloadEnded = -2;

// What ffprobe reads of a file's first video stream, frames counted by
// decoding; empty when it cannot read the file.
QJsonObject probeVideo(const QString& ffprobe, const QString& file) {
  QProcess probe;
  probe.start(ffprobe, {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                        "stream=codec_name,width,height,nb_frames,nb_read_frames", "-of", "json", file});
  if (!probe.waitForFinished(int(kelmtest::kGenerous.count())) ||
      probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    return {};
  const QJsonArray streams = QJsonDocument::fromJson(probe.readAllStandardOutput())["streams"].toArray();
  return streams.isEmpty() ? QJsonObject() : streams.first().toObject();
}

class BackupPageOnEngine : public pagetest::PageOnEngineTest {
 protected:
  // The engine records an H.265 live stream as it comes (an H.264 one goes
  // into an AVI file as it is recorded): the sub stream, which the live
  // window records, is H.265. A download keeps what the camera serves, its
  // main stream, in H.264.
  static void SetUpTestSuite() {
    startSimulator(1, {"--main", "352x288@25:camera", "--sub", "176x144@25h265:camera"});
  }
  static void TearDownTestSuite() { stopSimulator(); }

  QString userFolder() const { return m_home.filePath("data/users/admin"); }

  int addGroup(const char* name) {
    Kelm_TourGroupInfo group{};
    std::snprintf(group.Name, sizeof group.Name, "%s", name);
    EXPECT_EQ(m_logic->appendTourGroup(&group), 1) << name;
    return group.ID;
  }
  int addProject(int group, const char* name, int stay, int device) {
    Kelm_ProjectInfo project{};
    project.GroupID = group;
    std::snprintf(project.Name, sizeof project.Name, "%s", name);
    project.StayTime = stay;
    project.WindowMode = 4;
    project.Windows[1] = ProjectWindow{1, {}, device, 0, 1};
    EXPECT_EQ(m_logic->appendTourProject(&project), 1) << name;
    return project.TourIndex;
  }

  // Every group with its projects, one line each, as the engine reads them.
  QStringList tours() {
    std::vector<Kelm_TourGroupInfo> groups;
    m_logic->loadTourGroups();
    Kelm_TourGroupInfo group{};
    for (bool more = m_logic->getFirstTourGroup(&group); more; more = m_logic->getNextTourGroup(&group))
      groups.push_back(group);
    QStringList lines;
    for (const Kelm_TourGroupInfo& g : groups) {
      lines << QStringLiteral("group %1 %2").arg(g.ID).arg(EventPayload::field(g.Name));
      QStringList projects;
      const auto connection =
          QObject::connect(m_logic, &CGlobalLogic::projectAdded, m_logic, [&](Kelm_ProjectInfo p) {
            projects << QStringLiteral("  project %1 %2 stay %3 mode %4 window 1: %5/%6/%7")
                            .arg(p.TourIndex)
                            .arg(EventPayload::field(p.Name))
                            .arg(p.StayTime)
                            .arg(p.WindowMode)
                            .arg(p.Windows[1].DeviceID)
                            .arg(p.Windows[1].Channel)
                            .arg(p.Windows[1].Stream);
          });
      m_logic->loadTourProjects(g.ID);
      QObject::disconnect(connection);
      lines << projects;
    }
    return lines;
  }

  // The files a backup holds, relative to its folder.
  static QStringList filesOf(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
  }
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  static void click(CBackupWidget& page, const char* name) {
    for (QToolButton* b : page.findChildren<QToolButton*>())
      if (b->accessibleName() == QLatin1String(name)) return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no button " << name;
  }
  static QString toast() { return FancyMessageBox::Instance()->text(); }

  // The page's Backup button into folder, with the toast it ends with.
  QString backUp(const QString& folder) {
    CBackupWidget page;
    page.resize(900, 420);
    page.show();
    page.setFolderChooser([folder](QWidget*, const QString&) { return folder; });
    click(page, "BackupBrowse");
    FancyMessageBox::Instance()->setText(QString());
    click(page, "Backup");
    EXPECT_TRUE(kelmtest::waitFor([&] { return !page.backupRunning() && !toast().isEmpty(); }));
    return toast();
  }

  // Records the camera's channel 0 through a live window onto a drive of the
  // test's until the engine has closed a stream file of some seconds; its path.
  QString recordAFile(int camera) {
    const QString drive = m_home.filePath("drive") + "/";
    EXPECT_TRUE(QDir().mkpath(drive));
    LocalRecordSettings settings = Kelm_DefaultLocalRecordSettings();
    settings.LeaveSpace = 1;
    settings.PackageTime = 1;
    settings.DiskCount = 1;
    const QByteArray path = drive.toLocal8Bit();
    std::memcpy(settings.Disks[0], path.constData(),
                std::min(size_t(path.size()), sizeof settings.Disks[0] - 1));
    EXPECT_EQ(m_logic->setRecordSettings(&settings), 1);
    plivex::SoftwareSurface surface;
    surface.resize(352, 288);
    EXPECT_EQ(m_logic->createPlayWindow(kLiveWindow, static_cast<plivex::IVideoSurface*>(&surface), 0), 0);
    const QDateTime begin = QDateTime::currentDateTime().addSecs(-60);
    EXPECT_GE(m_logic->startPreview(camera, 0, kLiveWindow, 1), 0);
    EXPECT_EQ(m_logic->startManualRecord(kLiveWindow), 1);
    // Some seconds of the camera (its files of this size or less hold no video).
    constexpr qint64 kRecordedBytes = 64 * 1024;
    const auto files = [&](const QStringList& patterns) {
      QStringList found;
      QDirIterator it(drive, patterns, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) found << it.next();
      return found;
    };
    EXPECT_TRUE(kelmtest::waitFor(
        [&] {
          const QStringList written = files({"*"});
          return !written.isEmpty() && QFileInfo(written.first()).size() > kRecordedBytes;
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(m_logic->stopManualRecord(kLiveWindow), 1);
    m_logic->stopPreviewByWnd(kLiveWindow, 0);
    // The file is indexed once it is closed, under the name its stream gives it.
    EXPECT_TRUE(kelmtest::waitFor([&] {
      return m_logic->qureyLocalRecordByChannel(camera, 0, begin, QDateTime::currentDateTime().addSecs(60),
                                                0) > 0;
    }));
    const QStringList recorded = files({"*.h264", "*.h265"});
    EXPECT_EQ(recorded.size(), 1) << files({"*"}).join(' ').toStdString();
    const QString file = recorded.value(0);
    return file;
  }

  // Downloads some seconds of the camera's channel 0 from its recordings of
  // an hour ago into a folder of the test's; the file the engine wrote.
  QString downloadAFile(int camera) {
    const QString folder = m_home.filePath("downloads");
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(m_logic->setDownloadPath(folder), 1);
    QStringList ended;
    QObject::connect(m_logic, &CGlobalLogic::downloadByTimeState, m_logic,
                     [&](int device, int, QString file, int state) {
                       if (device == camera && state == kDownloadEnded) ended << file;
                     });
    TimeDownloadRequest request{};
    request.DeviceID = camera;
    request.Channel = 0;
    request.BeginTime = QDateTime::currentSecsSinceEpoch() - 3600;
    request.EndTime = request.BeginTime + 8;
    std::snprintf(request.FileName, sizeof request.FileName, "%s", "eight seconds");
    EXPECT_EQ(m_logic->downloadByTime(&request), 1);
    EXPECT_TRUE(kelmtest::waitFor([&] { return !ended.isEmpty(); }, std::chrono::seconds(60)));
    QObject::disconnect(m_logic, &CGlobalLogic::downloadByTimeState, m_logic, nullptr);
    const QStringList written = QDir(folder).entryList({"*.h264"}, QDir::Files);
    EXPECT_EQ(written.size(), 1) << QDir(folder).entryList(QDir::Files).join(' ').toStdString();
    return written.isEmpty() ? QString() : QDir(folder).filePath(written.first());
  }

  // The page converts the file to an AVI file in a folder of the test's;
  // ffprobe reads it with that codec, the stream's picture size and every
  // frame of it.
  void convertsToAnAviThatFfprobeReads(const QString& recording, const char* codec) {
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    ASSERT_FALSE(ffprobe.isEmpty()) << "ffprobe is not installed (scripts/install-deps.sh installs it)";
    std::string error;
    const auto source = plivex::StreamFile::open(recording.toStdString(), &error);
    ASSERT_TRUE(source) << error;
    ASSERT_GT(source->videoCount(), 0);
    // The stream starts at a key frame, so every frame of it converts.
    ASSERT_EQ(source->keyEntryAtOrBefore(0), source->entryOfVideo(0));

    const QString folder = m_home.filePath("avi");
    ASSERT_TRUE(QDir().mkpath(folder));
    CBackupWidget page;
    page.resize(900, 420);
    page.show();
    page.setFileChooser([&](QWidget*, const QString&) { return recording; });
    page.setFolderChooser([&](QWidget*, const QString&) { return folder; });
    click(page, "RecordBrowse");
    click(page, "AviBrowse");
    FancyMessageBox::Instance()->setText(QString());
    click(page, "Convert");
    ASSERT_TRUE(kelmtest::waitFor([&] { return toast() == "Convert finish"; }));
    widgettest::saveScreenshot(page, QStringLiteral("-converted-%1").arg(codec));
    const QString avi = CBackupWidget::aviPath(recording, folder);
    ASSERT_TRUE(QFileInfo(avi).isFile()) << avi.toStdString();

    const QJsonObject video = probeVideo(ffprobe, avi);
    ASSERT_FALSE(video.isEmpty()) << "ffprobe cannot read " << avi.toStdString();
    EXPECT_EQ(video["codec_name"].toString(), codec);
    EXPECT_EQ(video["width"].toInt(), int(source->width()));
    EXPECT_EQ(video["height"].toInt(), int(source->height()));
    // The header's count, and the frames ffprobe decoded, are the stream's.
    EXPECT_EQ(video["nb_frames"].toString().toLongLong(), source->videoCount());
    EXPECT_EQ(video["nb_read_frames"].toString().toLongLong(), source->videoCount());
  }

  // The restore tool beside the program, as the page starts it; its exit code.
  int restore(const QString& backup) {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NORVDESK_HOME", m_home.path());
    // The program it would start again is another test's (tests/app/shell).
    env.insert("NORVDESK_TEST_NO_RESTART", "1");
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(qEnvironmentVariable("KELM_BUILD_DIR") + "/app/norvdesk-restore",
               {backup, userFolder(), QCoreApplication::applicationName()});
    EXPECT_TRUE(tool.waitForStarted());
    EXPECT_TRUE(tool.waitForFinished(int(kelmtest::kGenerous.count())));
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
  }
};

TEST_F(BackupPageOnEngine, TheRestoredFolderIsTheBackupAndTheEngineReadsItsTours) {
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  const int lobby = addGroup("Lobby");
  addProject(lobby, "Doors", 15, camera);
  const int yard = addProject(lobby, "Yard", 30, camera);
  addGroup("Night");
  const QStringList backedUp = tours();
  ASSERT_EQ(backedUp.size(), 4) << backedUp.join('\n').toStdString();

  const QString backup = m_home.filePath("backup");
  ASSERT_TRUE(QDir().mkpath(backup));
  ASSERT_EQ(backUp(backup), "Backup data succeed");

  // Changed after the backup: one project gone, another group added.
  ASSERT_EQ(m_logic->removeTourProject(yard), 1);
  addGroup("Weekend");
  ASSERT_NE(tours(), backedUp);

  stopProgram();
  ASSERT_EQ(restore(backup), 0);
  const QStringList files = filesOf(backup);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files)
    EXPECT_EQ(contents(userFolder() + "/" + name), contents(backup + "/" + name)) << name.toStdString();
  // No log of the replaced databases is left to be replayed over them.
  for (const QString& name : files)
    if (name.endsWith(".db")) {
      EXPECT_FALSE(QFile::exists(userFolder() + "/" + name + "-wal")) << name.toStdString();
    }

  startProgram();
  EXPECT_EQ(tours(), backedUp);
}

TEST_F(BackupPageOnEngine, AnH265RecordingConvertsToAnAviThatFfprobeReadsWhole) {
  if (QStandardPaths::findExecutable("ffprobe").isEmpty())
    GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  const QString recording = recordAFile(camera);
  ASSERT_FALSE(HasFatalFailure() || recording.isEmpty());
  ASSERT_TRUE(recording.endsWith(".h265")) << recording.toStdString();
  convertsToAnAviThatFfprobeReads(recording, "hevc");
}

TEST_F(BackupPageOnEngine, AnH264DownloadConvertsToAnAviThatFfprobeReadsWhole) {
  if (QStandardPaths::findExecutable("ffprobe").isEmpty())
    GTEST_SKIP() << "ffprobe is not installed (scripts/install-deps.sh installs it)";
  const int camera = addDevice(1, "Gate");
  ASSERT_GT(camera, 0);
  const QString download = downloadAFile(camera);
  ASSERT_FALSE(HasFatalFailure() || download.isEmpty());
  convertsToAnAviThatFfprobeReads(download, "h264");
}

// A file the converter cannot read ends with a message that says so; the
// file stays and no AVI file is left behind.
TEST_F(BackupPageOnEngine, AFileThatIsNoRecordingIsReportedAndKept) {
  const QString folder = m_home.filePath("avi");
  ASSERT_TRUE(QDir().mkpath(folder));
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {{"text", QByteArray(200 * 1024, 'x')}, {"empty", QByteArray()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = m_home.filePath(QStringLiteral("%1.h264").arg(c.name));
    {
      QFile out(file);
      ASSERT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(c.bytes);
    }
    CBackupWidget page;
    page.setFileChooser([&](QWidget*, const QString&) { return file; });
    page.setFolderChooser([&](QWidget*, const QString&) { return folder; });
    click(page, "RecordBrowse");
    click(page, "AviBrowse");
    FancyMessageBox::Instance()->setText(QString());
    const qsizetype notices = m_notice.texts().size();
    click(page, "Convert");
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_notice.texts().size() > notices; }));
    EXPECT_EQ(m_notice.texts().mid(notices), QStringList{"Convert failed"});
    EXPECT_EQ(toast(), "") << "never \"Convert finish\"";
    EXPECT_EQ(contents(file), c.bytes);
    EXPECT_FALSE(QFileInfo::exists(CBackupWidget::aviPath(file, folder)));
  }
}

}  // namespace
