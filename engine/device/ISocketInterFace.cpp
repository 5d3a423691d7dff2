#include "device/ISocketInterFace.h"

namespace {
// The handle whose callback the current thread is running, so a callback that
// stops its own stream does not wait for itself.
thread_local int32_t t_dispatchingHandle = 0;
}  // namespace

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
  std::lock_guard<std::mutex> lock(m_realPlayMutex);
  RealPlayEntry& e = m_realPlay[handle];
  e.callback = callback;
  e.user = user;
  e.removing = false;
  return 0;
}

int ISocketInterFace::FindRealPlayCallback(int32_t handle, RealPlayDataCallback* callback,
                                           void** user) const {
  std::lock_guard<std::mutex> lock(m_realPlayMutex);
  auto it = m_realPlay.find(handle);
  if (it == m_realPlay.end() || it->second.removing) return -1;
  if (callback) *callback = it->second.callback;
  if (user) *user = it->second.user;
  return 0;
}

int ISocketInterFace::RemoveRealPlayCallback(int32_t handle) {
  std::unique_lock<std::mutex> lock(m_realPlayMutex);
  auto it = m_realPlay.find(handle);
  if (it == m_realPlay.end() || it->second.removing) return -1;
  it->second.removing = true;
  // A callback that removes its own handle is one of the running calls.
  const int own = t_dispatchingHandle == handle ? 1 : 0;
  m_realPlayIdle.wait(lock, [&] {
    auto cur = m_realPlay.find(handle);
    return cur == m_realPlay.end() || !cur->second.removing || cur->second.running <= own;
  });
  it = m_realPlay.find(handle);
  // Erase unless someone registered the handle again while we waited.
  if (it != m_realPlay.end() && it->second.removing) m_realPlay.erase(it);
  return 0;
}

int ISocketInterFace::DispatchRealPlayData(int32_t handle, int32_t dataKind, const uint8_t* buffer,
                                           uint32_t size) {
  RealPlayDataCallback callback;
  void* user;
  {
    std::lock_guard<std::mutex> lock(m_realPlayMutex);
    auto it = m_realPlay.find(handle);
    if (it == m_realPlay.end() || it->second.removing) return -1;
    callback = it->second.callback;
    user = it->second.user;
    if (!callback || !user) return 0;
    ++it->second.running;
  }
  const int32_t outer = t_dispatchingHandle;
  t_dispatchingHandle = handle;
  const int result = callback(handle, dataKind, buffer, size, user);
  t_dispatchingHandle = outer;
  {
    std::lock_guard<std::mutex> lock(m_realPlayMutex);
    auto it = m_realPlay.find(handle);
    if (it != m_realPlay.end()) {
      if (it->second.running > 0) --it->second.running;
      if (it->second.removing) m_realPlayIdle.notify_all();
    }
  }
  return result;
}
