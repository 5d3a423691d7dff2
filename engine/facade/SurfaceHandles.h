// The bus handle of each video surface the program registered: one handle
// per surface for the owner's life, so a window's handle stays the same in
// every message (the monitor module finds the surface with
// HandleTable::get). Surfaces are never unregistered while the engine runs
// (windows are only reset); the handles go with the owner. Thread-safe.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>

class SurfaceHandles {
 public:
  SurfaceHandles() = default;
  ~SurfaceHandles();
  SurfaceHandles(const SurfaceHandles&) = delete;
  SurfaceHandles& operator=(const SurfaceHandles&) = delete;

  // The surface's handle, registering it on first use; 0 for null.
  int32_t handleFor(void* surface);

 private:
  std::mutex m_mutex;
  std::map<void*, int32_t> m_handles;
};
