// The stream player library: numbered ports (0-511) that take a device stream
// in the private frame format (framehead/PrivateFrameHeader.h), or a recorded
// stream file, decode it with FFmpeg and play it into a video surface.
//
// Conventions:
// - Every call returns non-zero on success and 0 on failure unless stated;
//   PLIVEX_GetLastError(port) then tells why (PLIVEX_ERR_*). Calls without a
//   port keep their error under PLIVEX_GLOBAL_PORT.
// - The "window" is a plivex::IVideoSurface* passed as an opaque pointer
//   (plivex/IVideoSurface.h); null plays without a picture (sound only).
// - Calls may come from any thread and never block for long; a port's calls
//   are serialised. Callbacks run on the player's threads (named per call)
//   and must not stop or close their own port.
// - Once a call that sets or removes a callback returns, the old callback is
//   neither running nor called again: the call waits for a running one (not
//   when the callback changes its own port's callbacks). So a callback must
//   not wait for a thread that may be changing callbacks.
// - Typical live use: OpenStream, SetStreamOpenMode(0), Play, InputData per
//   block, then Stop and CloseStream. A local file: OpenFile, SetPlayPos,
//   Play, SetFileEndCallBack; at the end StopSoundShare, Stop, CloseFile.
#pragma once

#include <cstdint>

