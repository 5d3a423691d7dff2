// Common set-up of the SDK's end-to-end tests: devicesim running, the SDK
// initialised with recording callbacks, and a login helper.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "devicesim/DeviceSim.h"
#include "vornet/KestoSdk.h"

// Callbacks get the fixture itself as user pointer and append to its lists under the mutex; tests
// read those lists through the copying accessors.
class SdkTestBase : public ::testing::Test {
 protected:
  struct Disconnect {
    int32_t login;
    std::string address;
    int32_t port;
  };
  struct Message {
    int32_t login;
    int32_t kind;
    std::vector<char> data;
  };

  // Called from SetUp and not from a constructor, so a derived test's override takes effect.
  virtual kelmtest::DeviceSim::Options simOptions() { return {}; }

  // The simulator starts first, so its ports exist before a test logs in.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.start(simOptions(), &error)) << error;
    ASSERT_NE(KESTO_Init(&SdkTestBase::onDisconnect, this), 0);
    KESTO_SetMessageCallback(&SdkTestBase::onMessage, this);
    KESTO_SetConnectSettings(kConnectTimeoutMs, 1);
  }

  void TearDown() override {
    // Before the simulator stops and the members go, as callbacks still point to this object.
    KESTO_Cleanup();
    sim.stop();
  }

  // Returns the handle, or 0 on failure with the code in error if one was given. Both output
  // pointers may be null.
  int32_t login(int device = 1, const char* user = "admin", const char* password = "",
                SdkDeviceInfo* info = nullptr, int* error = nullptr) {
    SdkDeviceInfo local{};
    int err = 0;
    int32_t h = KESTO_Login("127.0.0.1", sim.devicePort(device), user, password, info ? info : &local, &err,
                            KESTO_LOGIN_DIRECT);
    if (error) *error = err;
    return h;
  }

  std::vector<Disconnect> disconnects() {
    // Returns a copy made under the lock, so a test can go through it while callbacks append.
    std::lock_guard<std::mutex> lock(mutex);
    return disconnectList;
  }
  std::vector<Message> messages() {
    std::lock_guard<std::mutex> lock(mutex);
    return messageList;
  }

  static void onDisconnect(int32_t login, const char* address, int32_t port, void* user) {
    auto* self = static_cast<SdkTestBase*>(user);
    std::lock_guard<std::mutex> lock(self->mutex);
    // A null address becomes an empty text, since std::string cannot be built from null.
    self->disconnectList.push_back({login, address ? address : "", port});
  }
  static int onMessage(int32_t login, const char* buffer, uint32_t length, void* user, int32_t kind,
                       int32_t) {
    auto* self = static_cast<SdkTestBase*>(user);
    std::lock_guard<std::mutex> lock(self->mutex);
    self->messageList.push_back({login, kind, std::vector<char>(buffer, buffer + length)});
    return 1;
  }

  // Short enough that refused connections and silent devices fail fast.
  static constexpr int kConnectTimeoutMs = 1500;

  kelmtest::DeviceSim sim;
  std::mutex mutex;
  std::vector<Disconnect> disconnectList;
  std::vector<Message> messageList;
};
