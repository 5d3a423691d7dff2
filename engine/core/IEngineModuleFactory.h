// The seam between the engine's spine and the modules that do the work.
//
// The router asks the factory for its module threads, the delivery thread for
// the device access set-up, the decode pool and the facades. The engine's own
// factory (CDefaultModuleFactory) supplies the real modules; tests install
// their own to drive the spine without devices or media.
#pragma once

class CProcessBase;
class IRecordModule;
class IFacadeSink;

enum class FacadeKind { Monitor, Playback, Alarm, Configure, DevControl };

class IEngineModuleFactory {
 public:
  virtual ~IEngineModuleFactory() = default;

  // Delivery thread start, before any module exists: the device-SDK
  // connection and its SDK set-up.
  virtual void startDeviceAccess() = 0;
  // Delivery thread start: the decode-channel pool's size.
  virtual void sizeDecodePool(int channels) = 0;
  // Router construction: one bus module (ids 1, 7, 4, 2, 3), created with the
  // router as parent. Null means the router has no such module.
  virtual CProcessBase* createModule(int moduleId, CProcessBase* router) = 0;
  // Router construction: the record module, or null.
  virtual IRecordModule* createRecordModule(CProcessBase* router) = 0;
  // The facade that owns replies and notifications of that kind, or null.
  // The pointer stays valid until releaseFacade(kind).
  virtual IFacadeSink* facade(FacadeKind kind) = 0;
  // Stop sequence: deletes the facade of that kind.
  virtual void releaseFacade(FacadeKind kind) = 0;
  // Stop sequence, last: releases the device connections (SDK and ONVIF).
  virtual void stopDeviceAccess() = 0;
};

// The factory in use. Tests install their own; null restores the engine's.
// Only while the engine is stopped.
IEngineModuleFactory* engineModuleFactory();
void setEngineModuleFactory(IEngineModuleFactory* factory);
