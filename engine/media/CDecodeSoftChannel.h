// The decode channel over the player library: a stream reader splits the
// fed stream into frames for the AVI recordings, the rate statistics feed the
// program's draw callback.
//
// Threads: see CDecodeChannel. The reader is used under its own mutex (data
// thread against OpenFrameReader/CloseFrameReader/close); the record files
// under the recorder's.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "KelmClient.h"
#include "media/CDecodeChannel.h"
#include "media/COpenGLThread.h"
#include "media/LocalRecorder.h"
#include "media/RateStatistics.h"
#include "strymo/StrymoApi.h"

namespace media {

class CDecodeSoftChannel : public CDecodeChannel {
  Q_OBJECT
 public:
  // Live stream buffer of the player port.
  static constexpr uint32_t kLiveBufferSize = 2048000;
  static constexpr uint32_t kStreamHeaderLength = 1;
  // Reader buffer and the largest piece handed to it at a time.
  static constexpr int kReaderBufferSize = 1024000;
  static constexpr uint32_t kReaderPiece = 65536;
  // Library parameter set before play.
  static constexpr int kPlayParameter = 8;
  // Picture size handed to the draw callback until SetFrameBufferSize.
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  static constexpr int kMaxPath = 255;
  // Ports that have a draw callback.
  static constexpr int kDrawPorts = KELM_WND_LIVE_COUNT;
  // GetPlayDateTime: kind and record size.
  static constexpr int kDateTimeKind = 1;
  static constexpr int kDateTimeSize = 24;
  // Ports with a fisheye render thread: windows without a native window (384 and up) have none.
  static constexpr int kFisheyePorts = KELM_WND_TVWALL_FIRST;
  // SetCallBackType types.
  enum { kCallbackDecoded = 1, kCallbackDraw = 2, kCallbackInfoFrame = 3 };

  explicit CDecodeSoftChannel(int index);
  ~CDecodeSoftChannel() override;

  bool SetPortMode(int flag) override;
  void SetDisplayRegion(void* window, int x1, int y1, int x2, int y2, int unused1, int unused2, int enable,
                        int unused3) override;
  bool open(int ignored, int32_t vendor, int live) override;
  bool close(int ignored) override;
  bool OpenFile(int ignored, int32_t vendor, const char* path) override;
  bool CloseFile(int ignored) override;
  bool StartPreview(int ignored) override;
  bool Stop(int ignored, int ignored2) override;
  bool InputData(int ignored, const uint8_t* data, uint32_t length, int ignored2, int value1, int value2,
                 int extended) override;
  bool OpenSound(int ignored) override;
  bool CloseSound(int ignored) override;
  bool CapturePicture(int ignored, const char* path) override;
  bool SetColor(int ignored, int brightness, int contrast, int saturation, int hue) override;
  bool GetColor(int ignored, int* brightness, int* contrast, int* saturation, int* hue) override;
  bool PlayFast(int ignored) override;
  bool PlaySlow(int ignored) override;
  bool Pause(int ignored, int pause) override;
  bool SetPlayPos(int ignored, float position) override;
  float GetPlayPos(int ignored) override;
  uint64_t GetPlayTime(int ignored) override;
  bool NextFrame(int ignored) override;
  bool PrevFrame(int ignored) override;
  int QueryPortByPointer(int ignored, void* pointer) override;
  int QueryPortValue(int ignored) override;
  bool ResetStreamBuffer(int ignored) override;
  bool ClearBuffers(int ignored) override;
  bool CheckPort(int ignored) override;
  bool GetPlayDateTime(int ignored, int kind, void* record, int size, int* needed) override;
  bool StartPlayerRecord(int realPlayHandle, const char* path, int recorderType) override;
  bool StopPlayerRecord(int ignored) override;
  int SetVendor(int32_t vendor) override;
  bool StartLocalRecord(int ignored, const char* path) override;
  bool StopLocalRecord(int ignored, int* isH265) override;
  bool IsLocalRecording() override;
  bool StartMotionRecord(int ignored, const char* path) override;
  bool StopMotionRecord(int ignored, int* isH265) override;
  bool IsMotionRecording() override;
  bool StartAlarmRecord(int ignored, const char* path) override;
  bool StopAlarmRecord(int ignored, int* isH265) override;
  bool IsAlarmRecording() override;
  bool SetVolume(int ignored, uint16_t volume) override;
  uint16_t GetVolume(int ignored) override;
  bool GetPictureSize(int ignored, int* width, int* height) override;
  int SetPortParameter(int ignored, int value) override;
  bool GetExtraInfo(int a, int b, int c) override;
  bool SetFishEyeValue(int value) override;
  bool SetFluencyLevel(int ignored, int level) override;
  bool SetFileEndCallBack(int ignored, KelmFileEndCallback function, void* user) override;
  bool SetStateCallBack(int ignored, StateCallback function, void* user) override;
  int SetCallBackType(int type, KelmDrawCallback function, void* user) override;
  int SetFrameBufferSize(int a, int b, int c, int width, int height, int d, int e) override;
  int GetFrameBuffer() override;
  bool SetRenderStatus(int flag) override;
  int OpenFrameReader(int ignored) override;
  int CloseFrameReader(int ignored) override;

