#include "api/MonitorFacade.h"

#include "core/IEngineModuleFactory.h"
#include "facade/CMonitorHandle.h"
#include "facade/CMonitorProcess.h"
#include "kelmbase/ExplicitSingleton.h"
#include "store/CRecordPlanManager.h"
#include "store/CStorageManager.h"

#if __has_include("media/CDecodeChannelPool.h")
#include "media/CDecodeChannelPool.h"
#define KELM_HAS_MEDIA 1
#endif

namespace {
#ifdef KELM_HAS_MEDIA
// A preview window's decode channel is the pool's channel of the window id.
class PoolWindowMedia : public IWindowMedia {
 public:
  bool pictureSize(int window, int* width, int* height) override {
    media::CDecodeChannel* channel = media::CDecodeChannelPool::Instance()->channel(window);
    return channel && channel->GetPictureSize(0, width, height);
  }
  bool hasChannel(int window) override { return media::CDecodeChannelPool::Instance()->channel(window); }
  bool colour(int window, int values[4]) override {
    media::CDecodeChannel* channel = media::CDecodeChannelPool::Instance()->channel(window);
    return channel && channel->GetColor(0, &values[0], &values[1], &values[2], &values[3]);
  }
};
#endif

// Finished record files go into the user's local record index (storage.db).
class StoreRecordIndex : public IRecordFileIndex {
 public:
  bool insertRecordFile(const LocalRecordFileEntry& entry) override {
    auto storage = CStorageManager::lease();
    return storage && storage->insertRecordFile(entry);
  }
};

// The record-plan store's slot of a channel names the window it records in.
class StorePlanSlots : public IRecordPlanSlots {
 public:
  RecordPlanSlot planSlot(int deviceId, int channel) override {
    RecordPlanSlot slot;
    if (auto plans = CRecordPlanManager::lease()) {
      slot.number = plans->slotOf(deviceId, channel, CRecordPlanManager::kFromMemory);
      slot.stream = plans->isSubStream(deviceId, channel) ? 1 : 0;
    }
    return slot;
  }
};

kelmbase::ExplicitSingleton<CMonitorHandle>& holder() {
  static kelmbase::ExplicitSingleton<CMonitorHandle> h;
  return h;
}

MonitorServices engineServices() {
  MonitorServices services;
  services.recordIndex = std::make_unique<StoreRecordIndex>();
  services.planSlots = std::make_unique<StorePlanSlots>();
  services.makeTourRunner = [](CMonitorHandle& monitor) {
    return std::make_unique<CMonitorProcess>(monitor);
  };
#ifdef KELM_HAS_MEDIA
  services.media = std::make_unique<PoolWindowMedia>();
#endif
  return services;
}
}  // namespace

namespace MonitorFacade {

CMonitorHandle* instance() {
  return holder().instance([] { return new CMonitorHandle(engineServices()); });
}

void release() { holder().release(); }

CMonitorHandle* inUse() {
  IEngineModuleFactory* factory = engineModuleFactory();
  return factory ? dynamic_cast<CMonitorHandle*>(factory->facade(FacadeKind::Monitor)) : nullptr;
}

}  // namespace MonitorFacade
