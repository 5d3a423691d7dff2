// The device SDK calls of a firmware upgrade, behind an interface so the
// upgrade's steps can be tested without a device: a login of its own for
// the upgrade, the two ways to start it, its state, its close, the logout
// and the SDK's last error. KestoUpgradeSdk is the real one.
//
// Threads: any; the progress callback runs on the SDK's threads.
#pragma once

#include <cstdint>

#include "KelmRecords.h"

class UpgradeSdk {
 public:
  // (login handle, upgrade handle, total size, sent size, user)
  using Progress = void (*)(int32_t login, int32_t upgrade, int32_t total, int32_t sent, void* user);
  // Upgrade states the SDK reports.
  static constexpr int kFinished = 1;
  static constexpr int kInProgress = 2;
  static constexpr int kFailed = 3;

  virtual ~UpgradeSdk() = default;
  // Logs in to the device's address and port with its user and password for
  // the upgrade alone; the login handle (> 0), else <= 0.
  virtual int32_t login(const Kelm_DeviceInfo& device) = 0;
  // The upgrade handle (> 0), else <= 0. second: the SDK's second way to start one.
  virtual int32_t start(int32_t login, const char* path, bool second, Progress progress, void* user) = 0;
  virtual int state(int32_t upgrade) = 0;
  virtual void close(int32_t upgrade) = 0;
  virtual void logout(int32_t login) = 0;
  // The SDK's code for the last failed call on this thread.
  virtual int lastError() = 0;
};
