#include "ConfigSessionFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "device/ISocketInterFace.h"
#include "vornet/KestoSdk.h"

namespace configtest {

kelmtest::DeviceSim* ConfigSessionTest::s_sim = nullptr;
std::string ConfigSessionTest::s_configFile;

namespace {

QTemporaryDir* suiteFolder() {
  static QTemporaryDir folder;
  return &folder;
}

}  // namespace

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

bool TestDirectory::storeOemStatus(int32_t deviceId, const OemDeviceStatusInfo& status) {
  if (!devices.count(deviceId)) return false;
  oem[deviceId] = status;
  return true;
}

void ConfigSessionTest::startSimulator() {
  s_configFile = suiteFolder()->filePath("devices.json").toStdString();
  QFile file(QString::fromStdString(s_configFile));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(R"({"devices": [
      {"analog": 4, "digital": 0, "deviceText": "Recorder"},
      {"analog": 1, "digital": 0, "deviceText": "Camera"}]})");
  file.close();
  s_sim = new kelmtest::DeviceSim;
  kelmtest::DeviceSim::Options options;
  options.configFile = s_configFile;
  // Configuration tests watch no video: the smallest loop starts fastest.
  options.main = "176x144@5:noaudio";
  options.sub = "176x144@5:noaudio";
  options.extraArgs = {"--loop-frames", "2"};
  std::string error;
  if (!s_sim->start(options, &error)) {
    delete s_sim;
    s_sim = nullptr;
  }
}

void ConfigSessionTest::SetUp() {
  DeviceTest::SetUp();
  startSimulator();
  ASSERT_NE(s_sim, nullptr) << "devicesim did not start";
  ISocketInterFace* connection = GetSocketInterFace(0, 0);
  for (int32_t id : {kRecorder, kCamera}) {
    Kelm_DeviceInfo d;
    std::memset(&d, 0, sizeof d);
    std::strcpy(d.Address, "127.0.0.1");
    std::strcpy(d.UserName, "admin");
    d.Port = sim().devicePort(id);
    const int32_t login = connection->ConnectDevice(d, &d);
    ASSERT_GT(login, 0);
    d.ID = id;
    d.LoginHandle = login;
    d.Vendor = 0;
    directory.devices[id] = d;
    directory.states[id] = ConfigDeviceDirectory::kLoggedIn;
    // What the login wrote (the language) is not the test's.
    ASSERT_TRUE(sim().clearReceived(id));
  }
  recorder =
      std::make_unique<CDeviceConfigSession>(QString::number(kRecorder), kRecorder, -1, -1, &directory);
  camera = std::make_unique<CDeviceConfigSession>(QString::number(kCamera), kCamera, -1, -1, &directory);
}

void ConfigSessionTest::TearDown() {
  recorder.reset();
  camera.reset();
  DeviceTest::TearDown();
  delete s_sim;
  s_sim = nullptr;
}

Json::Value ConfigSessionTest::jsonWrites(int device) { return sim().received(device)["jsonWrites"]; }

bool ConfigSessionTest::storeJson(int device, const std::string& name, const std::string& text, int channel) {
  return KESTO_SetDevConfig_JsonV2(directory.devices[device].LoginHandle, name.c_str(), 1040, channel,
                                   text.data(), uint32_t(text.size()), 5000) > 0;
}

}  // namespace configtest
