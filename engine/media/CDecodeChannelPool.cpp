#include "media/CDecodeChannelPool.h"

#include "media/CDecodeSoftChannel.h"
#include "media/MediaLog.h"
#include "media/VendorSets.h"

namespace media {

namespace {
std::mutex g_instanceMutex;
CDecodeChannelPool* g_instance = nullptr;
}  // namespace

CDecodeChannelPool* CDecodeChannelPool::Instance() {
  std::lock_guard lock(g_instanceMutex);
  if (!g_instance) g_instance = new CDecodeChannelPool;
  return g_instance;
}

void CDecodeChannelPool::UnInstance() {
  std::lock_guard lock(g_instanceMutex);
  delete g_instance;
  g_instance = nullptr;
}

CDecodeChannelPool::CDecodeChannelPool() : m_clock([] { return std::time(nullptr); }) { m_portFlags.fill(1); }

CDecodeChannelPool::~CDecodeChannelPool() { destroyAllChannels(); }

void CDecodeChannelPool::destroyAllChannels() {
  std::lock_guard lock(m_channelMutex);
  for (auto& slot : m_slots) slot.reset();
  m_extra.reset();
}

bool CDecodeChannelPool::setChannelCount(int count) {
  if (count > kMaxChannels || count < 0) return false;
  std::lock_guard lock(m_channelMutex);
  m_count = count;
  if (!m_extra) {
    m_extra = std::make_unique<CDecodeSoftChannel>(kExtraIndex);
    m_extra->SetStateCallBack(0, &CDecodeChannelPool::channelStateCallBack, this);
  }
  return true;
}

int CDecodeChannelPool::channelCount() const {
  std::lock_guard lock(m_channelMutex);
  return m_count;
}

CDecodeChannel* CDecodeChannelPool::channel(int index) {
  std::lock_guard lock(m_channelMutex);
  if (index == kExtraIndex) return m_extra.get();
  if (index < 0 || index >= m_count) return nullptr;
  auto& slot = m_slots[size_t(index)];
  if (!slot) {
    slot = std::make_unique<CDecodeSoftChannel>(index);
    slot->SetStateCallBack(0, &CDecodeChannelPool::channelStateCallBack, this);
  }
  return slot.get();
}

void CDecodeChannelPool::releaseChannel(int index) {
  std::unique_ptr<CDecodeChannel> gone;
  {
    std::lock_guard lock(m_channelMutex);
    if (index < 0 || index >= m_count) return;
    gone = std::move(m_slots[size_t(index)]);
  }
  // Deleted outside the lock: a channel's end waits for its player callbacks.
}

bool CDecodeChannelPool::openTalkPlayback(int port, int32_t vendor) {
  if (!isPlayerVendor(vendor)) return false;
  if (!PLIVEX_OpenStream(port, nullptr, 0, kTalkBufferSize)) return false;
  if (!PLIVEX_SetStreamOpenMode(port, PLIVEX_STREAM_LIVE) || !PLIVEX_Play(port, nullptr)) {
    PLIVEX_CloseStream(port);
    return false;
  }
  if (!PLIVEX_PlaySound(port)) {
    PLIVEX_Stop(port);
    PLIVEX_CloseStream(port);
    return false;
  }
  return true;
}

bool CDecodeChannelPool::closeTalkPlayback(int port, int32_t vendor) {
  if (!isPlayerVendor(vendor)) return false;
  const bool sound = PLIVEX_StopSound() != 0;
  const bool stop = PLIVEX_Stop(port) != 0;
  const bool close = PLIVEX_CloseStream(port) != 0;
  return sound && stop && close;
}

bool CDecodeChannelPool::inputDeviceAudio(int port, int32_t vendor, const uint8_t* data, uint32_t length) {
  return isPlayerVendor(vendor) && PLIVEX_InputData(port, data, length) != 0;
}

bool CDecodeChannelPool::inputTalkData(int port, const uint8_t* data, uint32_t length) {
  return PLIVEX_InputData(port, data, length) != 0;
}

bool CDecodeChannelPool::startAudioCapture(PLIVEX_AudioCaptureCallBack function, int bits, int rate,
                                           int blockLength, int, void* user, int32_t vendor, int* error) {
  if (!isSdkVendor(vendor)) {
    if (error) *error = PLIVEX_ERR_NOT_SUPPORTED;
    return false;
  }
  const bool ok = PLIVEX_StartAudioCapture(function, bits, rate, blockLength, user) != 0;
  const int reason = ok ? 0 : PLIVEX_GetLastError(PLIVEX_GLOBAL_PORT);
  if (error) *error = reason;
  if (!ok) qCDebug(lcMedia).noquote() << "PLIVEX_StartAudioCapture Error = " + QString::number(reason);
  return ok;
}

bool CDecodeChannelPool::stopAudioCapture(int32_t vendor) {
  return isSdkVendor(vendor) && PLIVEX_StopAudioCapture() != 0;
}

bool CDecodeChannelPool::convertToAvi(const char* source, const char* target, int,
                                      PLIVEX_ConvertCallBack function, void* user) {
  return source && target && PLIVEX_ConvertToAvi(source, target, kConvertMode, function, user) != 0;
}

void CDecodeChannelPool::channelStateCallBack(int index, int value, void* pool) {
  if (pool) static_cast<CDecodeChannelPool*>(pool)->onState(index, value);
}

void CDecodeChannelPool::setStateSink(StateSink sink) {
  std::lock_guard lock(m_stateMutex);
  m_stateSink = std::move(sink);
}

void CDecodeChannelPool::setClock(Clock clock) {
  std::lock_guard lock(m_stateMutex);
  m_clock = std::move(clock);
}

void CDecodeChannelPool::onState(int index, int value) {
  if (index < 0 || index >= kMaxChannels) return;
  StateSink sink;
  {
    std::lock_guard lock(m_stateMutex);
    const std::time_t now = m_clock();
    ChannelStateEntry& entry = m_states[size_t(index)];
    if (entry.value == value && now - entry.time <= kStateRepeatSeconds) return;
    entry = ChannelStateEntry{value, now};
    sink = m_stateSink;
  }
  if (sink) sink(index, value);
}

void CDecodeChannelPool::swapChannels(int first, int second) {
  std::lock_guard lock(m_channelMutex);
  if (first < 0 || second < 0 || first >= m_count || second >= m_count || first == second) return;
  auto& a = m_slots[size_t(first)];
  auto& b = m_slots[size_t(second)];
  if (a) a->Stop(0, 0);
  if (b) b->Stop(0, 0);
  std::swap(a, b);
  if (a) a->StartPreview(0);
  if (b) b->StartPreview(0);
}

int CDecodeChannelPool::firstFlaggedPort(int* port) {
  std::lock_guard lock(m_flagMutex);
  for (int i = 0; i < kPortFlags; ++i) {
    if (m_portFlags[size_t(i)] != 0) {
      if (port) *port = i;
      return 0;
    }
  }
  return -1;
}

int CDecodeChannelPool::setPortFlag(int index, uint8_t value) {
  if (index < 0 || index >= kPortFlags) return -1;
  std::lock_guard lock(m_flagMutex);
  m_portFlags[size_t(index)] = value;
  return 0;
}

}  // namespace media
