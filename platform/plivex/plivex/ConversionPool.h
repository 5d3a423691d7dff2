// The threads that convert pictures for software surfaces when a paint finds
// its frame not converted yet (rendering back on, a new size or colour): the
// paint keeps its last picture and the conversion happens here, never on the
// GUI thread. A few threads for every port: such conversions come in bursts
// (a page shown again) and each is short.
#pragma once

#include <functional>

namespace plivex {

class ConversionPool {
 public:
  // Any thread: runs `job` on one of the pool's threads soon.
  static void post(std::function<void()> job);
};

}  // namespace plivex