  // Tests: the clock of the rate statistics.
  void setTickSource(RateStatistics::TickSource source) { m_stats.setTickSource(std::move(source)); }
  // The stream's codec: -1 unknown, 2 H.264, 5 H.265.
  int codec() const { return m_codec.load(); }
  // Tests: the render thread, or null (the pointer may go at the next Stop).
  COpenGLThread* renderThread();

 protected:
  std::string kindZeroName() const override { return m_recorder.name(LocalRecorder::kPlanKind); }

 private:
  static void yuvCallBack(int32_t port, const uint8_t* y, const uint8_t* u, const uint8_t* v, intptr_t size,
                          int32_t yStride, int32_t uvStride, void* user);
  static void drawCallBack(int32_t port, void* painter, void* user);
  static void infoFrameCallBack(int32_t port, int32_t value, int32_t kind, const uint8_t* data,
                                int32_t length, void* user);

  bool playerVendor() const;
  // Whether pictures of `port` go to a render thread now.
  static bool fisheyeOn(int port);
  // Caller holds m_renderMutex. The render thread; null when this call made
  // it (the callback that makes it hands it nothing).
  COpenGLThread* openGLThreadLocked();
  void releaseOpenGLThread();
  void probeOpenGL(int port, void* window);
  void feedFrameReader(const uint8_t* piece, uint32_t length);
  bool startKind(int kind, const char* path);
  bool stopKind(int kind, int* isH265);
  void createReader();
  void destroyReader();

  std::mutex m_readerMutex;
  STRYMO_HANDLE m_reader = nullptr;
  std::atomic<int> m_codec{STRYMO_CODEC_UNKNOWN};
  bool m_keyFrameSeen = false;  // under m_readerMutex

  LocalRecorder m_recorder;
  RateStatistics m_stats;
  std::mutex m_dumpMutex;
  std::FILE* m_dumpFile = nullptr;  // vendor 5's own raw dump

  std::mutex m_drawMutex;  // the program's draw function, its user value and picture size
  KelmDrawCallback m_drawFunction = nullptr;
  void* m_drawUser = nullptr;
  int m_pictureWidth = kDefaultWidth;
  int m_pictureHeight = kDefaultHeight;
  std::vector<uint8_t> m_frameBuffer;

  std::mutex m_renderMutex;
  COpenGLThread* m_renderThread = nullptr;                   // owned; see releaseOpenGLThread
  std::vector<QMetaObject::Connection> m_renderConnections;  // between it and the window's widget
};

}  // namespace media
