// The engine's handle on one player port: opens it for a live stream or a
// file, feeds it the device stream, plays it into a video surface and carries
// every per-window picture operation; beside the player it keeps the three
// local record files of the window and bridges the player's frame callbacks
// to the program's draw callback.
//
// Each operation serves only the vendors of its set (media/VendorSets.h) and
// otherwise does nothing and reports failure. Many operations take a leading
// argument that they ignore; callers pass 0.
//
// Ownership: the channel pool creates and deletes channels; a channel's index
// is its player port. The "window" is a plivex::IVideoSurface* as an opaque
// pointer, owned by the program.
//
// Threads: InputData runs on the stream's data thread, the frame callbacks on
// the player's threads, everything else on module threads and facades.
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <string>

#include "KelmClient.h"
#include "core/SurfaceGuard.h"
#include "plivex/PlivexApi.h"

namespace media {

using StateCallback = void (*)(int index, int value, void* user);

class CDecodeChannel : public QObject {
  Q_OBJECT
 public:
  explicit CDecodeChannel(int index);
  ~CDecodeChannel() override;

  // Moves the connection of sig_setVRFishType to the new window's widget.
  virtual void SetPlayWnd(void* window);
  virtual void* GetPlayWnd() const { return m_playWnd.load(); }
  virtual bool SetPortMode(int flag) = 0;
  virtual void SetDrawRegion(void* window, int a, int b, int c, int d);
  // Digital zoom of region 0; no vendor test here.
  virtual void SetDisplayRegion(void* window, int x1, int y1, int x2, int y2, int unused1, int unused2,
                                int enable, int unused3);
  virtual bool open(int ignored, int32_t vendor, int live) = 0;
  virtual bool close(int ignored) = 0;
  virtual bool OpenFile(int ignored, int32_t vendor, const char* path) = 0;
  virtual bool CloseFile(int ignored) = 0;
  virtual bool StartPreview(int ignored) = 0;
  virtual bool Stop(int ignored, int ignored2) = 0;
  virtual bool InputData(int ignored, const uint8_t* data, uint32_t length, int ignored2, int value1,
                         int value2, int extended) = 0;
  virtual bool OpenSound(int ignored) = 0;
  virtual bool CloseSound(int ignored) = 0;
  virtual bool CapturePicture(int ignored, const char* path) = 0;
  virtual bool SetColor(int ignored, int brightness, int contrast, int saturation, int hue) = 0;
  virtual bool GetColor(int ignored, int* brightness, int* contrast, int* saturation, int* hue) = 0;
  virtual bool PlayFast(int ignored) = 0;
  virtual bool PlaySlow(int ignored) = 0;
  virtual bool Pause(int ignored, int pause) = 0;
  virtual bool SetPlayPos(int ignored, float position) = 0;
  virtual float GetPlayPos(int ignored) = 0;
  virtual uint64_t GetPlayTime(int ignored) = 0;
  virtual bool NextFrame(int ignored) = 0;
  virtual bool PrevFrame(int ignored) = 0;
  virtual int QueryPortByPointer(int ignored, void* pointer) = 0;
  virtual int QueryPortValue(int ignored) = 0;
  virtual bool ResetStreamBuffer(int ignored) = 0;
  virtual bool ClearBuffers(int ignored) = 0;
  virtual bool CheckPort(int ignored) = 0;
  // Kind 1: year, month, day, hour, minute, second as six 32-bit fields.
  virtual bool GetPlayDateTime(int ignored, int kind, void* record, int size, int* needed) = 0;
  virtual bool StartPlayerRecord(int realPlayHandle, const char* path, int recorderType) = 0;
  virtual bool StopPlayerRecord(int ignored) = 0;
  virtual int SetVendor(int32_t vendor) = 0;
  virtual bool StartLocalRecord(int ignored, const char* path) = 0;
  virtual bool StopLocalRecord(int ignored, int* isH265) = 0;
  virtual bool IsLocalRecording() = 0;
  virtual bool StartMotionRecord(int ignored, const char* path) = 0;
  virtual bool StopMotionRecord(int ignored, int* isH265) = 0;
  virtual bool IsMotionRecording() = 0;
  virtual bool StartAlarmRecord(int ignored, const char* path) = 0;
  virtual bool StopAlarmRecord(int ignored, int* isH265) = 0;
  virtual bool IsAlarmRecording() = 0;
  virtual bool SetVolume(int ignored, uint16_t volume) = 0;
  virtual uint16_t GetVolume(int ignored) = 0;
  virtual bool GetPictureSize(int ignored, int* width, int* height) = 0;
  virtual int SetPortParameter(int ignored, int value) = 0;
  virtual bool GetExtraInfo(int a, int b, int c) = 0;
  virtual bool SetFishEyeValue(int value) = 0;
  virtual bool SetFluencyLevel(int ignored, int level) = 0;
  virtual bool SetFileEndCallBack(int ignored, KelmFileEndCallback function, void* user) = 0;
  virtual bool SetStateCallBack(int ignored, StateCallback function, void* user) = 0;
  virtual void SetPort(int port) { m_port = port; }
  virtual int GetPort() const { return m_port; }
  virtual int SetCallBackType(int type, KelmDrawCallback function, void* user) = 0;
  virtual int SetFrameBufferSize(int a, int b, int c, int width, int height, int d, int e) = 0;
  virtual int GetFrameBuffer() = 0;
  virtual bool SetRenderStatus(int flag) = 0;
  virtual int OpenFrameReader(int ignored) = 0;
  virtual int CloseFrameReader(int ignored) = 0;

  // The plan recording's file name (kind 0).
  std::string recordFileName() const;

  bool isOpen() const { return m_open; }
  int32_t vendor() const { return m_vendor; }

 signals:
  void sig_setVRFishType(int nType, int, int);

 protected:
  // Runs connect(widget) with the widget behind `window` while that window's
  // surface cannot be destroyed, when the window is a surface the program
  // still gives the engine and a widget with the window signals. Connections
  // made end by themselves when the widget goes.
  template <typename Connect>
  static void withWidget(void* window, Connect&& connect) {
    SurfaceGuard::instance().use(window, [&] {
      if (QObject* widget = widgetOf(window)) connect(widget);
    });
  }
  virtual std::string kindZeroName() const = 0;

  std::atomic<bool> m_open{false};
  std::atomic<int32_t> m_vendor{0};
  std::atomic<int> m_port;
  std::atomic<void*> m_playWnd{nullptr};
  QMetaObject::Connection m_widgetConnection;

 private:
  // The widget behind a live surface, when it is one.
  static QObject* widgetOf(void* window);
};

}  // namespace media
