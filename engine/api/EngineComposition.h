// The composition root: the one object that wires the engine's real parts
// into its spine. It implements the module-factory seam of engine/core with
// the device-SDK connection, the data centre and its stores, and (until their
// subsystems are built) idle modules and no facades. Kelm_Client_Init
// installs it as the default factory.
//
// Every call comes from the thread that starts or stops the engine, except
// facade(), which the delivery thread calls (see IEngineModuleFactory).
#pragma once

#include <memory>

#include "core/ICloudLogin.h"
#include "core/IEngineModuleFactory.h"

class EngineComposition : public IEngineModuleFactory {
 public:
  static EngineComposition& instance();

  void startDeviceAccess() override;
  void sizeDecodePool(int channels) override;
  CProcessBase* createModule(int moduleId, CProcessBase* router) override;
  IRecordModule* createRecordModule(CProcessBase* router) override;
  void startStores(int clientType) override;
  IFacadeSink* facade(FacadeKind kind) override;
  void stopStoreWork() override;
  void releaseFacade(FacadeKind kind) override;
  void releaseStores() override;
  void stopDeviceAccess() override;

 private:
  // The engine's cloud account login (one for the process).
  static std::shared_ptr<ICloudLogin> cloudLogin();
};
