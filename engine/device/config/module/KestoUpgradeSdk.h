// The firmware-upgrade calls of the device SDK (platform/vornet).
#pragma once

#include "device/config/module/UpgradeSdk.h"

class KestoUpgradeSdk final : public UpgradeSdk {
 public:
  // The device-info word that asks vendor-10 devices for their upgrade login.
  static constexpr int32_t kVendor10UpgradeFlag = 1000;
  static constexpr int32_t kVendor10 = 10;

  int32_t login(const Kelm_DeviceInfo& device) override;
  int32_t start(int32_t login, const char* path, bool second, Progress progress, void* user) override;
  int state(int32_t upgrade) override;
  void close(int32_t upgrade) override;
  void logout(int32_t login) override;
  int lastError() override;
};
