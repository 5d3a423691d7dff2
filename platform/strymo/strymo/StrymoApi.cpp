/*
 * Puts a C interface over FrameSplitter: both create functions share one helper, and the put, next
 * and reset calls check the handle, then forward to the splitter inside the reader. Bytes go in by
 * put and come out as frames by next, so all stream state lives in that splitter.
 */
#include "strymo/StrymoApi.h"

#include <algorithm>
#include <new>

#include "strymo/FrameSplitter.h"

struct StrymoReader {
  explicit StrymoReader(size_t maxFrame) : splitter(maxFrame) {}
  strymo::FrameSplitter splitter;
};

namespace {

// The only stream format a reader understands: the private frame format.
constexpr int kPrivateFormat = 0;

STRYMO_HANDLE createReader(int format, int bufferSize) {
  if (format != kPrivateFormat) return nullptr;
  // Clamping before the conversion keeps a negative request from wrapping to a huge size: -1
  // becomes 131072.
  size_t size = size_t(std::clamp(bufferSize, STRYMO_MIN_BUFFER, STRYMO_MAX_BUFFER));
  return new (std::nothrow) StrymoReader(size);
}

}  // namespace

extern "C" {

STRYMO_HANDLE STRYMO_Create(int format) { return createReader(format, STRYMO_DEFAULT_BUFFER); }

STRYMO_HANDLE STRYMO_CreateWithBuffer(int format, int bufferSize) { return createReader(format, bufferSize); }

void STRYMO_Destroy(STRYMO_HANDLE reader) { delete reader; }

int STRYMO_PutData(STRYMO_HANDLE reader, const void* data, int length) {
  // Null data passes only with length 0, which then takes nothing.
  if (!reader || length < 0 || (!data && length > 0)) return -1;
  if (length == 0) return 0;
  return int(reader->splitter.put(static_cast<const uint8_t*>(data), size_t(length)));
}

const STRYMO_FRAME_INFO* STRYMO_NextFrame(STRYMO_HANDLE reader) {
  return reader ? reader->splitter.next() : nullptr;
}

void STRYMO_Reset(STRYMO_HANDLE reader) {
  if (reader) reader->splitter.reset();
}

}  // extern "C"
