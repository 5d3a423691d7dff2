// One player port: its input (stream or file), its decode thread while it
// plays, its frame slot, sound, callbacks and recording.
//
// API calls on a port are serialised by the port's own mutex; nothing here
// blocks for long (a stop signals the decode thread and joins it, which
// returns within one decode call).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "plivex/PortAudio.h"
#include "plivex/PortCallbacks.h"
#include "plivex/RenderParams.h"

struct StrymoReader;

namespace plivex {

class DecodeWorker;
class FrameSlot;
class IVideoSurface;
class PacketQueue;
class StreamFile;
class StreamRecorder;

// Error codes of PLIVEX_GetLastError.
enum class PlayerError : int32_t {
  None = 0,
  BadParameter = 1,
  WrongOrder = 2,  // e.g. input before the stream is open, play without input
  FileError = 3,
  BufferFull = 4,
  DecodeError = 5,
  NotSupported = 6,
  NoMemory = 7,
  AudioError = 8,
  NoPicture = 9,  // snapshot or size before any picture was decoded
};

struct FrameStats {
  uint64_t decoded = 0;
  uint64_t presented = 0;
  uint64_t skipped = 0;         // replaced in the slot before the surface took them
  uint64_t dropped = 0;         // live input dropped because the decoder fell behind
  double decodeCpuSeconds = 0;  // CPU time of the decode thread
};

class PlayerPort {
 public:
  static constexpr uint32_t kMinStreamBuffer = 64 * 1024;
  static constexpr uint32_t kMaxStreamBuffer = 64 * 1024 * 1024;

  explicit PlayerPort(int port);
  ~PlayerPort();

  int port() const { return m_port; }
  PlayerError lastError() const { return m_lastError.load(); }
  // Records a refused call's reason; returns false.
  bool reject(PlayerError e) { return fail(e); }

  bool openStream(const uint8_t* header, uint32_t headerLength, uint32_t bufferSize);
  bool setStreamMode(int mode);
  bool closeStream();
  bool inputData(const uint8_t* data, uint32_t length);
  bool resetSourceBuffer();
  bool resetBuffer(int kind);

  bool openFile(const std::string& path);
  bool closeFile();

  bool play(IVideoSurface* surface);
  bool stop();
  bool pause(bool on);
  bool fast();
  bool slow();
  int speed();
  bool stepForward();
  bool stepBack();
  bool setPlayPosition(float fraction);
  float playPosition();
  uint32_t playedTime();
  int64_t playedMillis();

  bool setSound(bool on);
  bool setVolume(uint16_t volume);
  uint16_t volume() const { return m_audio.volume(); }

  bool setColor(const ColorAdjust& color);
  ColorAdjust color();
  bool setDisplayRegion(const DisplayRegion& region);
  bool pictureSize(int32_t* width, int32_t* height);
  bool catchPicture(const std::string& path, int format);

  bool startRecord(const std::string& path, int type);
  bool stopRecord();

  bool setFluency(int level);
  bool setPortOption(int option, int32_t value);
  bool portOption(int option, int32_t* value);
  // Another renderer's picture for the surface while rendering is off.
  bool presentImage(const uint8_t* rgba, int32_t width, int32_t height, int32_t stride);
  bool windowSize(int32_t* width, int32_t* height);
  bool setPortMode(int mode);
  bool setPlayParameter(int value);

  void setDecodedCallback(DecodedFunction f, void* user);
  void setInfoFrameCallback(InfoFrameFunction f, void* user);
  void setFileEndCallback(FileEndFunction f, void* user);
  void setFileRefCallback(FileRefFunction f, void* user);
  void setRecordErrorCallback(RecordErrorFunction f, void* user);
  void setDrawCallback(void (*f)(int32_t, void*, void*), void* user);

  FrameStats stats();
  std::shared_ptr<FrameSlot> slot() const { return m_slot; }

 private:
  enum class Source { None, Stream, File };

  bool fail(PlayerError e);
  bool ok();
  // Stops the decode thread and detaches the surface. Lets go of `lock` while
  // it joins the thread, so the thread's callbacks may still call this port.
  void stopLocked(std::unique_lock<std::mutex>& lock);
  bool requirePlaying();
  // Input thread: the block into the recording; a failed write ends it at once.
  void recordBlock(const uint8_t* data, uint32_t length);

  const int m_port;
  std::mutex m_mutex;
  std::condition_variable m_stopped;
  bool m_stopping = false;
  std::atomic<PlayerError> m_lastError{PlayerError::None};
  Source m_source = Source::None;
  bool m_live = true;
  uint32_t m_bufferSize = 0;

  std::unique_ptr<PacketQueue> m_queue;
  std::mutex m_readerMutex;  // input thread vs. resets
  StrymoReader* m_reader = nullptr;
  std::unique_ptr<StreamFile> m_file;
  std::unique_ptr<DecodeWorker> m_worker;
  std::shared_ptr<FrameSlot> m_slot;
  PortAudio m_audio;
  PortCallbacks m_callbacks;
  RenderParams m_params;
  int m_fluency = 0;
  int m_portMode = 1;
  int m_playParameter = 0;
  int32_t m_fisheyeValue = 0;
  int m_pendingSpeed = 0;
  kelmbase::CallbackSlot<FileRefFunction> m_fileRef;
  float m_pendingSeek = -1.0f;  // file position asked for before play

  std::mutex m_recordMutex;  // input thread vs. start/stop
  std::unique_ptr<StreamRecorder> m_recorder;
  bool m_recordFailed = false;  // the recording ended on a failed write; its stop reports it
  kelmbase::CallbackSlot<RecordErrorFunction> m_recordError;
};

}  // namespace plivex
