// The configuration dialog on the real engine against devicesim, with the
// device models following the engine from the start.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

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

 private:
  static inline std::unique_ptr<QTemporaryDir> s_deviceListDir;
};

}  // namespace configtest
