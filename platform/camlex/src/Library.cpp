#include "Library.h"

#include <algorithm>
#include <cstring>

#include "CallbackScope.h"
#include "CamlexLog.h"
#include "LastError.h"
#include "OnvifPtz.h"
#include "RecordText.h"

namespace camlex {

namespace {

bool transient(int error) { return error == CAMLEX_ERR_TIMEOUT || error == CAMLEX_ERR_DEVICE_OFFLINE; }

// Largest IDs before they would wrap; a process never gets near them.
constexpr int32_t kLastHandle = 0x7FFFFFFF;

}  // namespace

Library::Library() {
  m_keepAlive = std::thread([this] { keepAliveLoop(); });
}

Library::~Library() { shutdown(); }

void Library::setDisconnectCallback(CamlexDisconnectCallback callback, void* user) {
  m_disconnect.set(callback, user);
}

int Library::setConnectSettings(int timeoutMs, int tries) {
  if (timeoutMs <= 0 || tries <= 0) return failWith(CAMLEX_ERR_PARAM);
  std::lock_guard lock(m_mutex);
  m_timeoutMs = std::clamp(timeoutMs, kMinTimeoutMs, kMaxTimeoutMs);
  m_tries = std::min(tries, kMaxTries);
  return 1;
}

int Library::setKeepAlive(int intervalMs, int timeoutMs) {
  if (intervalMs <= 0 || timeoutMs <= 0) return failWith(CAMLEX_ERR_PARAM);
  {
    std::lock_guard lock(m_mutex);
    m_keepAliveIntervalMs = std::clamp(intervalMs, kMinTimeoutMs, kMaxTimeoutMs);
    m_keepAliveTimeoutMs = std::clamp(timeoutMs, kMinTimeoutMs, 10 * kMaxTimeoutMs);
  }
  m_wake.notify_all();
  return 1;
}

int Library::setDiscoveryTarget(const DiscoveryTarget& target) {
  std::lock_guard lock(m_mutex);
  m_discovery = target;
  return 1;
}

std::shared_ptr<OnvifSession> Library::session(int32_t login) {
  std::lock_guard lock(m_mutex);
  auto it = m_logins.find(login);
  if (it == m_logins.end()) {
    setLastError(CAMLEX_ERR_INVALID_HANDLE);
    return nullptr;
  }
  return it->second.session;
}

int32_t Library::login(const LoginRequest& request, int& error) {
  int timeoutMs, tries;
  {
    std::lock_guard lock(m_mutex);
    timeoutMs = m_timeoutMs;
    tries = m_tries;
  }
  auto session = std::make_shared<OnvifSession>(timeoutMs);
  int rc = 0;
  for (int attempt = 0; attempt < tries; ++attempt) {
    rc = session->open(request);
    if (!transient(rc)) break;
  }
  if (rc != 0) {
    qCInfo(lcCamlex) << "Library::login" << request.host.c_str() << request.port << "failed:" << rc;
    error = rc;
    return failWith(rc);
  }
  std::lock_guard lock(m_mutex);
  if (m_shuttingDown || m_nextLogin == kLastHandle) {
    error = CAMLEX_ERR_NOT_INITIALISED;
    return failWith(error);
  }
  const int32_t handle = m_nextLogin++;
  m_logins[handle] = LoginEntry{session, Clock::now(), false};
  qCInfo(lcCamlex) << "Library::login" << request.host.c_str() << request.port << "handle" << handle
                   << "channels" << session->channelCount();
  error = 0;
  return handle;
}

int Library::logout(int32_t login) {
  std::vector<std::shared_ptr<RealPlay>> plays;
  std::shared_ptr<OnvifSession> session;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_logins.find(login);
    if (it == m_logins.end()) return failWith(CAMLEX_ERR_INVALID_HANDLE);
    session = it->second.session;
    m_logins.erase(it);
    // Plays of the login end with it.
    for (auto p = m_plays.begin(); p != m_plays.end();) {
      if (p->second.login == login) {
        plays.push_back(p->second.play);
        p = m_plays.erase(p);
      } else {
        ++p;
      }
    }
  }
  for (auto& play : plays)
    if (!play->stop()) {
      std::lock_guard lock(m_mutex);
      m_stoppedPlays.push_back(play);
    }
  session->unsubscribeEvents();
  return 1;
}

