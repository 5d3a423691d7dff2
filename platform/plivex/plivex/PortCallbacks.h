// The application callbacks of one port, set from API threads and called on
// the port's decode thread.
#pragma once

#include <cstdint>
#include <mutex>

namespace plivex {

// Decoded picture: Y, U, V planes, (width << 16 | height), Y and chroma line sizes.
using DecodedFunction = void (*)(int32_t port, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                 intptr_t size, int32_t yStride, int32_t uvStride, void* user);
using InfoFrameFunction = void (*)(int32_t port, int32_t value, int32_t kind, const uint8_t* data,
                                   int32_t length, void* user);
using FileEndFunction = void (*)(int32_t port, void* user);

template <typename F>
struct Callback {
  F function = nullptr;
  void* user = nullptr;
};

class PortCallbacks {
 public:
  template <typename F>
  void set(Callback<F>& target, F function, void* user) {
    std::lock_guard lock(m_mutex);
    target = {function, user};
  }
  template <typename F>
  Callback<F> get(const Callback<F>& source) const {
    std::lock_guard lock(m_mutex);
    return source;
  }

  Callback<DecodedFunction> decoded;
  Callback<InfoFrameFunction> infoFrame;
  Callback<FileEndFunction> fileEnd;

 private:
  mutable std::mutex m_mutex;
};

}  // namespace plivex
