// The living renderers by handle. Handles count up from 1 and are never
// reused, so a stale handle finds nothing rather than someone else's renderer.
//
// Any thread. The registry lives to the end of the process (it is never
// destroyed, so no renderer is torn down after Qt during exit).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "domelo/Renderer.h"

namespace domelo {

class RendererRegistry {
 public:
  static RendererRegistry& instance();

  // A new renderer and its handle; DOMELO_ERR_RESOURCES when
  // DOMELO_MAX_RENDERERS live already or the handles ran out.
  int create(DomeloHandle& handle);
  std::shared_ptr<Renderer> find(DomeloHandle handle) const;
  // Forgets the handle; the renderer lives on while a call still uses it.
  std::shared_ptr<Renderer> remove(DomeloHandle handle);

 private:
  RendererRegistry() = default;

  mutable std::mutex m_mutex;
  std::unordered_map<DomeloHandle, std::shared_ptr<Renderer>> m_renderers;  // guarded by m_mutex
  DomeloHandle m_last = 0;                                                  // guarded by m_mutex
};

}  // namespace domelo
