// Common set-up of the ONVIF client's tests: a simulated ONVIF camera on
// loopback, the library initialised with a recording disconnect callback and
// short time-outs, and a login helper.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "OnvifCamera.h"
#include "camlex/CamlexSdk.h"

class CamlexTestBase : public ::testing::Test {
 protected:
  // A password with the characters URLs and XML treat specially.
  static constexpr const char* kUser = "operator";
  static constexpr const char* kPassword = "s3cret:p@ss/w%rd&<x>";
  // Short enough that silent devices fail fast, long enough for a loaded CI machine.
  static constexpr int kRequestTimeoutMs = 3000;

  virtual onvifsim::SimConfig cameraConfig() {
    onvifsim::SimConfig config;
    config.user = kUser;
    config.password = kPassword;
    return config;
  }

  void SetUp() override {
    camera = std::make_unique<onvifsim::OnvifCamera>(cameraConfig());
    std::string error;
    ASSERT_TRUE(camera->start(&error)) << error;
    ASSERT_NE(CAMLEX_Init(&CamlexTestBase::onDisconnect, this), 0);
    ASSERT_NE(CAMLEX_SetConnectSettings(kRequestTimeoutMs, 1), 0);
  }

  void TearDown() override {
    CAMLEX_Cleanup();
    if (camera) camera->stop();
  }

  int32_t login(const char* password = kPassword, int* error = nullptr, const char* user = kUser) {
    int err = 0;
    const int32_t handle = CAMLEX_Login("127.0.0.1", camera->httpPort(), user, password, 0, 0, 0, &err);
    if (error) *error = err;
    return handle;
  }

  std::vector<int32_t> disconnects() {
    std::lock_guard lock(mutex);
    return lost;
  }

  static void onDisconnect(int32_t login, int32_t, int32_t, void* user) {
    auto* self = static_cast<CamlexTestBase*>(user);
    std::lock_guard lock(self->mutex);
    self->lost.push_back(login);
  }

  std::unique_ptr<onvifsim::OnvifCamera> camera;
  std::mutex mutex;
  std::vector<int32_t> lost;
};
