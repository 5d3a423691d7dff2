// The engine's live-view facade (CMonitorHandle) and what reaches it: the
// composition root creates it on first use with the engine's real services
// and releases it in the stop sequence; the exports find the facade in use
// through the module factory, so a test's factory can put its own in place.
#pragma once

class CMonitorHandle;

namespace MonitorFacade {
// The composition root's facade, created on first use (thread-safe).
CMonitorHandle* instance();
// Deletes it (the stop sequence, after the delivery thread has ended).
void release();
// The facade that the engine in use routes to, or null.
CMonitorHandle* inUse();
}  // namespace MonitorFacade
