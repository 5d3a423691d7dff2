#include "api/PlaybackFacade.h"

#include <map>
#include <mutex>

#include "core/IEngineModuleFactory.h"
#include "facade/CPlaybackHandle.h"
#include "kelmbase/ExplicitSingleton.h"
#include "media/CDecodeChannelPool.h"
#include "store/CStorageManager.h"
#include "store/playback/CPlaybackSessionRegistry.h"

namespace {
// Argument of the decode-channel calls that take an unused leading word.
constexpr int kUnused = 0;

media::CDecodeChannel* channelOf(int window) {
  return media::CDecodeChannelPool::Instance()->channel(window);
}

// A playback window's decode channel is the pool's channel of the window id.
class PoolPlaybackMedia : public IPlaybackMedia {
 public:
  ~PoolPlaybackMedia() override {
    // No file end may reach a facade that is gone.
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_fileEnds)
      if (media::CDecodeChannel* c = channelOf(entry.first)) c->SetFileEndCallBack(kUnused, nullptr, nullptr);
  }

  bool hasChannel(int window) override { return channelOf(window); }
  bool openFile(int window, int32_t provider, const char* path) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->OpenFile(kUnused, provider, path);
  }
  bool play(int window, void* surface) override {
    media::CDecodeChannel* c = channelOf(window);
    if (!c) return false;
    c->SetPlayWnd(surface);
    return c->StartPreview(kUnused);
  }
  void stopFile(int window) override {
    media::CDecodeChannel* c = channelOf(window);
    if (!c) return;
    c->SetFileEndCallBack(kUnused, nullptr, nullptr);
    c->CloseSound(kUnused);
    c->Stop(kUnused, kUnused);
    c->CloseFile(kUnused);
  }
  bool sound(int window, bool on) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && (on ? c->OpenSound(kUnused) : c->CloseSound(kUnused));
  }
  bool pause(int window, bool pause) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->Pause(kUnused, pause ? 1 : 0);
  }
  bool faster(int window) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->PlayFast(kUnused);
  }
  bool slower(int window) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->PlaySlow(kUnused);
  }
  bool setPosition(int window, float fraction) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->SetPlayPos(kUnused, fraction);
  }
  float position(int window) override {
    media::CDecodeChannel* c = channelOf(window);
    return c ? c->GetPlayPos(kUnused) : 0.0f;
  }
  int64_t currentTime(int window) override {
    media::CDecodeChannel* c = channelOf(window);
    return c ? int64_t(c->GetPlayTime(kUnused)) : 0;
  }
  bool step(int window, bool forward) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && (forward ? c->NextFrame(kUnused) : c->PrevFrame(kUnused));
  }
  bool snapshot(int window, const char* path) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->CapturePicture(kUnused, path);
  }
  bool pictureSize(int window, int* width, int* height) override {
    media::CDecodeChannel* c = channelOf(window);
    return c && c->GetPictureSize(kUnused, width, height);
  }
  void displayRegion(int window, void* surface, const int values[6], bool enable) override {
    if (media::CDecodeChannel* c = channelOf(window))
      c->SetDisplayRegion(surface, values[0], values[1], values[2], values[3], values[4], values[5],
                          enable ? 1 : 0, kUnused);
  }
  void watchFileEnd(int window, FileEnd onEnd) override {
    media::CDecodeChannel* c = channelOf(window);
    if (!c) return;
    {
      std::lock_guard lock(m_mutex);
      m_fileEnds[window] = std::move(onEnd);
    }
    c->SetFileEndCallBack(kUnused, &PoolPlaybackMedia::fileEnded, this);
  }
  bool convertToAvi(const char* source, const char* target, ConvertProgress progress) override {
    {
      std::lock_guard lock(m_mutex);
      m_convertProgress = std::move(progress);
    }
    return media::CDecodeChannelPool::Instance()->convertToAvi(
        source, target, media::CDecodeChannelPool::kConvertMode, &PoolPlaybackMedia::converted, this);
  }
  void cancelConversion() override { PLIVEX_CancelConvert(); }

 private:
  // The player's file end: the port is the channel's index, the window's id.
  static void fileEnded(int port, void* user) {
    auto* self = static_cast<PoolPlaybackMedia*>(user);
    FileEnd onEnd;
    {
      std::lock_guard lock(self->m_mutex);
      const auto it = self->m_fileEnds.find(port);
      if (it != self->m_fileEnds.end()) onEnd = it->second;
    }
    if (onEnd) onEnd(port);
  }
  static void converted(int64_t done, int64_t total, void* user) {
    auto* self = static_cast<PoolPlaybackMedia*>(user);
    ConvertProgress progress;
    {
      std::lock_guard lock(self->m_mutex);
      progress = self->m_convertProgress;
    }
    if (progress) progress(done, total);
  }

  std::mutex m_mutex;
  std::map<int, FileEnd> m_fileEnds;
  ConvertProgress m_convertProgress;
};

kelmbase::ExplicitSingleton<CPlaybackHandle>& holder() {
  static kelmbase::ExplicitSingleton<CPlaybackHandle> h;
  return h;
}

CPlaybackHandle::Services engineServices() {
  CPlaybackHandle::Services services;
  services.media = std::make_unique<PoolPlaybackMedia>();
  services.findRecordSpan = [](int device, int channel, int64_t start, int64_t* startOut, int64_t* endOut) {
    auto storage = CStorageManager::lease();
    return storage && storage->findRecordEndTime(device, channel, start, startOut, endOut);
  };
  return services;
}
}  // namespace

namespace PlaybackFacade {

CPlaybackHandle* instance() {
  return holder().instance([] { return new CPlaybackHandle(engineServices()); });
}

void release() {
  holder().release();
  CPlaybackSessionRegistry::Instance()->clear();
}

CPlaybackHandle* inUse() {
  IEngineModuleFactory* factory = engineModuleFactory();
  return factory ? dynamic_cast<CPlaybackHandle*>(factory->facade(FacadeKind::Playback)) : nullptr;
}

}  // namespace PlaybackFacade
