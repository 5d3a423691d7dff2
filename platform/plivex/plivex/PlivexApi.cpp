// The C entry points: each finds its port and hands over to PlayerPort.
#include "plivex/PlivexApi.h"

#include <string>

#include "plivex/AudioCaptureService.h"
#include "plivex/AviConversion.h"
#include "plivex/FrameSlot.h"
#include "plivex/IVideoSurface.h"
#include "plivex/PortRegistry.h"

using plivex::PlayerError;
using plivex::PlayerPort;
using plivex::PortRegistry;

namespace {

constexpr size_t kMaxPathLength = 4096;

PlayerPort* portOf(int32_t port) {
  PlayerPort* p = PortRegistry::instance().port(port);
  if (!p) PortRegistry::instance().setGlobalError(PlayerError::BadParameter);
  return p;
}

int32_t globalResult(bool ok, PlayerError error) {
  PortRegistry::instance().setGlobalError(ok ? PlayerError::None : error);
  return ok ? 1 : 0;
}

bool validPath(const char* path) {
  return path && path[0] && std::char_traits<char>::length(path) < kMaxPathLength;
}

template <typename F>
int32_t onPort(int32_t port, F f) {
  PlayerPort* p = portOf(port);
  return p && f(*p) ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t PLIVEX_OpenStream(int32_t port, const uint8_t* header, uint32_t headerLength, uint32_t bufferSize) {
  return onPort(port, [&](PlayerPort& p) { return p.openStream(header, headerLength, bufferSize); });
}

int32_t PLIVEX_SetStreamOpenMode(int32_t port, int32_t mode) {
  return onPort(port, [&](PlayerPort& p) { return p.setStreamMode(mode); });
}

int32_t PLIVEX_CloseStream(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.closeStream(); });
}

int32_t PLIVEX_InputData(int32_t port, const uint8_t* data, uint32_t length) {
  return onPort(port, [&](PlayerPort& p) { return p.inputData(data, length); });
}

int32_t PLIVEX_InputDataEx(int32_t port, const uint8_t* data, int32_t value1, int32_t) {
  if (value1 < 0) return onPort(port, [](PlayerPort& p) { return p.reject(PlayerError::BadParameter); });
  return onPort(port, [&](PlayerPort& p) { return p.inputData(data, uint32_t(value1)); });
}

int32_t PLIVEX_ResetSourceBuffer(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.resetSourceBuffer(); });
}

int32_t PLIVEX_ResetBuffer(int32_t port, int32_t kind) {
  return onPort(port, [&](PlayerPort& p) { return p.resetBuffer(kind); });
}

int32_t PLIVEX_OpenFile(int32_t port, const char* path) {
  if (!validPath(path))
    return onPort(port, [](PlayerPort& p) { return p.reject(PlayerError::BadParameter); });
  return onPort(port, [&](PlayerPort& p) { return p.openFile(path); });
}

int32_t PLIVEX_CloseFile(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.closeFile(); });
}

int32_t PLIVEX_SetFileRefCallBack(int32_t port, PLIVEX_FileRefCallBack function, void* user) {
  return onPort(port, [&](PlayerPort& p) {
    p.setFileRefCallback(function, user);
    return true;
  });
}

int32_t PLIVEX_SetFileEndCallBack(int32_t port, PLIVEX_FileEndCallBack function, void* user) {
  return onPort(port, [&](PlayerPort& p) {
    p.setFileEndCallback(function, user);
    return true;
  });
}

int32_t PLIVEX_Play(int32_t port, void* surface) {
  return onPort(port, [&](PlayerPort& p) { return p.play(static_cast<plivex::IVideoSurface*>(surface)); });
}

int32_t PLIVEX_Stop(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.stop(); });
}

int32_t PLIVEX_Pause(int32_t port, int32_t pause) {
  return onPort(port, [&](PlayerPort& p) { return p.pause(pause != 0); });
}

int32_t PLIVEX_Fast(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.fast(); });
}

int32_t PLIVEX_Slow(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.slow(); });
}

int32_t PLIVEX_GetSpeed(int32_t port) {
  PlayerPort* p = portOf(port);
  return p ? p->speed() : 0;
}

int32_t PLIVEX_OneByOne(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.stepForward(); });
}

int32_t PLIVEX_OneByOneBack(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.stepBack(); });
}

