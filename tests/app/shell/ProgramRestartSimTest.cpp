// The whole program started twice in one process against devicesim, as the
// in-process tests do: once the stored device has logged in at the second
// start-up, a capture of its channel is written and reported as on the first
// run, into the snapshot folder and into a given file.
#include <QFile>
#include <QFileInfo>

#include "CGlobalLogic.h"
#include "ShellSimTest.h"
#include "WaitFor.h"
#include "core/settings/CMainIni.h"
#include "shell/CNorvMainWidget.h"

namespace shelltest {
namespace {

constexpr int kChannel = 1;
// The smallest file a captured picture can be: more than a bitmap's headers.
constexpr qint64 kHeaderBytes = 54;

class ProgramRestartSimTest : public ShellSimTest {
 protected:
  // Starts the program, logs in by itself and opens the main window; the
  // facade's capture and online signals are followed from before the login.
  void run() {
    logIn();
    if (!HasFatalFailure()) m_program->openMainWindow();
  }

  // The start-up up to the main window.
  void logIn() {
    NorvProgram& program = startProgram();
    CGlobalLogic* logic = CGlobalLogic::Instance();
    m_online.clear();
    QObject::connect(logic, &CGlobalLogic::deviceConnected, logic,
                     [this](int device) { m_online.push_back(device); });
    QObject::connect(logic, &CGlobalLogic::capturePictureByDeviceConfig, logic,
                     [this](int, int, int, const QString& path) { m_shots.push_back(path); });
    ASSERT_TRUE(program.logIn());
  }

  void quit() {
    m_program->mainWindow()->closeWithAnswer(CNorvMainWidget::kAnswerOk);
    m_program->shutDown(0);
    m_program.reset();
  }

  bool online(int device) const {
    return std::find(m_online.begin(), m_online.end(), device) != m_online.end();
  }

  // A capture of a channel no window shows, into path (empty: the engine's
  // snapshot folder): reported, and the picture written.
  void capture(int device, const QString& path) {
    SCOPED_TRACE(path.isEmpty() ? std::string("snapshot folder") : path.toStdString());
    const size_t before = m_shots.size();
    ASSERT_TRUE(CGlobalLogic::Instance()->captureByChannel(device, kChannel, 0, 0, path));
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_shots.size() > before; })) << "the capture is reported";
    EXPECT_TRUE(path.isEmpty() || m_shots.back() == path) << m_shots.back().toStdString();
    EXPECT_GT(QFileInfo(m_shots.back()).size(), kHeaderBytes) << m_shots.back().toStdString();
  }

  // Adds the simulator's device and waits for its login: its id, else <= 0.
  int addSimDevice() {
    const int device = CGlobalLogic::Instance()->addDevice(
        0, 0, QString::fromStdString(m_sim.address(1)), m_sim.devicePort(1), QString(),
        QStringLiteral("admin"), QString(), QStringLiteral("Sim"), 0, 0, 0, false);
    EXPECT_GT(device, 0) << CGlobalLogic::errorString(device).toStdString();
    if (device <= 0) return device;
    EXPECT_TRUE(kelmtest::waitFor([&] { return online(device); })) << "the device logs in";
    return online(device) ? device : 0;
  }

  std::vector<int> m_online;
  std::vector<QString> m_shots;
};

TEST_F(ProgramRestartSimTest, TheStoredDevicesCaptureWorksOnTheSecondRunAsOnTheFirst) {
  run();
  const int device = addSimDevice();
  ASSERT_GT(device, 0);
  {
    SCOPED_TRACE("first run");
    capture(device, QString());
    capture(device, m_home.filePath(QStringLiteral("first.bmp")));
  }
  quit();

  run();
  SCOPED_TRACE("second run");
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(device); })) << "the stored device logs in";
  capture(device, QString());
  capture(device, m_home.filePath(QStringLiteral("second.bmp")));
  quit();
}

// A recorder of more channels than the automatic open of a device takes,
// all of them saved as playing, with the saved layout reopened at login.
class ProgramResumeSimTest : public ProgramRestartSimTest {
 protected:
  static constexpr int kChannels = 36;

  kelmtest::DeviceSim::Options simOptions() const override {
    kelmtest::DeviceSim::Options options = ProgramRestartSimTest::simOptions();
    options.extraArgs = {"--analog", std::to_string(kChannels)};
    return options;
  }

  // The layout of one page of kChannels windows, window n playing channel n
  // of the device (sub stream), and its reopening at login switched on.
  void saveLayout(int device) {
    QString xml =
        QStringLiteral("<preview>\n  <page PageNo=\"0\" WndCount=\"%1\" Detach=\"0\" Actived=\"1\">\n")
            .arg(kChannels);
    for (int c = 0; c < kChannels; ++c)
      xml += QStringLiteral(
                 "    <Monitor WndNo=\"%1\" DeviceID=\"%2\" Channel=\"%1\" Stream=\"1\" Record=\"0\" "
                 "Audio=\"0\"/>\n")
                 .arg(c)
                 .arg(device);
    xml += QStringLiteral("  </page>\n</preview>\n");
    QFile file(m_userFolder + QStringLiteral("/preview.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(xml.toUtf8()), xml.toUtf8().size());
  }

  int playingWindows() const {
    int playing = 0;
    for (int window = 0; window < kChannels; ++window)
      playing += CGlobalLogic::Instance()->isWindowPlaying(window) ? 1 : 0;
    return playing;
  }

  QString m_userFolder;
};

// The device's login is reported before the main window reads the saved
// layout (the login dialog or the building of the pages gave the engine the
// time): every saved window still plays, not none or only the automatic
// open's share.
TEST_F(ProgramResumeSimTest, SavedWindowsPlayWhenTheDeviceLoggedInBeforeTheLayoutWasRead) {
  run();
  const int device = addSimDevice();
  ASSERT_GT(device, 0);
  m_userFolder = m_program->userFolder();
  CMainIni::setResumePreview(true);
  quit();
  saveLayout(device);

  logIn();
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(device); }))
      << "the stored device logs in before the main window";
  m_program->openMainWindow();
  ASSERT_TRUE(kelmtest::waitFor([&] { return playingWindows() == kChannels; }, std::chrono::seconds(60)))
      << playingWindows() << " of " << kChannels << " saved windows play";
  quit();
}

}  // namespace
}  // namespace shelltest
