// Firmware upgrade of the configuration module (request 272,
// BusCode::StartUpgrade).
//
// An upgrade logs in to the device a second time, for the upgrade alone,
// and starts the SDK's upgrade of the file with a progress callback. Every
// step is reported as notification 32 (words: 11 device, 12 upgrade handle or
// -1, 4 mode, 5 progress 0-100, 6 state, 7 error):
//
//   state 2 started, 4 sending data (progress in percent), 3 the device
//   downloads, 5 the device writes it, 6 the transfer is complete, then
//   1 succeeded or 0 failed (error: -1 device not logged in or the upgrade
//   login refused, the SDK's error, or the SDK's failure value).
//
// When an upgrade ends (state 1 or 0) its handle is closed and its login is
// logged out, so no upgrade leaves a device session behind. Each upgrade
// reports the mode it was started with, even while another one runs.
//
// Request words: 11 device, 5 mode (0 by file, 1 the SDK's second start,
// 2 one device of a batch; others start nothing), 4 carried but not used,
// the file path from word 15 (zero-terminated within the payload).
//
// Threads: handle() runs on the configuration module's thread; progress
// arrives on the SDK's threads and only posts notifications; the close and
// logout of a finished upgrade run on a worker of this object. The
// destructor closes every running upgrade and logs its login out, so no
// progress call reaches a destroyed object.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "device/config/module/ConfigRequestHandler.h"
#include "device/config/module/UpgradeSdk.h"
#include "device/connection/BoundedWorkerPool.h"

class ConfigModuleContext;

class FirmwareUpgrade final : public ConfigRequestHandler {
 public:
  // Modes.
  static constexpr int kByFile = 0;
  static constexpr int kSecondStart = 1;
  static constexpr int kBatchMember = 2;
  // States of notification 32.
  static constexpr int kFailed = 0;
  static constexpr int kSucceeded = 1;
  static constexpr int kStarted = 2;
  static constexpr int kDownloading = 3;
  static constexpr int kSending = 4;
  static constexpr int kWriting = 5;
  static constexpr int kTransferred = 6;
  // Error word: the device is not logged in, the upgrade login failed or the request is unusable.
  static constexpr int kNoLogin = -1;

  // sdk null: the device SDK itself.
  explicit FirmwareUpgrade(ConfigModuleContext& context, UpgradeSdk* sdk = nullptr);
  ~FirmwareUpgrade() override;
  FirmwareUpgrade(const FirmwareUpgrade&) = delete;
  FirmwareUpgrade& operator=(const FirmwareUpgrade&) = delete;

  // Request 272; always 0: the outcome is the notification, and the
  // application drops the replies of this request.
  int handle(const ProcessMessage& request) override;

  // The SDK's progress callback; user is the upgrader.
  static void progress(int32_t login, int32_t upgrade, int32_t total, int32_t sent, void* user);

  // Upgrades started and not yet ended.
  size_t running() const;

 private:
  struct Upgrade {
    int32_t deviceId = 0;
    int mode = 0;
    int32_t upgrade = 0;  // 0 until the start has returned the handle
  };

  void onProgress(int32_t login, int32_t upgrade, int32_t total, int32_t sent);
  void notify(int32_t deviceId, int32_t upgrade, int mode, int progress, int state, int error);
  // Closes the upgrade and logs its login out on the worker; m_mutex held.
  void endLocked(int32_t login, int32_t upgrade);

  ConfigModuleContext& m_context;
  std::unique_ptr<UpgradeSdk> m_ownSdk;
  UpgradeSdk& m_sdk;

  mutable std::mutex m_mutex;
  std::map<int32_t, Upgrade> m_running;  // by upgrade login handle
  std::condition_variable m_started;     // an upgrade's start was announced
  bool m_stopping = false;
  BoundedWorkerPool m_closer{1};
};
