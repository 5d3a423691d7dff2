#include "core/CDefaultModuleFactory.h"

#include <atomic>

#include "core/CProcessBase.h"
#include "device/ISocketInterFace.h"

namespace {
// Stands in for a module whose subsystem does not exist yet: it takes
// messages off its queue and answers none.
class CIdleModule : public CProcessBase {
 public:
  explicit CIdleModule(CProcessBase* router) : CProcessBase(router, false) {}
};

CDefaultModuleFactory g_defaultFactory;
std::atomic<IEngineModuleFactory*> g_factory{nullptr};
}  // namespace

IEngineModuleFactory* engineModuleFactory() {
  IEngineModuleFactory* f = g_factory.load(std::memory_order_acquire);
  return f ? f : &g_defaultFactory;
}

void setEngineModuleFactory(IEngineModuleFactory* factory) {
  g_factory.store(factory, std::memory_order_release);
}

void CDefaultModuleFactory::startDeviceAccess() {
  // The device-SDK connection (and the SDK's set-up) exists before any module.
  GetSocketInterFace(0, 0);
}

void CDefaultModuleFactory::sizeDecodePool(int channels) { (void)channels; }

CProcessBase* CDefaultModuleFactory::createModule(int moduleId, CProcessBase* router) {
  (void)moduleId;
  return new CIdleModule(router);
}

IRecordModule* CDefaultModuleFactory::createRecordModule(CProcessBase* router) {
  (void)router;
  return nullptr;
}

IFacadeSink* CDefaultModuleFactory::facade(FacadeKind kind) {
  (void)kind;
  return nullptr;
}

void CDefaultModuleFactory::releaseFacade(FacadeKind kind) { (void)kind; }

void CDefaultModuleFactory::stopDeviceAccess() {
  ReleaseSocketInterFace(0, 1);
  ReleaseSocketInterFace(0, 0);
}
