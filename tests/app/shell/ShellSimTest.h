// The shell's in-process tests of the whole program against devicesim: a
// devicesim started before the program and stopped after its shut-down, with
// automatic login of the administrator switched on. Apart from
// ShellTestSupport.h because only the test programs that link devicesim use it.
#pragma once

#include <string>

#include "DeviceSim.h"
#include "ShellTestSupport.h"

namespace shelltest {

class ShellSimTest : public ShellTest {
 protected:
  // The simulator's devices, each at a loopback address of its own.
  virtual kelmtest::DeviceSim::Options simOptions() const {
    kelmtest::DeviceSim::Options options;
    options.ownAddresses = true;
    return options;
  }

  void SetUp() override {
    ShellTest::SetUp();
    std::string error;
    ASSERT_TRUE(m_sim.start(simOptions(), &error)) << error;
    setGlobal("Login", "autologin", "true");
  }

  void TearDown() override {
    ShellTest::TearDown();
    m_sim.stop();
  }

  kelmtest::DeviceSim m_sim;
};

}  // namespace shelltest
