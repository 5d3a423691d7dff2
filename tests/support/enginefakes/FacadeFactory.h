// Module doubles with the real service facades: a FakeModuleFactory whose
// configuration, device-control and alarm owners are the engine's own
// facades, so a test drives an export, sees the request reach a recording
// module, posts that module's notification and sees the program's events.
// Kinds whose facade is not built here stay recording doubles.
#pragma once

#include "FakeModuleFactory.h"
#include "api/EngineComposition.h"

namespace kelmtest {

class FacadeFactory : public FakeModuleFactory {
 public:
  // With the real live-view facade too (exports that go through it).
  explicit FacadeFactory(bool withMonitor = false) : m_withMonitor(withMonitor) {}

  IFacadeSink* facade(FacadeKind kind) override {
    if (isReal(kind)) return EngineComposition::instance().facade(kind);
    return FakeModuleFactory::facade(kind);
  }
  void releaseFacade(FacadeKind kind) override {
    FakeModuleFactory::releaseFacade(kind);
    if (isReal(kind)) EngineComposition::instance().releaseFacade(kind);
  }

 private:
  bool isReal(FacadeKind kind) const {
    return kind == FacadeKind::Configure || kind == FacadeKind::DevControl || kind == FacadeKind::Alarm ||
           (m_withMonitor && kind == FacadeKind::Monitor);
  }

  const bool m_withMonitor;
};

}  // namespace kelmtest
