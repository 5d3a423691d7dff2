// The audio output and capture factories the player uses. The defaults use
// Qt Multimedia; tests replace them with fakes before opening sound.
#pragma once

#include <functional>
#include <memory>

#include "plivex/IAudioCapture.h"
#include "plivex/IAudioOutput.h"

namespace plivex {

using AudioOutputFactory = std::function<std::unique_ptr<IAudioOutput>(int sampleRate)>;
using AudioCaptureFactory = std::function<std::unique_ptr<IAudioCapture>()>;

// Any thread. An empty function restores the Qt Multimedia default.
void setAudioOutputFactory(AudioOutputFactory factory);
void setAudioCaptureFactory(AudioCaptureFactory factory);

std::unique_ptr<IAudioOutput> makeAudioOutput(int sampleRate);
std::unique_ptr<IAudioCapture> makeAudioCapture();

}  // namespace plivex
