// The device-status loop: a pass at once, then one per interval, over every
// stored group and device. For each online device it asks the OEM status
// block directly (a thread-safe facade call) and hands the channel-name and
// digital-channel requests to the GUI thread (deviceStatusDue, queued), where
// the request bookkeeping lives. A stop wakes the wait at once.
#include <QThread>
#include <vector>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceStoreReads.h"
#include "DeviceTreeLog.h"
#include "KelmChannelCounts.h"
#include "core/services/CNorvThread.h"

namespace {

// A vendor whose devices answer only the digital-channel request.
constexpr int kChannelOnlyVendor = 7;

}  // namespace

void CModelManager::startStatusThread() {
  if (m_statusThread->isRunning()) return;
  m_statusThreadStop = false;
  m_statusThread->start(QThread::InheritPriority);
}

bool CModelManager::stopStatusThread() {
  {
    std::lock_guard lock(m_stopMutex);
    m_statusThreadStop = true;
  }
  m_stopWake.notify_all();
  return m_statusThread->wait(10);
}

void CModelManager::waitStatusThread() {
  stopStatusThread();
  m_statusThread->wait();
}

bool CModelManager::isStatusThreadRunning() const { return m_statusThread->isRunning(); }

bool CModelManager::waitForNextPass() {
  std::unique_lock lock(m_stopMutex);
  const auto interval = std::chrono::milliseconds(m_statusInterval.load());
  return !m_stopWake.wait_for(lock, interval, [this] { return m_statusThreadStop.load(); });
}

void CModelManager::judgeDeviceStatus() {
  while (!m_statusThreadStop) {
    statusPass();
    emit statusPassDone();
    if (!waitForNextPass()) break;
  }
  qCDebug(lcDeviceTree) << "JudgeDeviceStatus Thread Exit";
}

void CModelManager::statusPass() {
  CGlobalLogic* logic = m_facade;
  if (!logic) return;
  for (const Kelm_DeviceGroupInfo& group : DeviceStoreReads::allGroups(*logic)) {
    if (m_statusThreadStop) return;
    const std::vector<Kelm_DeviceInfo> devices = DeviceStoreReads::groupDevices(*logic, group.ID);
    for (const Kelm_DeviceInfo& device : devices) {
      if (m_statusThreadStop) return;
      if (device.LoginResult < 1) continue;
      const bool channelOnly = device.Vendor == kChannelOnlyVendor;
      const bool decoder = channelOnly ? Kelm_ChannelTotal(device) > 0 : device.DigitalChan > 0;
      const bool names = device.DeviceType != kCameraDeviceType && !channelOnly;
      if (decoder || names) emit deviceStatusDue(device.ID, decoder, names);
      if (!channelOnly) logic->getOemDeviceStatusInfo(device.ID);
    }
  }
}
