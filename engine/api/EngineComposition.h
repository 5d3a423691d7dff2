// The composition root: the one object that wires the engine's real parts
// into its spine. It implements the module-factory seam of engine/core with
// the device-SDK connection, the data centre and its stores, and (until their
// subsystems are built) idle modules and no facades. Kelm_Client_Init
// installs it as the default factory.
//
// Every call comes from the thread that starts or stops the engine, except
// facade(), which the delivery thread calls (see IEngineModuleFactory).
//
// Test seam: setPlaybackClocks() gives the playback module of the next engine
// start the test's clocks (stall and end detection count seconds; download
// names take the local time), so a test can let ten seconds pass without
// waiting them. Set them while the engine is stopped, before
// Kelm_Client_Init; the engine's stop forgets them, so the next start runs on
// the system's clocks again.
#pragma once

#include <memory>
#include <mutex>

#include "core/ICloudLogin.h"
#include "core/IEngineModuleFactory.h"
#include "modules/playback/EnginePlaybackEnvironment.h"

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

  // Tests: the clocks of the playback module the next start creates (either
  // may be empty: the system's serves). Any thread while the engine is stopped.
  void setPlaybackClocks(EnginePlaybackEnvironment::Clocks clocks);

 private:
  // The engine's cloud account login (one for the process).
  static std::shared_ptr<ICloudLogin> cloudLogin();
  EnginePlaybackEnvironment::Clocks playbackClocks();

  std::mutex m_clockMutex;
  EnginePlaybackEnvironment::Clocks m_playbackClocks;
};
