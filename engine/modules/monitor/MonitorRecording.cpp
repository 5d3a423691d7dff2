#include "modules/monitor/MonitorRecording.h"

#include "modules/monitor/CMonitorMdl.h"
#include "modules/monitor/LiveDirectory.h"
#include "modules/monitor/RealPlaySession.h"
#include "modules/monitor/SessionRecords.h"

MonitorRecording::MonitorRecording(CMonitorMdl& module, SessionMap& sessions, LiveDirectory& directory)
    : m_module(module), m_sessions(sessions) {
  RecordRequests::Services services;
  services.clientType = [&directory] { return directory.clientType(); };
  services.alarmRecordFolder = [&directory] { return directory.alarmRecordFolder(); };
  services.settingsFolder = [&directory] { return directory.settingsFolder(); };
  services.appEvent = [&directory](AppEvent e, int device, int channel, int window) {
    directory.appEvent(e, device, channel, window, 0, 0, 0);
  };
  m_requests = std::make_unique<RecordRequests>(*this, std::move(services));
}

MonitorRecording::~MonitorRecording() { m_requests.reset(); }

void MonitorRecording::endForClose(const SessionMap::Lock&, RealPlaySession& session, bool manualToo) {
  m_requests->endOnClose(session.records(), manualToo);
}

IRecordSession* MonitorRecording::findSession(const Lock& held, int device, int channel, int third) {
  RealPlaySession* s = m_sessions.find(held, SessionMap::key(device, channel, third));
  return s ? &s->records() : nullptr;
}

IRecordSession* MonitorRecording::createSession(const Lock& held, int device, int channel, int window,
                                                int third) {
  RealPlaySession* s = m_sessions.insert(held, SessionMap::key(device, channel, third),
                                         m_module.newSession(device, channel, window));
  return s ? &s->records() : nullptr;
}

void MonitorRecording::destroySession(const Lock& held, int device, int channel, int third) {
  m_sessions.take(held, SessionMap::key(device, channel, third)).reset();
}

void MonitorRecording::forEachSession(const Lock& held, const std::function<void(IRecordSession&)>& visit) {
  m_sessions.forEach(held, [&](const QString&, RealPlaySession& s) { visit(s.records()); });
}

void MonitorRecording::post(ProcessMessage& message) { m_module.postMessage(message); }
