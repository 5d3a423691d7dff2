#include "modules/alarmlink/CAlarmLinkProcess.h"

#include <algorithm>

#include "kelmconf/IniFile.h"
#include "modules/ModulesLog.h"

namespace {
constexpr char kGroup[] = "AlarmGlobal";
}  // namespace

CAlarmLinkProcess::CAlarmLinkProcess(QObject* parent, AlarmLinkServices services)
    : QThread(parent), m_services(services.withDefaults(kPollInterval)) {}

CAlarmLinkProcess::~CAlarmLinkProcess() { stop(); }

void CAlarmLinkProcess::start() {
  m_sleeper.reset();
  m_polled = false;
  QThread::start(QThread::InheritPriority);
}

void CAlarmLinkProcess::stop() {
  m_sleeper.requestStop();
  m_polled = false;
  wait();
}

int CAlarmLinkProcess::windowCount() const {
  std::lock_guard lock(m_mutex);
  return m_windowCount;
}

int32_t CAlarmLinkProcess::windowLogin(int i) const {
  std::lock_guard lock(m_mutex);
  return i >= 0 && i < kMaxWindows ? m_windows[size_t(i)].login : 0;
}

size_t CAlarmLinkProcess::loginCount() const {
  std::lock_guard lock(m_mutex);
  return m_logins.size();
}

void CAlarmLinkProcess::run() {
  std::unique_ptr<IAlarmRecordSource> source = m_services.recordSource();
  while (!m_sleeper.stopRequested()) {
    if (source) poll(*source);
    if (!m_sleeper.wait(m_services.pollInterval)) break;
  }
  closeAll();
}

void CAlarmLinkProcess::poll(IAlarmRecordSource& source) {
  const IniFile config(m_services.configPath());
  const QString id = config.value(kGroup, "AlarmID");
  const QString address = config.value(kGroup, "AlarmAddress");
  const QString set = config.value(kGroup, "AlarmSet");
  {
    std::lock_guard lock(m_mutex);
    // The windows exist 64 times: a larger setting drives all of them.
    m_windowCount = std::clamp(config.intValue(kGroup, "AlarmWndNum", m_windowCount), 0, kMaxWindows);
  }
  // The service's base address; the path follows it directly.
  const QString url = QStringLiteral("%1alarm/norvMnt/%2/%3").arg(address, id, set);
  m_polled = true;
  qCDebug(lcAlarmLink) << "CAlarmLinkProcess::poll" << url;
  const auto records = source.fetch(url, m_sleeper.flag());
  if (records) applyRecords(*records);
}

void CAlarmLinkProcess::applyRecords(const std::vector<AlarmRecord>& records) {
  std::lock_guard lock(m_mutex);
  const int count = std::min(m_windowCount, int(records.size()));
  for (int i = 0; i < count && !m_sleeper.stopRequested(); ++i) {
    const AlarmRecord& record = records[size_t(i)];
    if (record.state == AlarmRecord::kNothing) continue;
    if (record.state == AlarmRecord::kClose)
      closeWindow(i);
    else
      showRecord(i, record);
  }
}

void CAlarmLinkProcess::closeWindow(int i) {
  Window& w = m_windows[size_t(i)];
  if (w.video && w.video->hasRealPlay()) w.video->closeOnLogin(w.login, programWindow(i));
  if (m_services.closeWindow) m_services.closeWindow(programWindow(i));
  if (w.login >= 1) m_services.layoutChanged(m_windowCount);
  w.video.reset();
  w.login = 0;
  w.channel = 0;
  w.key.clear();
}

void CAlarmLinkProcess::showRecord(int i, const AlarmRecord& record) {
  Window& w = m_windows[size_t(i)];
  const QString key = record.key();
  qCDebug(lcAlarmLink) << "CAlarmLinkProcess window" << i << "channel" << w.channel << "->" << record.channel
                       << "device" << w.key << "->" << key << "login" << w.login;
  if (w.channel == record.channel && w.key == key && w.login != 0) return;

  if (!w.video && m_services.makeVideo) w.video = m_services.makeVideo(record.channel - 1, programWindow(i));
  if (!w.video) return;
  w.video->closeOnLogin(w.login, programWindow(i));
  m_services.layoutChanged(m_windowCount);
  w.channel = 0;
  w.login = 0;

  if (!m_logins.count(key)) {
    const int32_t login = m_services.login(record.deviceRecord());
    if (login < 1) return;  // tried again at the next poll
    m_logins[key] = login;
  }
  const int32_t login = m_logins[key];
  // One stream per device channel: a window that shows it already lets go.
  for (int j = 0; j < kMaxWindows; ++j) {
    Window& other = m_windows[size_t(j)];
    if (other.video && other.login == login && other.channel == record.channel)
      other.video->closeOnLogin(login, programWindow(j));
  }
  for (int attempt = 0; attempt < kOpenTries; ++attempt) {
    if (attempt > 0 && !m_sleeper.wait(m_services.retryInterval)) return;
    if (w.video->openOnLogin(programWindow(i), record.channel - 1, login, record.stream)) {
      w.channel = record.channel;
      w.key = key;
      w.login = login;
      return;
    }
  }
}

void CAlarmLinkProcess::onLogout(int32_t login) {
  std::lock_guard lock(m_mutex);
  m_services.logout(login);
  for (Window& w : m_windows)
    if (w.login == login) w.login = 0;
  for (auto it = m_logins.begin(); it != m_logins.end();)
    it = it->second == login ? m_logins.erase(it) : ++it;
}

void CAlarmLinkProcess::closeAll() {
  std::lock_guard lock(m_mutex);
  for (int i = 0; i < kMaxWindows; ++i) {
    Window& w = m_windows[size_t(i)];
    if (w.login > 0 && w.video && w.video->hasRealPlay()) w.video->closeOnLogin(w.login, programWindow(i));
    w = Window();
  }
  for (const auto& [key, login] : m_logins) m_services.logout(login);
  m_logins.clear();
}