int Library::getDeviceConfig(int32_t login, int category, void* buffer, uint32_t size) {
  if (!buffer) return failWith(CAMLEX_ERR_PARAM);
  const auto s = session(login);
  if (!s) return 0;
  switch (category) {
    case CAMLEX_CFG_DEVICE_INFO: {
      if (size < sizeof(CamlexDeviceInfo)) return failWith(CAMLEX_ERR_PARAM);
      CamlexDeviceInfo info{};
      const DeviceInformation& d = s->information();
      copyText(info.serialNumber, d.serialNumber);
      copyText(info.manufacturer, d.manufacturer);
      copyText(info.model, d.model);
      copyText(info.firmwareVersion, d.firmwareVersion);
      copyText(info.hardwareId, d.hardwareId);
      info.videoSources = s->channelCount();
      info.deviceKind = s->channelCount() > 1 ? CAMLEX_DEVICE_RECORDER : CAMLEX_DEVICE_CAMERA;
      std::memcpy(buffer, &info, sizeof(info));
      return 1;
    }
    case CAMLEX_CFG_CHANNEL_TABLE: {
      if (size < sizeof(CamlexChannelTable)) return failWith(CAMLEX_ERR_PARAM);
      auto table = std::make_unique<CamlexChannelTable>();
      std::memset(table.get(), 0, sizeof(*table));
      // One layout: every video source is a digital channel.
      table->count = 1;
      table->layouts[0].digital[0] = s->channelCount();
      std::memcpy(buffer, table.get(), sizeof(*table));
      return 1;
    }
    case CAMLEX_CFG_CHANNEL_LAYOUT_INDEX: {
      if (size < sizeof(int32_t)) return failWith(CAMLEX_ERR_PARAM);
      const int32_t index = 0;
      std::memcpy(buffer, &index, sizeof(index));
      return 1;
    }
    default: return failWith(CAMLEX_ERR_NOT_SUPPORTED);
  }
}

int Library::queryDevice(int32_t login, int category, void* buffer, uint32_t size, int version) {
  if (!buffer || category != CAMLEX_QUERY_ABILITY || version != CAMLEX_ABILITY_VERSION ||
      size < sizeof(CamlexDeviceAbility))
    return failWith(CAMLEX_ERR_PARAM);
  const auto s = session(login);
  if (!s) return 0;
  CamlexDeviceAbility ability{};
  ability.videoSources = s->channelCount();
  ability.mediaProfiles = static_cast<int32_t>(s->profiles().size());
  ability.ptz = s->hasPtz() ? 1 : 0;
  ability.events = s->hasEvents() ? 1 : 0;
  ability.alarmInputs = s->services().digitalInputs;
  ability.alarmOutputs = s->services().relayOutputs;
  std::memcpy(buffer, &ability, sizeof(ability));
  return 1;
}

int32_t Library::realPlayStart(int32_t login, const CamlexClientInfo& client, CamlexRealDataCallback callback,
                               void* user) {
  if (!callback) return failWith(CAMLEX_ERR_PARAM);
  reapStoppedPlays();
  const auto s = session(login);
  if (!s) return 0;
  const MediaProfile* profile = s->profileFor(client.channel, client.stream);
  if (!profile) return failWith(s->channelCount() == 0 ? CAMLEX_ERR_NO_PROFILE : CAMLEX_ERR_PARAM);

  RealPlay::Params params;
  int rc = s->streamUri(*profile, params.url, params.masked);
  if (rc != 0) return failWith(rc);
  params.hints = StreamHints{profile->width, profile->height, profile->frameRateLimit};
  params.callback = callback;
  params.user = user;
  {
    std::lock_guard lock(m_mutex);
    if (m_shuttingDown || m_nextPlay == kLastHandle) return failWith(CAMLEX_ERR_NOT_INITIALISED);
    params.handle = m_nextPlay++;
    params.openTimeoutMs = m_timeoutMs;
  }
  const int32_t handle = params.handle;
  auto play = std::make_shared<RealPlay>(std::move(params));
  rc = play->start();
  if (rc != 0) return failWith(rc);
  std::unique_lock lock(m_mutex);
  if (m_shuttingDown || m_logins.find(login) == m_logins.end()) {
    // Shut down or logged out while the stream opened.
    lock.unlock();
    play->stop();
    return failWith(CAMLEX_ERR_INVALID_HANDLE);
  }
  m_plays[handle] = PlayEntry{login, play};
  return handle;
}

int Library::realPlayStop(int32_t play) {
  std::shared_ptr<RealPlay> stopped;
  {
    std::lock_guard lock(m_mutex);
    auto it = m_plays.find(play);
    if (it == m_plays.end()) return failWith(CAMLEX_ERR_INVALID_HANDLE);
    stopped = it->second.play;
    m_plays.erase(it);
  }
  if (!stopped->stop()) {
    // Stopped from inside its own callback: its thread ends once the callback
    // returns and is joined later.
    std::lock_guard lock(m_mutex);
    m_stoppedPlays.push_back(stopped);
  }
  reapStoppedPlays();
  return 1;
}

int Library::ptzControl(int32_t login, int channel, const CamlexPtzCommand& command, bool stop) {
  const auto s = session(login);
  if (!s) return 0;
  const int rc = camlex::ptzControl(*s, channel, command, stop);
  return rc == 0 ? 1 : failWith(rc);
}

