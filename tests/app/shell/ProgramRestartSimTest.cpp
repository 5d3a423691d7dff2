// The whole program started twice in one process against devicesim, as the
// in-process tests do: once the stored device has logged in at the second
// start-up, a capture of its channel is written and reported as on the first
// run, into the snapshot folder and into a given file.
#include <QFileInfo>

#include "CGlobalLogic.h"
#include "ShellSimTest.h"
#include "WaitFor.h"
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
    NorvProgram& program = startProgram();
    CGlobalLogic* logic = CGlobalLogic::Instance();
    m_online.clear();
    QObject::connect(logic, &CGlobalLogic::deviceConnected, logic,
                     [this](int device) { m_online.push_back(device); });
    QObject::connect(logic, &CGlobalLogic::capturePictureByDeviceConfig, logic,
                     [this](int, int, int, const QString& path) { m_shots.push_back(path); });
    ASSERT_TRUE(program.logIn());
    program.openMainWindow();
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

  std::vector<int> m_online;
  std::vector<QString> m_shots;
};

TEST_F(ProgramRestartSimTest, TheStoredDevicesCaptureWorksOnTheSecondRunAsOnTheFirst) {
  run();
  const int device = CGlobalLogic::Instance()->addDevice(
      0, 0, QString::fromStdString(m_sim.address(1)), m_sim.devicePort(1), QString(), QStringLiteral("admin"),
      QString(), QStringLiteral("Sim"), 0, 0, 0, false);
  ASSERT_GT(device, 0) << CGlobalLogic::errorString(device).toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(device); }));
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

}  // namespace
}  // namespace shelltest
