// The configuration dialog on the real engine against devicesim: one
// simulated recorder serves the suite, and the device models follow the
// engine from the start, as in the program (the capability panel asks them
// which channels are online).
#pragma once

#include "CModelManager.h"
#include "PageOnEngineTest.h"

namespace configtest {

class ConfigOnEngineTest : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }
  void SetUp() override {
    PageOnEngineTest::SetUp();
    CModelManager::Instance();
  }
  void TearDown() override {
    CModelManager::UnInstance();
    PageOnEngineTest::TearDown();
  }
};

}  // namespace configtest
