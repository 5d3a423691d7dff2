// Marks the calling thread as running one of the library's callbacks, so
// calls that must not come from a callback (CAMLEX_Cleanup, which waits for
// every callback to end) can refuse instead of waiting for themselves.
#pragma once

namespace camlex {

class CallbackScope {
 public:
  CallbackScope() { ++t_depth; }
  ~CallbackScope() { --t_depth; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

  static bool active() { return t_depth > 0; }

 private:
  static inline thread_local int t_depth = 0;
};

}  // namespace camlex
