#include "modules/monitor/SessionRecords.h"

SessionRecords::SessionRecords(RealPlaySession& session) : m_session(session) {}
SessionRecords::~SessionRecords() = default;

bool SessionRecords::isPlanRecording() const { return false; }

void SessionRecords::onSessionReset() {}