int Library::deviceControl(int32_t login, int kind, const void* data, uint32_t size) {
  const auto s = session(login);
  if (!s) return CAMLEX_ERR_INVALID_HANDLE;
  int rc = 0;
  switch (kind) {
    case CAMLEX_CONTROL_REBOOT: rc = s->reboot(); break;
    case CAMLEX_CONTROL_SET_TIME: {
      if (!data || size < sizeof(CamlexTime)) {
        rc = CAMLEX_ERR_PARAM;
        break;
      }
      CamlexTime time;
      std::memcpy(&time, data, sizeof(time));
      rc = s->setTime(time);
      break;
    }
    default: rc = CAMLEX_ERR_NOT_SUPPORTED; break;
  }
  setLastError(rc);
  return rc;
}

int Library::subscribe(int32_t login, bool on) {
  const auto s = session(login);
  if (!s) return 0;
  const int rc = on ? s->subscribeEvents() : s->unsubscribeEvents();
  return rc == 0 ? 1 : failWith(rc);
}

int Library::search(CamlexLanEntry* entries, int capacity, int* found, int timeoutMs) {
  if (!entries || !found || capacity <= 0 || timeoutMs <= 0) return failWith(CAMLEX_ERR_PARAM);
  DiscoveryTarget target;
  {
    std::lock_guard lock(m_mutex);
    target = m_discovery;
  }
  std::memset(entries, 0, sizeof(CamlexLanEntry) * static_cast<size_t>(capacity));
  *found = 0;
  std::vector<DiscoveredDevice> devices;
  const int rc =
      discoverDevices(target, std::min(timeoutMs, kMaxSearchMs), static_cast<size_t>(capacity), devices);
  if (rc != 0) return failWith(rc);
  int count = 0;
  for (const DiscoveredDevice& device : devices)
    if (count < capacity && fillLanEntry(device, entries[count])) ++count;
  *found = count;
  return 1;
}

void Library::reapStoppedPlays() {
  std::vector<std::shared_ptr<RealPlay>> plays;
  {
    std::lock_guard lock(m_mutex);
    // A play cannot wait for its own thread: it stays listed for a later call.
    auto own = std::stable_partition(m_stoppedPlays.begin(), m_stoppedPlays.end(),
                                     [](const auto& play) { return play->onOwnThread(); });
    plays.assign(std::make_move_iterator(own), std::make_move_iterator(m_stoppedPlays.end()));
    m_stoppedPlays.erase(own, m_stoppedPlays.end());
  }
  for (auto& play : plays) play->join();
}

void Library::probeLogins() {
  struct Probe {
    int32_t login;
    std::shared_ptr<OnvifSession> session;
  };
  std::vector<Probe> probes;
  int timeoutMs, lostAfterMs;
  {
    std::lock_guard lock(m_mutex);
    for (const auto& [id, entry] : m_logins)
      if (!entry.lost) probes.push_back({id, entry.session});
    timeoutMs = std::min(m_timeoutMs, m_keepAliveIntervalMs);
    lostAfterMs = m_keepAliveTimeoutMs;
  }
  for (const Probe& p : probes) {
    // Any answer, even a fault, shows the device is there.
    const bool answered = !transient(p.session->probe(timeoutMs));
    if (answered) p.session->renewEventsIfDue();
    bool report = false;
    {
      std::lock_guard lock(m_mutex);
      if (m_shuttingDown) return;
      auto it = m_logins.find(p.login);
      if (it == m_logins.end()) continue;
      if (answered) {
        it->second.lastAnswer = Clock::now();
      } else if (Clock::now() - it->second.lastAnswer >= std::chrono::milliseconds(lostAfterMs)) {
        it->second.lost = true;
        report = true;
      }
    }
    if (report) {
      qCInfo(lcCamlex) << "Library::probeLogins: login" << p.login << "lost (device does not answer)";
      const CallbackScope scope;
      m_disconnect.invoke(p.login, int32_t(CAMLEX_LOST_NO_ANSWER), int32_t(0));
    }
  }
}

void Library::keepAliveLoop() {
  std::unique_lock lock(m_mutex);
  while (!m_shuttingDown) {
    m_wake.wait_for(lock, std::chrono::milliseconds(m_keepAliveIntervalMs));
    if (m_shuttingDown) break;
    lock.unlock();
    probeLogins();
    reapStoppedPlays();
    lock.lock();
  }
}

void Library::shutdown() {
  std::vector<std::shared_ptr<RealPlay>> plays;
  std::map<int32_t, LoginEntry> logins;
  {
    std::lock_guard lock(m_mutex);
    m_shuttingDown = true;
    for (auto& [id, entry] : m_plays) plays.push_back(entry.play);
    m_plays.clear();
    logins.swap(m_logins);
  }
  m_wake.notify_all();
  if (m_keepAlive.joinable() && m_keepAlive.get_id() != std::this_thread::get_id()) m_keepAlive.join();
  for (auto& play : plays) play->stop();
  reapStoppedPlays();
  m_disconnect.clear();
}

}  // namespace camlex
