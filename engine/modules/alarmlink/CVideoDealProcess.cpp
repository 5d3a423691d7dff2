#include "modules/alarmlink/CVideoDealProcess.h"

#include "kelmconf/IniFile.h"
#include "modules/ModulesLog.h"

CVideoDealProcess::CVideoDealProcess(QObject* parent, AlarmLinkServices services)
    : QThread(parent), m_services(services.withDefaults(kPollInterval)) {}

CVideoDealProcess::~CVideoDealProcess() { stop(); }

void CVideoDealProcess::start() {
  m_sleeper.reset();
  m_polled = false;
  QThread::start(QThread::InheritPriority);
}

void CVideoDealProcess::stop() {
  m_sleeper.requestStop();
  m_polled = false;
  wait();
}

void CVideoDealProcess::setRecord(const AlarmRecord& record) {
  std::lock_guard lock(m_mutex);
  m_record = record;
}

int CVideoDealProcess::windowCount() const {
  std::lock_guard lock(m_mutex);
  return m_windowCount;
}

int32_t CVideoDealProcess::login() const {
  std::lock_guard lock(m_mutex);
  return m_login;
}

void CVideoDealProcess::run() {
  while (!m_sleeper.stopRequested()) {
    poll();
    if (!m_sleeper.wait(m_services.pollInterval)) break;
  }
  closeWindow();
}

void CVideoDealProcess::poll() {
  const IniFile config(m_services.configPath());
  std::lock_guard lock(m_mutex);
  const int count = config.intValue("AlarmGlobal", "AlarmWndNum", m_windowCount);
  if (count != m_windowCount) {
    m_windowCount = count;
    m_services.layoutChanged(m_windowCount);
  }
  m_polled = true;
  applyRecord(m_record);
  ++m_polls;
}

void CVideoDealProcess::applyRecord(const AlarmRecord& record) {
  if (record.state == AlarmRecord::kNothing) return;
  if (record.state == AlarmRecord::kClose) {
    // Nothing shown: nothing to close or report again every second.
    if (m_login == 0 && m_shownKey.isEmpty()) return;
    if (m_video && m_video->hasRealPlay()) m_video->closeOnLogin(m_login, m_shownWindow);
    if (m_services.closeWindow) m_services.closeWindow(m_shownWindow);
    m_services.layoutChanged(m_windowCount);
    if (m_login > 0) m_services.logout(m_login);
    m_login = 0;
    m_shownChannel = 0;
    m_shownWindow = 0;
    m_shownKey.clear();
    return;
  }
  const QString key = record.key();
  if (record.channel == m_shownChannel && key == m_shownKey) return;
  if (record.channel < 1 || key.isEmpty()) return;

  if (m_login > 0) m_services.logout(m_login);
  m_login = m_services.login(record.deviceRecord());
  if (m_login <= 0) {
    m_login = 0;
    return;  // tried again at the next poll
  }
  if (!m_video && m_services.makeVideo) m_video = m_services.makeVideo(record.channel - 1, record.window);
  if (!m_video) return;
  m_video->closeOnLogin(m_login, record.window);
  m_services.layoutChanged(m_windowCount);
  if (m_video->openOnLogin(record.window, record.channel - 1, m_login, record.stream)) {
    m_shownChannel = record.channel;
    m_shownKey = key;
    m_shownWindow = record.window;
  }
}

void CVideoDealProcess::closeWindow() {
  std::lock_guard lock(m_mutex);
  if (m_login > 0) {
    if (m_video && m_video->hasRealPlay()) m_video->closeOnLogin(m_login, m_shownWindow);
    m_services.logout(m_login);
  }
  m_login = 0;
  m_shownChannel = 0;
  m_shownKey.clear();
  m_services.layoutChanged(m_windowCount);
}
