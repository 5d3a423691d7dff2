// The configuration dialog on the real engine against devicesim, with the
// device models following the engine from the start.
#pragma once

#include <QString>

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
};

}  // namespace configtest
