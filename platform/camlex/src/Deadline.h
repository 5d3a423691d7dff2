// Deadlines on the monotonic clock for every blocking call of the library.
#pragma once

#include <algorithm>
#include <chrono>

namespace camlex {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

inline Deadline deadlineIn(int milliseconds) {
  return Clock::now() + std::chrono::milliseconds(milliseconds);
}

// Milliseconds left before the deadline, 0 once it has passed.
inline int msUntil(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 24LL * 3600 * 1000));
}

}  // namespace camlex
