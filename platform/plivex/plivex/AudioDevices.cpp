#include "plivex/AudioDevices.h"

#include <mutex>

#include "plivex/QtAudioCapture.h"
#include "plivex/QtAudioOutput.h"

namespace plivex {

namespace {
std::mutex& factoryMutex() {
  static std::mutex m;
  return m;
}
AudioOutputFactory& outputFactory() {
  static AudioOutputFactory f;
  return f;
}
AudioCaptureFactory& captureFactory() {
  static AudioCaptureFactory f;
  return f;
}
}  // namespace

void setAudioOutputFactory(AudioOutputFactory factory) {
  std::lock_guard lock(factoryMutex());
  outputFactory() = std::move(factory);
}

void setAudioCaptureFactory(AudioCaptureFactory factory) {
  std::lock_guard lock(factoryMutex());
  captureFactory() = std::move(factory);
}

std::unique_ptr<IAudioOutput> makeAudioOutput(int sampleRate) {
  AudioOutputFactory f;
  {
    std::lock_guard lock(factoryMutex());
    f = outputFactory();
  }
  if (f) return f(sampleRate);
  return std::make_unique<QtAudioOutput>(sampleRate);
}

std::unique_ptr<IAudioCapture> makeAudioCapture() {
  AudioCaptureFactory f;
  {
    std::lock_guard lock(factoryMutex());
    f = captureFactory();
  }
  if (f) return f();
  return std::make_unique<QtAudioCapture>();
}

}  // namespace plivex
