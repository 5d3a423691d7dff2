// A page on the real engine against devicesim whose device models follow the
// engine from the start, as in the program: one simulated recorder serves
// the suite, and the models exist before any device is added (trees, pickers
// and capability panels ask them which channels are online). Header only:
// the tests that use it link the device models themselves.
#pragma once

#include "PageOnEngineTest.h"
#include "devicetree/CModelManager.h"

namespace pagetest {

class ModelsOnEngineTest : public PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }
  void startProgram() override {
    PageOnEngineTest::startProgram();
    CModelManager::Instance();
  }
  void stopProgram() override {
    CModelManager::UnInstance();
    PageOnEngineTest::stopProgram();
  }
};

}  // namespace pagetest
