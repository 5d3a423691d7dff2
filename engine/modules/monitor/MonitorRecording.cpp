#include "modules/monitor/MonitorRecording.h"

MonitorRecording::MonitorRecording(CMonitorMdl& module, SessionMap& sessions, LiveDirectory& directory)
    : m_module(module), m_sessions(sessions), m_directory(directory) {}

MonitorRecording::~MonitorRecording() = default;

int MonitorRecording::onRequest(const ProcessMessage&) { return -1; }

void MonitorRecording::endForClose(const SessionMap::Lock&, RealPlaySession&, bool) {}

void MonitorRecording::stopAll() {}
