// The playback module's outside world in the running engine: the session
// registry, the data centre's device records, the connection factory, the
// decode-channel pool, the engine core's events and play windows, the
// engine's handle table and the clocks (the system's unless a test gives its
// own). Any thread.
#pragma once

#include <functional>

#include "modules/playback/PlaybackEnvironment.h"

class EnginePlaybackEnvironment : public IPlaybackEnvironment {
 public:
  // Either clock may be left empty: the system's then serves.
  struct Clocks {
    std::function<int64_t()> seconds;  // whole seconds that never jump back
    std::function<QDateTime()> local;  // the local date and time
  };

  explicit EnginePlaybackEnvironment(Clocks clocks = {});

  bool fileRequest(int32_t key, PlaybackFileRequest& out) override;
  bool timeRequest(int32_t key, TimeRangeRequest& out) override;
  std::optional<PlaybackDevice> device(int32_t deviceId) override;
  ISocketInterFace* connection(int32_t vendor) override;
  media::CDecodeChannel* decodeChannel(int windowId) override;
  void postAppEvent(AppEvent event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8) override;
  void setWindowSession(int windowId, int32_t handle) override;
  std::optional<PlaybackWindow> filePlaybackWindow(int windowId) override;
  bool advanceFileRequest(int32_t key) override;
  void resetWindow(int windowId) override;
  void* surface(int32_t handle) override;
  int64_t nowSeconds() override;
  QDateTime localNow() override;

 private:
  const Clocks m_clocks;
};
