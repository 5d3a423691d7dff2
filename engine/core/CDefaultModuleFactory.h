// The engine's own modules. Subsystems that are not built yet are answered by
// an idle module (requests get no reply) and no facade.
#pragma once

#include "core/IEngineModuleFactory.h"

class CDefaultModuleFactory : public IEngineModuleFactory {
 public:
  void startDeviceAccess() override;
  void sizeDecodePool(int channels) override;
  CProcessBase* createModule(int moduleId, CProcessBase* router) override;
  IRecordModule* createRecordModule(CProcessBase* router) override;
  IFacadeSink* facade(FacadeKind kind) override;
  void releaseFacade(FacadeKind kind) override;
  void stopDeviceAccess() override;
};
