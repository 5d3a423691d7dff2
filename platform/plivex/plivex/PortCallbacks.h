// The application callbacks of one port: set from API threads, called on the
// port's decode thread. Each is a kelmbase::CallbackSlot, so once a call that
// replaces or removes a callback returns, the old one is neither running nor
// called again (a callback that changes its own port's callbacks is not
// waited for).
#pragma once

#include <cstdint>

#include "kelmbase/CallbackSlot.h"

namespace plivex {

// Decoded picture: Y, U, V planes, (width << 16 | height), Y and chroma line sizes.
using DecodedFunction = void (*)(int32_t port, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                 intptr_t size, int32_t yStride, int32_t uvStride, void* user);
using InfoFrameFunction = void (*)(int32_t port, int32_t value, int32_t kind, const uint8_t* data,
                                   int32_t length, void* user);
using FileEndFunction = void (*)(int32_t port, void* user);
// The calling thread of PLIVEX_OpenFile: the file's video frame count.
using FileRefFunction = void (*)(int32_t port, int64_t videoFrames, void* user);
// The port's input thread: the recording ended because a write failed.
using RecordErrorFunction = void (*)(int32_t port, int32_t error, void* user);

struct PortCallbacks {
  kelmbase::CallbackSlot<DecodedFunction> decoded;
  kelmbase::CallbackSlot<InfoFrameFunction> infoFrame;
  kelmbase::CallbackSlot<FileEndFunction> fileEnd;
};

}  // namespace plivex
