// Whether the engine runs, and the gate that every export passes.
//
// An export holds a Pass for its whole run: while it holds one, the engine's
// services stay alive. Kelm_Client_UnInit closes the gate (new exports are
// refused and return their failure value), waits until every export inside
// has left, and only then stops the threads and frees the services. So no
// export uses a freed service, and none re-creates one after the stop.
//
// The wait for exports happens while the delivery thread and the modules
// still run, so an export that waits for them (a removal waiting for the
// logout, a playback waiting for the previous one to stop) gets its answer
// and leaves. An export that the program's callback calls meanwhile (on the
// delivery thread or a module thread) is refused at once instead of queueing
// behind the stop. A thread that is inside an export already may call further
// exports until it leaves.
//
// Any thread may call every function. open(), close() and waitForExports()
// belong to Kelm_Client_Init and Kelm_Client_UnInit, serialised by
// lifecycleMutex().
#pragma once

#include <chrono>
#include <mutex>

#include "kelmbase/EntryGate.h"

class EngineState {
 public:
  // True between the end of Kelm_Client_Init and the start of
  // Kelm_Client_UnInit: work that runs on the engine's own threads (the
  // start-up load) stops early once it turns false.
  static bool isRunning();
  // Whether the calling thread is inside an export.
  static bool isInsideExport();

  static void open();
  // Refuses new exports; those inside go on.
  static void close();
  // Waits until no export is inside; false when the time ran out (or the
  // calling thread is inside one itself).
  static bool waitForExports(std::chrono::milliseconds timeout);

  // Serialises Kelm_Client_Init and Kelm_Client_UnInit.
  static std::mutex& lifecycleMutex();

  // One export's hold on the engine; false when the engine does not run.
  class Pass {
   public:
    Pass();
    explicit operator bool() const { return bool(m_pass); }

   private:
    kelmbase::EntryGate::Pass m_pass;
  };
};