extern "C" {

constexpr int32_t PLIVEX_MAX_PORTS = 512;
constexpr int32_t PLIVEX_GLOBAL_PORT = -1;

// PLIVEX_GetLastError codes.
enum {
  PLIVEX_NOERROR = 0,
  PLIVEX_ERR_PARAMETER = 1,    // bad port number, pointer or value
  PLIVEX_ERR_ORDER = 2,        // call out of order (input before open, step before play...)
  PLIVEX_ERR_FILE = 3,         // a file cannot be read or written
  PLIVEX_ERR_BUFFER_FULL = 4,  // playback input: the decoder did not make room in time; offer the block again
  PLIVEX_ERR_DECODE = 5,
  PLIVEX_ERR_NOT_SUPPORTED = 6,  // e.g. stepping back in a stream, speed of a live stream
  PLIVEX_ERR_MEMORY = 7,
  PLIVEX_ERR_AUDIO = 8,       // no audio output or capture device
  PLIVEX_ERR_NO_PICTURE = 9,  // nothing decoded yet
};

// PLIVEX_SetStreamOpenMode modes.
enum { PLIVEX_STREAM_LIVE = 0, PLIVEX_STREAM_PLAYBACK = 1 };

// PLIVEX_ResetBuffer kinds.
enum {
  PLIVEX_BUF_VIDEO_SOURCE = 1,  // undecoded input
  PLIVEX_BUF_AUDIO_SOURCE = 2,
  PLIVEX_BUF_VIDEO_RENDER = 3,  // decoder state and pictures on their way
  PLIVEX_BUF_AUDIO_RENDER = 4,
};

// PLIVEX_SetPortOption options.
enum {
  PLIVEX_OPTION_FISHEYE = 0,  // the device's fisheye value, kept for the renderer
  PLIVEX_OPTION_RENDER = 1,   // 1: the surface shows the picture (default); 0: someone else draws it
};

// PLIVEX_CatchPic formats.
enum { PLIVEX_PIC_BY_NAME = 0, PLIVEX_PIC_BMP = 1, PLIVEX_PIC_JPEG = 2, PLIVEX_PIC_PNG = 3 };

struct PLIVEX_Rect {
  int32_t left, top, right, bottom;  // picture pixels; right and bottom exclusive
};
static_assert(sizeof(PLIVEX_Rect) == 16);

struct PLIVEX_FrameStats {
  uint64_t decoded;    // pictures out of the decoder
  uint64_t presented;  // pictures a surface took for display
  uint64_t skipped;    // replaced by a newer picture before the surface took them
  uint64_t dropped;    // live input dropped (oldest first, up to a key frame) because decoding fell behind
};

// Decoded picture (decode thread): Y, U, V plane pointers, (width << 16 | height),
// then the Y and the chroma line sizes. The planes are valid during the call only.
typedef void (*PLIVEX_DecCallBack)(int32_t port, const uint8_t* y, const uint8_t* u, const uint8_t* v,
                                   intptr_t size, int32_t yStride, int32_t uvStride, void* user);
// Draw (GUI thread, while the surface paints, after the picture): painter is a QPainter*.
typedef void (*PLIVEX_DrawCallBack)(int32_t port, void* painter, void* user);
// Info frame (decode thread), from a 00 00 01 F9 extra-data frame whose payload
// is: kind (1 byte), value (1 byte), data. Kind 4 carries 40 bytes of fisheye
// information, kind 8 64 bytes of display rectangles.
typedef void (*PLIVEX_InfoFrameCallBack)(int32_t port, int32_t value, int32_t kind, const uint8_t* data,
                                         int32_t length, void* user);
// End of a played file (decode thread).
typedef void (*PLIVEX_FileEndCallBack)(int32_t port, void* user);
// File indexed (the calling thread of PLIVEX_OpenFile): the number of video frames.
typedef void (*PLIVEX_FileRefCallBack)(int32_t port, int64_t videoFrames, void* user);
// Captured PCM block (capture thread).
typedef void (*PLIVEX_AudioCaptureCallBack)(const uint8_t* data, int32_t length, void* user);
// Conversion progress (conversion thread): done == total means finished; done < 0 means it failed.
typedef void (*PLIVEX_ConvertCallBack)(int64_t done, int64_t total, void* user);
// A recording ended by itself (the input thread, in the PLIVEX_InputData call
// whose block could not be written): error is PLIVEX_ERR_FILE.
typedef void (*PLIVEX_RecordErrorCallBack)(int32_t port, int32_t error, void* user);

// --- stream input ---
// Opens the port for stream input. header/headerLength are accepted and unused
// (the private format needs none); bufferSize bounds the undecoded input
// (clamped to 64 KiB..64 MiB).
int32_t PLIVEX_OpenStream(int32_t port, const uint8_t* header, uint32_t headerLength, uint32_t bufferSize);
// 0 live (default: never blocks, drops the oldest when decoding falls behind,
// shows pictures as they come), 1 playback (back-pressure, paced by frame
// times, speed and steps). Before PLIVEX_Play.
int32_t PLIVEX_SetStreamOpenMode(int32_t port, int32_t mode);
int32_t PLIVEX_CloseStream(int32_t port);
// Any thread (one at a time per port). Blocks of any size, cut anywhere.
// Playback mode may wait up to 2 s for room and then fails with
// PLIVEX_ERR_BUFFER_FULL without taking the block.
int32_t PLIVEX_InputData(int32_t port, const uint8_t* data, uint32_t length);
// Extended input: value1 is the length of data; value2 is accepted and unused.
int32_t PLIVEX_InputDataEx(int32_t port, const uint8_t* data, int32_t value1, int32_t value2);
// Forgets undecoded input (before a seek of a remote playback).
int32_t PLIVEX_ResetSourceBuffer(int32_t port);
int32_t PLIVEX_ResetBuffer(int32_t port, int32_t kind);

// --- files ---
// A recorded private-format stream file, or an AVI file of our recorder;
// indexed at once (a whole stream file by its headers alone).
int32_t PLIVEX_OpenFile(int32_t port, const char* path);
int32_t PLIVEX_CloseFile(int32_t port);
int32_t PLIVEX_SetFileRefCallBack(int32_t port, PLIVEX_FileRefCallBack function, void* user);
int32_t PLIVEX_SetFileEndCallBack(int32_t port, PLIVEX_FileEndCallBack function, void* user);

// --- play control ---
// Starts decoding into the surface (plivex::IVideoSurface*, may be null). On a
// playing port: resumes after a pause or steps, and moves the picture to the
// surface when one is given (null keeps the current one).
int32_t PLIVEX_Play(int32_t port, void* surface);
int32_t PLIVEX_Stop(int32_t port);
// 1 pauses, 0 resumes.
int32_t PLIVEX_Pause(int32_t port, int32_t pause);
// Speed steps: each doubles (Fast) or halves (Slow) the speed, 1/16 to 16x.
// Not for live streams.
int32_t PLIVEX_Fast(int32_t port);
int32_t PLIVEX_Slow(int32_t port);
// Current speed step: 0 normal, +n 2^n faster, -n 2^n slower.
int32_t PLIVEX_GetSpeed(int32_t port);
// Shows the next picture and stays paused (playback streams and files).
int32_t PLIVEX_OneByOne(int32_t port);
// Shows the previous picture and stays paused (files).
int32_t PLIVEX_OneByOneBack(int32_t port);
// Files: position as a fraction 0..1 of the video frames.
int32_t PLIVEX_SetPlayPos(int32_t port, float position);
float PLIVEX_GetPlayPos(int32_t port);
// Seconds since 1970 of the picture shown (from the frame headers' local time).
uint32_t PLIVEX_GetPlayedTime(int32_t port);
// Files: milliseconds from the first picture to the one shown; -1 otherwise.
int64_t PLIVEX_GetPlayedTimeEx(int32_t port);

// --- sound ---
// Sound of the port on (G.711 A-law expanded to 16-bit PCM, 8000 Hz).
int32_t PLIVEX_PlaySound(int32_t port);
// Sound of every port off.
int32_t PLIVEX_StopSound();
// Sound of this port off.
int32_t PLIVEX_StopSoundShare(int32_t port);
// 0..65535.
int32_t PLIVEX_SetVolume(int32_t port, uint16_t volume);
uint16_t PLIVEX_GetVolume(int32_t port);

// --- picture ---
// Region 0 only. Each value 0..128, 64 leaves the picture unchanged.
int32_t PLIVEX_SetColor(int32_t port, int32_t region, int32_t brightness, int32_t contrast,
                        int32_t saturation, int32_t hue);
int32_t PLIVEX_GetColor(int32_t port, int32_t region, int32_t* brightness, int32_t* contrast,
                        int32_t* saturation, int32_t* hue);
// Digital zoom: region 0 shows `rect` of the picture when enable is non-zero
// (rect may then not be null), the whole picture otherwise. window must be null.
int32_t PLIVEX_SetDisplayRegion(int32_t port, int32_t region, const PLIVEX_Rect* rect, void* window,
                                int32_t enable);
int32_t PLIVEX_GetPictureSize(int32_t port, int32_t* width, int32_t* height);
// Writes the picture shown (full size, with the port's colour) to path:
// format PLIVEX_PIC_*; by name: .jpg/.jpeg JPEG, .png PNG, anything else BMP.
int32_t PLIVEX_CatchPic(int32_t port, const char* path, int32_t format);

// --- recording ---
// Stream ports: writes every block that enters the port into the file,
// unchanged, or as an AVI file (from the first key frame on) when the name
// ends in ".avi". recorderType is accepted and unused. One recording per port.
// Each block reaches the file before PLIVEX_InputData returns; a write that
// fails (disk full, file size limit, an AVI past 4 GiB) ends the recording
// at once: the file keeps what was written (an AVI file its whole frames),
// the record error callback is called, and PLIVEX_StopDataRecord then
// answers 0 with PLIVEX_ERR_FILE. The block itself still plays.
int32_t PLIVEX_StartDataRecord(int32_t port, const char* path, int32_t recorderType);
int32_t PLIVEX_StopDataRecord(int32_t port);
int32_t PLIVEX_SetRecordErrorCallBack(int32_t port, PLIVEX_RecordErrorCallBack function, void* user);

// --- tuning ---
// Live streams: 0 shows each picture at once (least delay); n > 0 paces
// pictures at the stream's frame rate with up to n frames of delay (smoother).
int32_t PLIVEX_SetFluency(int32_t port, int32_t level);
int32_t PLIVEX_SetPortOption(int32_t port, int32_t option, const int32_t* value);
int32_t PLIVEX_GetPortOption(int32_t port, int32_t option, int32_t* value);

// --- someone else draws the window (option PLIVEX_OPTION_RENDER = 0) ---
// Any thread. The picture another renderer made of this port's stream (the
// fisheye renderer): RGBA, 8 bits per channel, top row first, `stride` bytes
// per row; copied. While the port's own rendering is off its surface shows
// the newest such picture, scaled to its size, with the draw callback over
// it; turning rendering on again forgets it. Width and height 1..8192.
int32_t PLIVEX_PresentImage(int32_t port, const uint8_t* rgba, int32_t width, int32_t height, int32_t stride);
// Any thread. The size in pixels at which the port's surface painted last,
// so another renderer can draw at that size; 0 with PLIVEX_ERR_ORDER before
// the first paint.
int32_t PLIVEX_GetWindowSize(int32_t port, int32_t* width, int32_t* height);
// Port mode 1 or 2 and the parameter set before play: kept, no effect on decoding.
int32_t PLIVEX_SetPortMode(int32_t port, int32_t mode);
int32_t PLIVEX_SetPlayParameter(int32_t port, int32_t value);
int32_t PLIVEX_GetFrameStats(int32_t port, PLIVEX_FrameStats* stats);
// Pictures skipped because the surface was slower than the stream.
uint64_t PLIVEX_GetSkippedFrames(int32_t port);

// --- callbacks (null function: none) ---
int32_t PLIVEX_SetDecCallBack(int32_t port, PLIVEX_DecCallBack function, void* user);
int32_t PLIVEX_RigisterDrawFun(int32_t port, PLIVEX_DrawCallBack function, void* user);
int32_t PLIVEX_SetInfoFrameCallBack_V2(int32_t port, PLIVEX_InfoFrameCallBack function, void* user);

int32_t PLIVEX_GetLastError(int32_t port);

// --- audio capture (one at a time) ---
// Captures the default microphone: 8 or 16 bits mono at `rate`, blocks of
// blockLength bytes to function on the capture thread.
int32_t PLIVEX_StartAudioCapture(PLIVEX_AudioCaptureCallBack function, int32_t bitsPerSample, int32_t rate,
                                 int32_t blockLength, void* user);
int32_t PLIVEX_StopAudioCapture();

// --- conversion ---
// Converts a recorded stream file to AVI on a worker thread; mode must be 2.
// Returns at once; progress and the end come through function. Fails at once
// when another conversion runs or the source cannot be opened.
int32_t PLIVEX_ConvertToAvi(const char* source, const char* target, int32_t mode,
                            PLIVEX_ConvertCallBack function, void* user);
// Stops a running conversion and waits for its thread; the target is removed.
int32_t PLIVEX_CancelConvert();

}  // extern "C"
