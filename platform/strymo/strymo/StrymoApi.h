// Stream reader: splits a stream in the device's private frame format (see
// framehead/PrivateFrameHeader.h) into whole frames.
//
// Use:
//   STRYMO_HANDLE r = STRYMO_CreateWithBuffer(0, 1024000);
//   for each block of the stream:
//     STRYMO_PutData(r, block, length);          // copies the block
//     while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(r)) { ... f->data ... }
//   STRYMO_Destroy(r);
//
// Blocks may be cut anywhere (one byte up to a whole file); frames come out
// whole, with their private header, in stream order. Bytes that do not form a
// frame header are skipped up to the next plausible header. Memory is bounded:
// a reader holds at most twice its buffer size of unread bytes.
//
// A reader is not thread-safe: one thread at a time (the stream's data thread).
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

typedef struct StrymoReader* STRYMO_HANDLE;

// Frame kinds of STRYMO_FRAME_INFO::kind.
enum { STRYMO_KIND_VIDEO = 1, STRYMO_KIND_AUDIO = 2, STRYMO_KIND_OTHER = 3 };
// Video codecs of STRYMO_FRAME_INFO::codec; -1 until the stream's first key frame.
enum { STRYMO_CODEC_UNKNOWN = -1, STRYMO_CODEC_H264 = 2, STRYMO_CODEC_H265 = 5 };

// One frame. The documented field offsets are kept exactly: the data pointer
// takes an 8-byte slot at offset 0, so the length still sits at offset 8.
struct STRYMO_FRAME_INFO {
  const uint8_t* data;     // 0: the frame, starting with its private header
  uint32_t length;         // 8: bytes at data (header included)
  int32_t complete;        // 12: 1 whole frame; 0 a frame that was too large to hold
                           //     (data then holds only its header; the consumer
                           //     should wait for the next key frame)
  int32_t kind;            // 16: STRYMO_KIND_*; 00 00 01 F9 extra data is OTHER
  int32_t keyFlag;         // 20: 0 for a video key frame, 1 for every other frame
  int32_t codec;           // 24: STRYMO_CODEC_*, from the last key frame's header
  uint32_t width;          // 28: picture width of the last key frame (pixels)
  uint32_t height;         // 32: picture height of the last key frame (pixels)
  uint32_t frameRate;      // 36: frame rate of the last key frame
  uint32_t packedTime;     // 40: packed date and time of the last key frame
  uint32_t headerSize;     // 44: 16 for key frames, 8 for the others
  uint32_t payloadLength;  // 48: length field of the header
  uint32_t sequence;       // 52: running number of frames handed out, from 0
  uint32_t skippedBytes;   // 56: bytes skipped as not being frames just before this frame
  int32_t audioCodec;      // 60: byte 4 of an audio header (0x0E G.711 A-law), else 0
  int32_t audioChannels;   // 64: 1 for audio frames, else 0
  int32_t reserved[2];     // 68
  int32_t audioBits;       // 76: 16 for A-law audio: the bits of the PCM it expands to
  int32_t audioRate;       // 80: 8000 for A-law audio
  int32_t reserved2;       // 84
};
static_assert(offsetof(STRYMO_FRAME_INFO, data) == 0);
static_assert(offsetof(STRYMO_FRAME_INFO, length) == 8);
static_assert(offsetof(STRYMO_FRAME_INFO, complete) == 12);
static_assert(offsetof(STRYMO_FRAME_INFO, kind) == 16);
static_assert(offsetof(STRYMO_FRAME_INFO, keyFlag) == 20);
static_assert(offsetof(STRYMO_FRAME_INFO, codec) == 24);
static_assert(offsetof(STRYMO_FRAME_INFO, audioBits) == 76);
static_assert(offsetof(STRYMO_FRAME_INFO, audioRate) == 80);
static_assert(sizeof(STRYMO_FRAME_INFO) == 88);

// Default buffer of STRYMO_Create, and the bounds of a requested one. The
// buffer is the largest frame a reader holds; it never goes below the largest
// audio frame plus room for a block.
constexpr int STRYMO_DEFAULT_BUFFER = 2 * 1024 * 1024;
constexpr int STRYMO_MIN_BUFFER = 128 * 1024;
constexpr int STRYMO_MAX_BUFFER = 64 * 1024 * 1024;

// Creates a reader with the default buffer. format must be 0 (the private
// frame format); anything else gives null.
STRYMO_HANDLE STRYMO_Create(int format);

// Creates a reader whose buffer holds frames of up to bufferSize bytes
// (clamped to STRYMO_MIN_BUFFER..STRYMO_MAX_BUFFER). format as above.
STRYMO_HANDLE STRYMO_CreateWithBuffer(int format, int bufferSize);

// Destroys a reader; null is ignored.
void STRYMO_Destroy(STRYMO_HANDLE reader);

// Copies up to length bytes into the reader and returns how many it took
// (-1 for a null reader, negative length or null data with a length). A put of
// at most the buffer size right after STRYMO_NextFrame returned null is always
// taken whole; a larger put may be taken in part, and the caller puts the rest
// after draining the frames. Invalidates the last frame record.
int STRYMO_PutData(STRYMO_HANDLE reader, const void* data, int length);

// The next whole frame, or null when the bytes put so far hold none. The record
// and its data stay valid until the next call on the reader.
const STRYMO_FRAME_INFO* STRYMO_NextFrame(STRYMO_HANDLE reader);

// Forgets every byte put so far and the stream's codec (for example before a
// seek). The running frame number goes on.
void STRYMO_Reset(STRYMO_HANDLE reader);

}  // extern "C"
