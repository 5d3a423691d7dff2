#include "store/CDataCenter.h"

#include <atomic>

namespace {
QMutex g_instanceMutex;
std::atomic<CDataCenter*> g_instance{nullptr};
}  // namespace

CDataCenter* CDataCenter::Instance() {
  CDataCenter* dc = g_instance.load(std::memory_order_acquire);
  if (dc) return dc;
  QMutexLocker lock(&g_instanceMutex);
  dc = g_instance.load(std::memory_order_relaxed);
  if (!dc) {
    dc = new CDataCenter();
    g_instance.store(dc, std::memory_order_release);
  }
  return dc;
}

void CDataCenter::UnInstance() {
  QMutexLocker lock(&g_instanceMutex);
  delete g_instance.exchange(nullptr);
}

CDataCenter* CDataCenter::current() { return g_instance.load(std::memory_order_acquire); }

CDataCenter::CDataCenter() = default;
CDataCenter::~CDataCenter() = default;

void CDataCenter::setClientType(int type) { m_clientType = type; }
int CDataCenter::clientType() const { return m_clientType; }

int CDataCenter::saveDevice(int deviceId) {
  (void)deviceId;
  return 0;
}
