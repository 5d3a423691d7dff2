// The login module's workers: the relogin loop, the start-up pass and the
// alarm queue's drain.
#include <chrono>
#include <cstdint>

#include "core/util/Pinger.h"
#include "device/DeviceLogging.h"
#include "device/login/CLoginDeviceMdl.h"
#include "device/login/LoginDeviceDirectory.h"
#include "device/login/LoginLog.h"

namespace {
// An idle relogin worker looks again at least this often (it is woken at
// once when a device is queued); only bounds a lost wake-up.
constexpr int kIdleWaitMs = 1000;

bool isSdkVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }
}  // namespace

void CLoginDeviceMdl::reloginWorker(void* self) { static_cast<CLoginDeviceMdl*>(self)->reloginLoop(); }
void CLoginDeviceMdl::initialLoginWorker(void* self) { static_cast<CLoginDeviceMdl*>(self)->initialLogin(); }
void CLoginDeviceMdl::alarmWorker(void* self) { static_cast<CLoginDeviceMdl*>(self)->alarmLoop(); }

void CLoginDeviceMdl::reloginLoop() {
  while (!m_reloginStop.requested()) {
    int deviceId = 0;
    const ReloginQueues::From from = m_queues.take(&deviceId);
    if (from == ReloginQueues::From::Nothing) {
      m_queues.waitForWork(kIdleWaitMs);
      continue;
    }
    if (from == ReloginQueues::From::Delayed && !m_reloginStop.pause(m_timing.delayedPauseMs)) break;
    if (deviceId == 0) {
      m_reloginStop.pause(m_timing.afterAttemptMs);
      continue;
    }
    reloginStep(deviceId);
  }
}

void CLoginDeviceMdl::reloginStep(int deviceId) {
  Kelm_DeviceInfo record;
  if (!m_directory || !m_directory->device(deviceId, &record)) return;  // gone: dropped
  if (m_directory->clientType() == kRecordPlanClient) {
    const bool planned = m_directory->isRecordPlanDevice(deviceId);
    qCDebug(lcLogin).noquote() << "KelmClientType_RecordPlan   " + QString::fromUtf8(record.Name) +
                                      (planned ? " in Record Plan" : " No in Record Plan");
    if (!planned) return;
  }
  const bool repairOn = m_autoModifyIP.load() && isSdkVendor(record.Vendor);
  if (m_address.beforeLogin(record, repairOn) == AddressRepair::Outcome::Defer) {
    queueLoginLater(deviceId);
    return;
  }
  bool changed = false;
  const auto attemptStart = std::chrono::steady_clock::now();
  int r = 0;
  {
    // The operator's logout takes this guard too: it waits for the attempt
    // and its queueing, and an attempt taken before it is not made after it.
    AttemptGuard guard(*this, deviceId);
    if (m_directory->loginState(deviceId) == kLoggedOutByUser) return;
    r = attemptLogin(deviceId, &changed);
    if (r > 0 || r == kNoDevice)
      m_queues.remove(deviceId);
    else if (!givenUp(r))
      queueLoginLater(deviceId);
  }
  if (changed) postSaveDevice(deviceId);
  if (r == kLoggedInNow) postDeviceStatus(deviceId, 0);
  if (r <= 0 && givenUp(r))
    qCInfo(lcLogin) << "device" << deviceId << "refused the login with" << r << "; not retried";
  // Attempts start at least afterAttemptMs apart: the time the attempt took
  // counts towards the pause, so a large site logs in at the paced rate
  // rather than at the pace plus every attempt's round trips.
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - attemptStart);
  const int64_t left = m_timing.afterAttemptMs - took.count();
  if (left > 0) m_reloginStop.pause(int(left));
}

void CLoginDeviceMdl::initialLogin() {
  if (!m_initialStop.pause(m_timing.initialDelayMs) || !m_directory) return;
  const int count = m_directory->deviceCount();
  for (int i = 0; i < count && !m_initialStop.requested(); ++i) {
    Kelm_DeviceInfo d;
    if (m_directory->deviceAt(i, &d)) {
      if (d.Address[0] != '\0') {
        if (pingHost(d.Address, m_timing.initialPingMs))
          queueLoginNow(d.ID);
        else
          queueLoginLater(d.ID);
      } else if (d.CloudID[0] != '\0') {
        queueLoginLater(d.ID);
      }
    }
    m_initialStop.pause(m_timing.initialStepMs);
  }
}

void CLoginDeviceMdl::alarmLoop() {
  while (!m_alarmStop.requested()) {
    if (alarmStep() != 0) m_alarms.waitForEntry(kIdleWaitMs);
  }
}

int CLoginDeviceMdl::alarmStep() {
  SdkAlarmMessage entry;
  if (!m_alarms.take(&entry)) return 1;
  postAlarm(entry);
  return 0;
}
