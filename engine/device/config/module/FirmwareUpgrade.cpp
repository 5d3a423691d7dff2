#include "device/config/module/FirmwareUpgrade.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "core/EngineVocabulary.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/ConfigModuleLog.h"
#include "device/config/module/KestoUpgradeSdk.h"

namespace {

// Request words.
constexpr int kDeviceWord = 11;
constexpr int kModeWord = 5;
// Notification words.
constexpr int kNoticeModeWord = 4;
constexpr int kHandleWord = 12;
constexpr int kProgressWord = 5;
constexpr int kStateWord = 6;
constexpr int kErrorWord = 7;
// Upgrade handle of a notification sent before the SDK has one.
constexpr int32_t kNoHandle = -1;
// The SDK's sent and total values with a meaning of their own.
constexpr int32_t kSentTransferred = -1;   // the file is on the device
constexpr int32_t kSentFailed = -2;        // the upgrade failed
constexpr int32_t kTotalWriting = -1;      // sent is the device's writing progress
constexpr int32_t kTotalDownloading = -2;  // sent is the device's download progress
constexpr int kDone = 100;
// Longest a progress report waits for its upgrade's start to be announced:
// the start call returns as soon as the SDK has handed the file over.
constexpr std::chrono::seconds kStartAnnounceWait{10};
// The error word of the "started" report.
constexpr int kStartedError = -1;

}  // namespace

FirmwareUpgrade::FirmwareUpgrade(ConfigModuleContext& context, UpgradeSdk* sdk)
    : m_context(context),
      m_ownSdk(sdk ? nullptr : std::make_unique<KestoUpgradeSdk>()),
      m_sdk(sdk ? *sdk : *m_ownSdk) {}

FirmwareUpgrade::~FirmwareUpgrade() {
  std::map<int32_t, Upgrade> running;
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    running.swap(m_running);
  }
  m_started.notify_all();
  // Ended upgrades close first (their tasks are queued), then the running ones.
  m_closer.stop();
  // Closing an upgrade waits for its progress thread: no call reaches this
  // object afterwards.
  for (const auto& [login, u] : running) {
    if (u.upgrade > 0) m_sdk.close(u.upgrade);
    m_sdk.logout(login);
  }
}

size_t FirmwareUpgrade::running() const {
  std::lock_guard lock(m_mutex);
  return m_running.size();
}

void FirmwareUpgrade::notify(int32_t deviceId, int32_t upgrade, int mode, int progress, int state,
                             int error) {
  ProcessMessage m;
  m.code() = BusCode::UpgradeProgress;
  m.word(kDeviceWord) = deviceId;
  m.word(kHandleWord) = upgrade;
  m.word(kNoticeModeWord) = mode;
  m.word(kProgressWord) = progress;
  m.word(kStateWord) = state;
  m.word(kErrorWord) = error;
  m_context.notifyApplication(m);
}

int FirmwareUpgrade::handle(const ProcessMessage& request) {
  const int32_t deviceId = request.word(kDeviceWord);
  const int mode = request.word(kModeWord);
  ConfigDeviceDirectory& directory = m_context.directory();
  Kelm_DeviceInfo device;
  if (!directory.device(deviceId, &device)) {
    notify(deviceId, kNoHandle, mode, 0, kFailed, 0);
    return 0;
  }
  // The path must end inside the message: a path cut short names another file.
  const char* path = request.body.payload();
  if (device.LoginHandle <= 0 || strnlen(path, ClientEvent::kLongTextSize) == ClientEvent::kLongTextSize) {
    notify(deviceId, kNoHandle, mode, 0, kFailed, kNoLogin);
    return 0;
  }
  const int32_t login = m_sdk.login(device);
  if (login <= 0) {
    qCWarning(lcConfigMdl) << "FirmwareUpgrade: the upgrade login to device" << deviceId << "failed";
    notify(deviceId, kNoHandle, mode, 0, kFailed, kNoLogin);
    return 0;
  }
  directory.setUpgradeHandle(deviceId, login);
  {
    // Known before the start, so the first progress report finds its device.
    std::lock_guard lock(m_mutex);
    m_running[login] = Upgrade{deviceId, mode};
  }
  int32_t upgrade = 0;
  if (mode == kByFile || mode == kBatchMember || mode == kSecondStart)
    upgrade = m_sdk.start(login, path, mode == kSecondStart, &FirmwareUpgrade::progress, this);
  if (upgrade > 0) {
    {
      // "Started" comes before any progress: reports wait for the handle.
      std::lock_guard lock(m_mutex);
      auto it = m_running.find(login);
      if (it != m_running.end()) it->second.upgrade = upgrade;
      notify(deviceId, kNoHandle, mode, 0, kStarted, kStartedError);
    }
    m_started.notify_all();
    return 0;
  }
  const int error = m_sdk.lastError();
  {
    std::lock_guard lock(m_mutex);
    m_running.erase(login);
  }
  m_sdk.logout(login);
  notify(deviceId, kNoHandle, mode, 0, kFailed, error);
  return 0;
}

