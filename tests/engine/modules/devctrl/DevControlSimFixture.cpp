/*
 * Runs one device simulator for a whole suite and gives each test fresh logins to its two devices.
 * The suite setup writes the device list to a temporary folder and starts the simulator from it;
 * the setup of each test then logs in over loopback and fills the test's directory with the
 * resulting records and states. The teardown of a test releases the connection, so no login handle
 * is carried into the next one. The simulator pointer stays null when the start fails, and the
 * setup of each test checks it first.
 */
#include "DevControlSimFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <cstring>

#include "device/ISocketInterFace.h"

namespace devctrltest {

kelmtest::DeviceSim* DevControlSimTest::s_sim = nullptr;
QTemporaryDir* DevControlSimTest::s_folder = nullptr;

// An unknown id leaves *out untouched, so callers must check the result before they read it.
bool TestDirectory::device(int32_t deviceId, Kelm_DeviceInfo* out) const {
  auto it = devices.find(deviceId);
  if (it == devices.end()) return false;
  *out = it->second;
  return true;
}

int TestDirectory::loginState(int32_t deviceId) const {
  auto it = states.find(deviceId);
  return it == states.end() ? 0 : it->second;
}

void DevControlSimTest::SetUpTestSuite() {
  // The player's ports and sound run Qt objects.
  if (!QCoreApplication::instance()) {
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "engine_devctrl_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives to the end of the process
  }
  s_folder = new QTemporaryDir;
  const QString config = s_folder->filePath("devices.json");
  QFile file(config);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(R"({"devices": [
      {"analog": 4, "digital": 4, "deviceType": 0, "deviceText": "Recorder"},
      {"analog": 1, "digital": 0, "deviceType": 2, "deviceText": "Camera"}]})");
  // Closing flushes the buffered text, which must be on disk before the simulator is given the
  // path.
  file.close();
  s_sim = new kelmtest::DeviceSim;
  kelmtest::DeviceSim::Options options;
  options.configFile = config.toStdString();
  // No video is watched: the smallest loop starts fastest.
  options.main = "176x144@5:noaudio";
  options.sub = "176x144@5:noaudio";
  options.extraArgs = {"--loop-frames", "2"};
  std::string error;
  if (!s_sim->start(options, &error)) {
    ADD_FAILURE() << "devicesim did not start: " << error;
    delete s_sim;
    // ADD_FAILURE does not return, so the pointer is cleared here for the null check in SetUp to
    // stop each test.
    s_sim = nullptr;
  }
}

void DevControlSimTest::TearDownTestSuite() {
  delete s_sim;
  s_sim = nullptr;
  delete s_folder;
  s_folder = nullptr;
}

void DevControlSimTest::SetUp() {
  ASSERT_NE(s_sim, nullptr);
  m_home = std::make_unique<QTemporaryDir>();
  qputenv("NORVDESK_HOME", m_home->path().toUtf8());
  ISocketInterFace* connection = GetSocketInterFace(0, 0);
  for (int32_t id : {kRecorder, kCamera}) {
    Kelm_DeviceInfo d{};
    std::strcpy(d.Address, "127.0.0.1");
    std::strcpy(d.UserName, "admin");
    d.Port = sim().devicePort(id);
    // The record is both input and output of the login, so its ID, handle and vendor are set
    // afterwards, where the call cannot overwrite them.
    const int32_t login = connection->ConnectDevice(d, &d);
    ASSERT_GT(login, 0);
    d.ID = id;
    d.LoginHandle = login;
    d.Vendor = 0;
    directory.devices[id] = d;
    directory.states[id] = ConfigDeviceDirectory::kLoggedIn;
    ASSERT_TRUE(sim().clearReceived(id));
    // Each test starts from the device's own talk flags.
    ASSERT_TRUE(sim().ok("ability " + std::to_string(id) + " ChannelSystemFunction@SupportIPCTalk null"));
  }
}

void DevControlSimTest::TearDown() {
  // The connection logs every device out as it goes.
  ReleaseSocketInterFace(0, 0);
  qunsetenv("NORVDESK_HOME");
  m_home.reset();
}

void DevControlSimTest::forgetLogin(int32_t device) {
  // Only pass an id that SetUp logged in: operator[] would add an empty record for another one.
  // The directory's state also stays kLoggedIn.
  GetSocketInterFace(0, 0)->DisconnectDevice(directory.devices[device].LoginHandle);
}

}  // namespace devctrltest
