// The command queue of one fisheye render thread: the callback and window
// threads post, the render thread takes. Commands that change the renderer
// carry their arguments, so every renderer call is made on the render thread.
// Draw requests are coalesced: one waiting draw serves every picture and
// gesture that came before it is taken.
//
// Threads: any thread posts; one thread (the render thread) takes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace media {

struct RenderCommand {
  int code = -1;
  int a = 0, b = 0, c = 0, d = 0;  // arguments of the marshalled calls
};

class RenderQueue {
 public:
  // Draw commands (coalesced).
  static constexpr int kDrawPicture = 2;
  static constexpr int kRedraw = 3;

  void post(const RenderCommand& command);
  // Ahead of everything queued (the stop command).
  void postFirst(const RenderCommand& command);
  // The next command; false when none came within `wait`.
  bool take(RenderCommand& command, std::chrono::milliseconds wait);
  void clear();
  bool empty() const;

 private:
  static bool isDraw(int code) { return code == kDrawPicture || code == kRedraw; }

  mutable std::mutex m_mutex;
  std::condition_variable m_posted;
  std::deque<RenderCommand> m_commands;
  bool m_drawWaiting = false;  // a draw command is in m_commands
};

}  // namespace media