int32_t PLIVEX_SetPlayPos(int32_t port, float position) {
  return onPort(port, [&](PlayerPort& p) { return p.setPlayPosition(position); });
}

float PLIVEX_GetPlayPos(int32_t port) {
  PlayerPort* p = portOf(port);
  return p ? p->playPosition() : 0.0f;
}

uint32_t PLIVEX_GetPlayedTime(int32_t port) {
  PlayerPort* p = portOf(port);
  return p ? p->playedTime() : 0;
}

int64_t PLIVEX_GetPlayedTimeEx(int32_t port) {
  PlayerPort* p = portOf(port);
  return p ? p->playedMillis() : -1;
}

int32_t PLIVEX_PlaySound(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.setSound(true); });
}

int32_t PLIVEX_StopSound() {
  PortRegistry::instance().forEach([](PlayerPort& p) { p.setSound(false); });
  return globalResult(true, PlayerError::None);
}

int32_t PLIVEX_StopSoundShare(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.setSound(false); });
}

int32_t PLIVEX_SetVolume(int32_t port, uint16_t volume) {
  return onPort(port, [&](PlayerPort& p) { return p.setVolume(volume); });
}

uint16_t PLIVEX_GetVolume(int32_t port) {
  PlayerPort* p = portOf(port);
  return p ? p->volume() : 0;
}

int32_t PLIVEX_SetColor(int32_t port, int32_t region, int32_t brightness, int32_t contrast,
                        int32_t saturation, int32_t hue) {
  return onPort(port, [&](PlayerPort& p) {
    if (region != 0) return p.reject(PlayerError::BadParameter);
    return p.setColor({brightness, contrast, saturation, hue});
  });
}

int32_t PLIVEX_GetColor(int32_t port, int32_t region, int32_t* brightness, int32_t* contrast,
                        int32_t* saturation, int32_t* hue) {
  if (region != 0 || !brightness || !contrast || !saturation || !hue)
    return onPort(port, [](PlayerPort& p) { return p.reject(PlayerError::BadParameter); });
  return onPort(port, [&](PlayerPort& p) {
    const plivex::ColorAdjust c = p.color();
    *brightness = c.brightness;
    *contrast = c.contrast;
    *saturation = c.saturation;
    *hue = c.hue;
    return true;
  });
}

int32_t PLIVEX_SetDisplayRegion(int32_t port, int32_t region, const PLIVEX_Rect* rect, void* window,
                                int32_t enable) {
  return onPort(port, [&](PlayerPort& p) {
    plivex::DisplayRegion r;
    if (region != 0 || window || (enable && !rect)) return p.reject(PlayerError::BadParameter);
    r.enabled = enable != 0;
    if (rect) {
      r.left = rect->left;
      r.top = rect->top;
      r.right = rect->right;
      r.bottom = rect->bottom;
    }
    return p.setDisplayRegion(r);
  });
}

int32_t PLIVEX_GetPictureSize(int32_t port, int32_t* width, int32_t* height) {
  return onPort(port, [&](PlayerPort& p) { return p.pictureSize(width, height); });
}

int32_t PLIVEX_CatchPic(int32_t port, const char* path, int32_t format) {
  if (!validPath(path) || format < PLIVEX_PIC_BY_NAME || format > PLIVEX_PIC_PNG)
    return onPort(port, [](PlayerPort& p) { return p.reject(PlayerError::BadParameter); });
  return onPort(port, [&](PlayerPort& p) { return p.catchPicture(path, format); });
}

int32_t PLIVEX_StartDataRecord(int32_t port, const char* path, int32_t recorderType) {
  if (!validPath(path))
    return onPort(port, [](PlayerPort& p) { return p.reject(PlayerError::BadParameter); });
  return onPort(port, [&](PlayerPort& p) { return p.startRecord(path, recorderType); });
}

int32_t PLIVEX_StopDataRecord(int32_t port) {
  return onPort(port, [](PlayerPort& p) { return p.stopRecord(); });
}

int32_t PLIVEX_SetRecordErrorCallBack(int32_t port, PLIVEX_RecordErrorCallBack function, void* user) {
  return onPort(port, [&](PlayerPort& p) {
    p.setRecordErrorCallback(function, user);
    return true;
  });
}

