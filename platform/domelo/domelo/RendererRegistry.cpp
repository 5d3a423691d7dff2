/*
 * Gives each new renderer a number and finds it again by that number. Each call holds one mutex
 * for its map work, and lookups return shared pointers that stay valid after the lock is gone.
 */
#include "domelo/RendererRegistry.h"

#include <limits>

namespace domelo {

RendererRegistry& RendererRegistry::instance() {
  static RendererRegistry* registry = new RendererRegistry;  // never destroyed, see the header
  return *registry;
}

int RendererRegistry::create(DomeloHandle& handle) {
  std::lock_guard lock(m_mutex);
  if (m_renderers.size() >= DOMELO_MAX_RENDERERS || m_last == std::numeric_limits<DomeloHandle>::max())
    return DOMELO_ERR_RESOURCES;
  auto renderer = std::make_shared<Renderer>();
  handle = ++m_last;
  m_renderers.emplace(handle, std::move(renderer));
  return DOMELO_OK;
}

std::shared_ptr<Renderer> RendererRegistry::find(DomeloHandle handle) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_renderers.find(handle);
  return it == m_renderers.end() ? nullptr : it->second;
}

std::shared_ptr<Renderer> RendererRegistry::remove(DomeloHandle handle) {
  std::lock_guard lock(m_mutex);
  const auto it = m_renderers.find(handle);
  if (it == m_renderers.end()) return nullptr;
  // Taken out before the erase, so if this is the last reference, the renderer is destroyed by the
  // caller after the lock is released.
  std::shared_ptr<Renderer> renderer = std::move(it->second);
  m_renderers.erase(it);
  return renderer;
}

}  // namespace domelo
