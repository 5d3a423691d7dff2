#include "device/ISocketInterFace.h"

ISocketInterFace::~ISocketInterFace() = default;

int32_t ISocketInterFace::DownLoadByTime(int32_t, int, int32_t, int32_t, char*, const char*,
                                         PlaybackPosCallback, int, void*) {
  return -1;
}

int ISocketInterFace::PlayBackFast(int32_t, int, int) { return 0; }

int ISocketInterFace::PlayBackSlow(int32_t, int, int) { return 0; }

bool ISocketInterFace::SearchDeviceV2(Kelm_LanDeviceInfo*, int, int*, int, int) { return false; }

bool ISocketInterFace::GetDevConfigJson(int32_t, int, int, const char*, int, char*, uint32_t) {
  return false;
}

int ISocketInterFace::SetDevConfigJson(int32_t, int, int, const char*, int, const char*, uint32_t) {
  return -1;
}

int ISocketInterFace::AddRealPlayCallback(int32_t handle, RealPlayDataCallback callback, void* user) {
  std::shared_ptr<kelmbase::CallbackSlot<RealPlayDataCallback>> slot;
  {
    std::lock_guard<std::mutex> lock(m_realPlayMutex);
    RealPlayEntry& e = m_realPlay[handle];
    if (!e.slot) e.slot = std::make_shared<kelmbase::CallbackSlot<RealPlayDataCallback>>();
    e.callback = callback;
    e.user = user;
    slot = e.slot;
  }
  // A pair that replaces another waits until calls of the old one have ended.
  slot->set(callback, user);
  return 0;
}

int ISocketInterFace::FindRealPlayCallback(int32_t handle, RealPlayDataCallback* callback,
                                           void** user) const {
  std::lock_guard<std::mutex> lock(m_realPlayMutex);
  auto it = m_realPlay.find(handle);
  if (it == m_realPlay.end()) return -1;
  if (callback) *callback = it->second.callback;
  if (user) *user = it->second.user;
  return 0;
}

int ISocketInterFace::RemoveRealPlayCallback(int32_t handle) {
  std::shared_ptr<kelmbase::CallbackSlot<RealPlayDataCallback>> slot;
  {
    std::lock_guard<std::mutex> lock(m_realPlayMutex);
    auto it = m_realPlay.find(handle);
    if (it == m_realPlay.end()) return -1;
    slot = std::move(it->second.slot);
    m_realPlay.erase(it);
  }
  // Outside the map's lock: waits for a call on another thread (never for
  // the callback's own thread, which may remove its handle).
  slot->clear();
  return 0;
}

int ISocketInterFace::DispatchRealPlayData(int32_t handle, int32_t dataKind, const uint8_t* buffer,
                                           uint32_t size) {
  std::shared_ptr<kelmbase::CallbackSlot<RealPlayDataCallback>> slot;
  {
    std::lock_guard<std::mutex> lock(m_realPlayMutex);
    auto it = m_realPlay.find(handle);
    if (it == m_realPlay.end()) return -1;
    slot = it->second.slot;
  }
  int result = 0;
  slot->call([&](RealPlayDataCallback callback, void* user) {
    if (user) result = callback(handle, dataKind, buffer, size, user);
  });
  return result;
}
