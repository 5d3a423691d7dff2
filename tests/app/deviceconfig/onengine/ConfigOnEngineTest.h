// The configuration dialog on the real engine against devicesim, with the
// device models following the engine from the start.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "ModelsOnEngineTest.h"
#include "framework/ConfigPageTable.h"

namespace configtest {

class ConfigOnEngineTest : public pagetest::ModelsOnEngineTest {
 protected:
  // Registers the pages and adds simulated device 1 as "Recorder" with the
  // capability profile (null: the device's own); its id, or 0.
  int addRecorder(const char* profile = "recorder") {
    registerConfigPages(ConfigPageTable::instance());
    const int device = addDevice(1, QStringLiteral("Recorder"));
    if (device <= 0 || (profile && !sim().ok(std::string("capprofile 1 ").append(profile)))) return 0;
    return device;
  }
  // Starts devicesim with no devices of its own but those of the device
  // list json, written to a folder the suite keeps until stopDeviceList.
  static void startDeviceList(const char* json) {
    s_deviceListDir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(s_deviceListDir->isValid());
    QFile file(s_deviceListDir->filePath(QStringLiteral("devices.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(json);
    file.close();
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = file.fileName().toStdString();
    startSimulator(options);
  }
  static void stopDeviceList() {
    stopSimulator();
    s_deviceListDir.reset();
  }
  // The record of the configuration library's command as the simulated
  // device holds it for channel now: "OK <hex>", or devicesim's error.
  std::string recordOnDevice(int simDevice, int command, int channel) {
    return sim().command("config " + std::to_string(simDevice) + " " + std::to_string(command) + " " +
                         std::to_string(channel));
  }
  // Where two such answers first differ ("" where they are the same), so a
  // failure names a byte instead of printing megabytes.
  static std::string firstDifference(const std::string& was, const std::string& now) {
    if (was == now) return std::string();
    constexpr size_t kHexAt = 3;  // after "OK "
    size_t at = 0;
    while (at < was.size() && at < now.size() && was[at] == now[at]) ++at;
    if (at < kHexAt) return "answers \"" + was.substr(0, 40) + "\" and \"" + now.substr(0, 40) + "\"";
    const size_t byte = (at - kHexAt) / 2;
    const size_t hex = kHexAt + 2 * byte;
    return "byte " + std::to_string(byte) + ": " + was.substr(hex, 8) + " became " + now.substr(hex, 8) +
           " (sizes " + std::to_string(was.size()) + ", " + std::to_string(now.size()) + ")";
  }

 private:
  static inline std::unique_ptr<QTemporaryDir> s_deviceListDir;
};

}  // namespace configtest
