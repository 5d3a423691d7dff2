// The one thread, with an event loop, on which the Qt Multimedia sinks and
// sources of every port live (they are QObjects that need one).
//
// Every sink and source is made as a child of the thread's root object and
// is torn down on this thread when the thread shuts down: when the
// application object goes away, or at the latest at process exit, before
// Qt Multimedia's own sound-server connection is torn down. Nothing of ours
// then outlives the thread or reaches the sound server after it is gone,
// whatever order the program's other globals are torn down in.
#pragma once

#include <functional>

class QObject;

namespace plivex {

class AudioThread {
 public:
  // Any thread. Runs `work` on the audio thread (at once when called there)
  // and waits for it. `work` gets the root object, parent of every sink and
  // source. False, and `work` not run, once the thread has shut down; false
  // too after the deadline, when `work` may still run later: it must own (by
  // value or shared pointer) all it touches.
  static bool call(std::function<void(QObject* root)> work);
  // Any thread. Runs `work` on the audio thread later, without waiting;
  // dropped once the thread has shut down (it runs before the shutdown's
  // own teardown when queued before it).
  static void post(std::function<void(QObject* root)> work);
  // Any thread, idempotent: deletes every sink and source on the audio
  // thread, then stops and joins it. Later calls are refused.
  static void shutdown();
};

}  // namespace plivex