void FirmwareUpgrade::progress(int32_t login, int32_t upgrade, int32_t total, int32_t sent, void* user) {
  if (!user || login <= 0) return;
  static_cast<FirmwareUpgrade*>(user)->onProgress(login, upgrade, total, sent);
}

void FirmwareUpgrade::onProgress(int32_t login, int32_t upgrade, int32_t total, int32_t sent) {
  Upgrade u;
  {
    std::unique_lock lock(m_mutex);
    // The SDK may report before its start call has returned here; the report
    // waits until the start has been announced.
    auto announced = [&] {
      auto it = m_running.find(login);
      return m_stopping || it == m_running.end() || it->second.upgrade != 0;
    };
    m_started.wait_for(lock, kStartAnnounceWait, announced);
    auto it = m_running.find(login);
    // An upgrade that has ended (or is not ours) reports nothing more.
    if (m_stopping || it == m_running.end()) return;
    u = it->second;
  }
  const int state = m_sdk.state(upgrade);
  qCDebug(lcConfigMdl, "Upgrade  nStatus:%d   lUpgradechannel:%d  nTotalSize:%d  nSendSize:%d", state,
          upgrade, total, sent);
  int progress = 0, reported = -1, error = 0;
  if (state == UpgradeSdk::kFinished) {
    progress = kDone;
    reported = kSucceeded;
  } else if (state == UpgradeSdk::kFailed) {
    reported = kFailed;
    error = sent == kSentFailed ? 0 : sent;
    if (total == 0) qCWarning(lcConfigMdl, "Upgrade Failed :%d", sent);
  } else if (state == UpgradeSdk::kInProgress) {
    if (sent == kSentTransferred) {
      progress = kDone;
      reported = kTransferred;
    } else if (sent == kSentFailed) {
      reported = kFailed;
    } else if (total == kTotalWriting) {
      progress = sent;
      reported = kWriting;
    } else if (total == kTotalDownloading) {
      progress = sent;
      reported = kDownloading;
    } else if (total == 0) {
      reported = kFailed;
      error = sent;
      qCWarning(lcConfigMdl, "Upgrade Failed :%d", sent);
    } else if (total > 0) {
      progress = int(double(sent) * 100.0 / double(total));
      reported = kSending;
    }
  }
  if (reported < 0) return;
  // Progress words stay within 0-100 whatever the SDK counted.
  progress = std::clamp(progress, 0, kDone);
  notify(u.deviceId, upgrade, u.mode, progress, reported, error);
  if (reported == kSucceeded || reported == kFailed) {
    std::lock_guard lock(m_mutex);
    if (m_running.erase(login) > 0) endLocked(login, upgrade);
  }
}

void FirmwareUpgrade::endLocked(int32_t login, int32_t upgrade) {
  // Not on the SDK's callback thread: closing the upgrade waits for that thread.
  UpgradeSdk* sdk = &m_sdk;
  m_closer.submit([sdk, login, upgrade] {
    if (upgrade > 0) sdk->close(upgrade);
    sdk->logout(login);
  });
}
