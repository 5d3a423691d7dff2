// A page test's facade on an engine table: the program's settings on a
// folder of the test's (the user "operator" logged in), the recording fake
// engine's state cleared, and the facade built with the notice and run-time
// data given. GUI thread.
#pragma once

#include <QString>

#include "FacadeServices.h"

namespace facadetest {

void startFakeFacade(const QString& folder, const EngineApi& engine, INotice* notice, IRunTimeData* runTime);
// The same on the services given whole (their engine table, sounds,
// settings ...), with user logged in (empty: no one).
void startFakeFacade(const QString& folder, const FacadeServices& services, const QString& user = QString());
// Releases the facade, the run-time data and the settings again.
void stopFakeFacade();

}  // namespace facadetest
