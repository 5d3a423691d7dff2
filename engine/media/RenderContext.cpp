/*
 * Makes an offscreen OpenGL context current and puts the thread's earlier one back on destruction.
 * make() records the earlier context before any step that can fail, so the destructor also
 * restores it after a failed make().
 */
#include "media/RenderContext.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace media {

RenderContext::RenderContext() = default;

RenderContext::~RenderContext() {
  // The context is released before it is destroyed, and it goes before the surface it was current
  // on.
  if (m_context && QOpenGLContext::currentContext() == m_context.get()) m_context->doneCurrent();
  m_context.reset();
  m_surface.reset();
  if (m_previous && m_previousSurface) m_previous->makeCurrent(m_previousSurface);
}

bool RenderContext::make() {
  // Contexts need the GUI side of Qt: an engine inside a service has none.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  m_previous = QOpenGLContext::currentContext();
  m_previousSurface = m_previous ? m_previous->surface() : nullptr;
  m_surface = std::make_unique<QOffscreenSurface>();
  m_surface->create();
  if (!m_surface->isValid()) return false;
  m_context = std::make_unique<QOpenGLContext>();
  return m_context->create() && m_context->makeCurrent(m_surface.get());
}

}  // namespace media
