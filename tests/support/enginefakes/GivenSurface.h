// A test's video surface given to the engine as a play window's is, for as
// long as this lives: the engine touches only surfaces given so.
#pragma once

#include "core/SurfaceGuard.h"
#include "plivex/IVideoSurface.h"

namespace enginetest {

class GivenSurface {
 public:
  explicit GivenSurface(plivex::IVideoSurface* surface) : m_handle(surface) {
    SurfaceGuard::instance().add(m_handle);
  }
  ~GivenSurface() { SurfaceGuard::instance().remove(m_handle); }
  GivenSurface(const GivenSurface&) = delete;
  GivenSurface& operator=(const GivenSurface&) = delete;

  void* handle() const { return m_handle; }

 private:
  void* m_handle;
};

}  // namespace enginetest
