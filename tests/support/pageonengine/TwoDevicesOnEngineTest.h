// Two simulated devices added to the program as an operator would, "Gate"
// (simulated device 1) and "Yard" (2), with the device models following the
// engine: for pages that play, tour or compare across devices. Header only,
// like the models fixture it builds on.
#pragma once

#include "ModelsOnEngineTest.h"

namespace pagetest {

class TwoDevicesOnEngineTest : public ModelsOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(2); }
  void SetUp() override {
    ModelsOnEngineTest::SetUp();
    m_gate = addDevice(1, QStringLiteral("Gate"));
    m_yard = addDevice(2, QStringLiteral("Yard"));
    ASSERT_GT(m_gate, 0);
    ASSERT_GT(m_yard, 0);
  }

  int m_gate = 0;
  int m_yard = 0;
};

}  // namespace pagetest
