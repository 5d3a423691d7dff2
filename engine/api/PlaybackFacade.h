// The engine's playback facade (CPlaybackHandle) and what reaches it: the
// composition root creates it on first use with the decode-channel pool and
// the local record index as its services and releases it in the stop
// sequence; the exports find the facade in use through the module factory,
// so a test's factory can put its own in place.
#pragma once

class CPlaybackHandle;

namespace PlaybackFacade {
// The composition root's facade, created on first use (thread-safe).
CPlaybackHandle* instance();
// Deletes it and empties the session registry (the stop sequence, after the
// delivery thread has ended).
void release();
// The facade that the engine in use routes to, or null.
CPlaybackHandle* inUse();
}  // namespace PlaybackFacade