int32_t PLIVEX_SetFluency(int32_t port, int32_t level) {
  return onPort(port, [&](PlayerPort& p) { return p.setFluency(level); });
}

int32_t PLIVEX_SetPortOption(int32_t port, int32_t option, const int32_t* value) {
  return onPort(port, [&](PlayerPort& p) {
    return value ? p.setPortOption(option, *value) : p.reject(PlayerError::BadParameter);
  });
}

int32_t PLIVEX_GetPortOption(int32_t port, int32_t option, int32_t* value) {
  return onPort(port, [&](PlayerPort& p) { return p.portOption(option, value); });
}

int32_t PLIVEX_PresentImage(int32_t port, const uint8_t* rgba, int32_t width, int32_t height,
                            int32_t stride) {
  return onPort(port, [&](PlayerPort& p) { return p.presentImage(rgba, width, height, stride); });
}

int32_t PLIVEX_GetWindowSize(int32_t port, int32_t* width, int32_t* height) {
  return onPort(port, [&](PlayerPort& p) { return p.windowSize(width, height); });
}

int32_t PLIVEX_SetPortMode(int32_t port, int32_t mode) {
  return onPort(port, [&](PlayerPort& p) { return p.setPortMode(mode); });
}

int32_t PLIVEX_SetPlayParameter(int32_t port, int32_t value) {
  return onPort(port, [&](PlayerPort& p) { return p.setPlayParameter(value); });
}

int32_t PLIVEX_GetFrameStats(int32_t port, PLIVEX_FrameStats* stats) {
  if (!stats) return onPort(port, [](PlayerPort& p) { return p.reject(PlayerError::BadParameter); });
  return onPort(port, [&](PlayerPort& p) {
    const plivex::FrameStats s = p.stats();
    *stats = {s.decoded, s.presented, s.skipped, s.dropped};
    return true;
  });
}

uint64_t PLIVEX_GetSkippedFrames(int32_t port) {
  PlayerPort* p = portOf(port);
  return p ? p->stats().skipped : 0;
}

int32_t PLIVEX_SetDecCallBack(int32_t port, PLIVEX_DecCallBack function, void* user) {
  return onPort(port, [&](PlayerPort& p) {
    p.setDecodedCallback(function, user);
    return true;
  });
}

int32_t PLIVEX_RigisterDrawFun(int32_t port, PLIVEX_DrawCallBack function, void* user) {
  return onPort(port, [&](PlayerPort& p) {
    p.setDrawCallback(function, user);
    return true;
  });
}

int32_t PLIVEX_SetInfoFrameCallBack_V2(int32_t port, PLIVEX_InfoFrameCallBack function, void* user) {
  return onPort(port, [&](PlayerPort& p) {
    p.setInfoFrameCallback(function, user);
    return true;
  });
}

int32_t PLIVEX_GetLastError(int32_t port) {
  if (port == PLIVEX_GLOBAL_PORT) return int32_t(PortRegistry::instance().globalError());
  PlayerPort* p = PortRegistry::instance().port(port);
  return p ? int32_t(p->lastError()) : PLIVEX_ERR_PARAMETER;
}

int32_t PLIVEX_StartAudioCapture(PLIVEX_AudioCaptureCallBack function, int32_t bitsPerSample, int32_t rate,
                                 int32_t blockLength, void* user) {
  const bool ok =
      plivex::AudioCaptureService::instance().start(function, bitsPerSample, rate, blockLength, user);
  return globalResult(ok, PlayerError::AudioError);
}

int32_t PLIVEX_StopAudioCapture() {
  return globalResult(plivex::AudioCaptureService::instance().stop(), PlayerError::WrongOrder);
}

int32_t PLIVEX_ConvertToAvi(const char* source, const char* target, int32_t mode,
                            PLIVEX_ConvertCallBack function, void* user) {
  if (!validPath(source) || !validPath(target) || mode != 2)
    return globalResult(false, PlayerError::BadParameter);
  PlayerError error = PlayerError::None;
  const bool ok = plivex::AviConversion::instance().start(source, target, function, user, &error);
  return globalResult(ok, error);
}

int32_t PLIVEX_CancelConvert() {
  return globalResult(plivex::AviConversion::instance().cancel(), PlayerError::WrongOrder);
}

}  // extern "C"
