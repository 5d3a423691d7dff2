/*
 * Guards a deque with a mutex and wakes the taker through a condition variable. m_drawWaiting must
 * change together with the deque, under the same lock.
 */
#include "media/RenderQueue.h"

namespace media {

void RenderQueue::post(const RenderCommand& command) {
  {
    std::lock_guard lock(m_mutex);
    if (isDraw(command.code)) {
      // If kDrawPicture is waiting, a kRedraw is dropped here, and the other way round.
      if (m_drawWaiting) return;
      m_drawWaiting = true;
    }
    m_commands.push_back(command);
  }
  m_posted.notify_one();
}

void RenderQueue::postFirst(const RenderCommand& command) {
  {
    std::lock_guard lock(m_mutex);
    if (isDraw(command.code)) {
      if (m_drawWaiting) return;
      m_drawWaiting = true;
    }
    m_commands.push_front(command);
  }
  m_posted.notify_one();
}

bool RenderQueue::take(RenderCommand& command, std::chrono::milliseconds wait) {
  std::unique_lock lock(m_mutex);
  if (!m_posted.wait_for(lock, wait, [this] { return !m_commands.empty(); })) return false;
  command = m_commands.front();
  m_commands.pop_front();
  // Cleared on taking, not after drawing, so a draw posted while the taker is still drawing is
  // queued again.
  if (isDraw(command.code)) m_drawWaiting = false;
  return true;
}

void RenderQueue::clear() {
  std::lock_guard lock(m_mutex);
  m_commands.clear();
  m_drawWaiting = false;
}

bool RenderQueue::empty() const {
  std::lock_guard lock(m_mutex);
  return m_commands.empty();
}

}  // namespace media
