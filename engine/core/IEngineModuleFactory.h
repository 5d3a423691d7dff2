// The seam between the engine's spine (bus, router, delivery thread) and
// everything it starts, serves and stops without knowing it: device access,
// the decode-channel pool, the module threads, the facades and the stores.
//
// The spine calls only this interface; the composition root in engine/api
// (EngineComposition) implements it with the real modules, stores and device
// connections and installs itself at Kelm_Client_Init. Tests install their
// own to drive the spine without devices or media.
//
// Order of the calls (start, then stop):
//   startDeviceAccess, sizeDecodePool, createModule x5, createRecordModule,
//   startStores;
//   stopStoreWork, (the core and its router go), releaseFacade x5,
//   releaseStores, stopDeviceAccess.
// Every call comes from the thread that starts or stops the engine, except
// facade(), which the delivery thread calls.
#pragma once

class CProcessBase;
class IRecordModule;
class IFacadeSink;

// Owners of replies and notifications on the application side. DataCenter
// owns the device write-back notification and goes with the stores, not with
// the facades.
enum class FacadeKind { Monitor, Playback, Alarm, Configure, DevControl, DataCenter };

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
  // Kelm_Client_Init, once the delivery thread runs: the data centre and its
  // stores (created once; a repeated start only stores the client type).
  virtual void startStores(int clientType) = 0;
  // The owner of replies and notifications of that kind, or null. The pointer
  // stays valid until its release (releaseFacade, or releaseStores for
  // DataCenter).
  virtual IFacadeSink* facade(FacadeKind kind) = 0;
  // Stop sequence, first: ends the stores' own work that reports to the core
  // or calls the router (the data centre's start-up load).
  virtual void stopStoreWork() = 0;
  // Stop sequence: deletes the facade of that kind.
  virtual void releaseFacade(FacadeKind kind) = 0;
  // Stop sequence, after the facades: deletes the data centre and its stores.
  virtual void releaseStores() = 0;
  // Stop sequence, last: releases the device connections (SDK and ONVIF).
  virtual void stopDeviceAccess() = 0;
};

// The factory in use: one that a test installed, else the default that the
// composition root installed, else null. Change them only while the engine
// is stopped.
IEngineModuleFactory* engineModuleFactory();
// Tests; null removes the test's factory.
void setEngineModuleFactory(IEngineModuleFactory* factory);
// The composition root.
void setDefaultEngineModuleFactory(IEngineModuleFactory* factory);
