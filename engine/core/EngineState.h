// Whether the engine is running: between the end of Kelm_Client_Init and the
// start of Kelm_Client_UnInit. Exports called outside that window do nothing
// and return their failure value, so they never recreate services or start
// threads behind the program's back.
#pragma once

#include <QMutex>

class EngineState {
 public:
  static bool isRunning();
  static void setRunning(bool running);
  // Serialises Kelm_Client_Init and Kelm_Client_UnInit.
  static QMutex& lifecycleMutex();
};
