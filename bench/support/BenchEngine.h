// The facade on the real engine as the benchmarks drive it: the
// administrator's login and simulated devices added by address, each waited
// for by running the GUI thread's events within a bound; and a paint waited
// for the same way.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <functional>
#include <vector>

#include "LoginCounter.h"
#include "PaintCounter.h"

class CGlobalLogic;

namespace benchsupport {

// Runs the GUI thread's events until done() holds or timeoutMs have passed;
// whether it holds.
bool runUntil(const std::function<bool()>& done, int timeoutMs);

// Runs events until paints has counted a paint: the milliseconds since t,
// or -1 when none came within timeoutMs.
double msUntilPainted(const kelmtest::PaintCounter& paints, const QElapsedTimer& t, int timeoutMs = 1000);

// Logs the administrator in and runs events until the engine has logged the
// login, which ends the user's load; false when that took over timeoutMs.
bool logInAdmin(CGlobalLogic* logic, const LoginCounter& logs, int timeoutMs);

// Adds one device per loopback port, named names[i], to a new group
// "Bench" and runs events until every one is connected: their ids in port
// order, or none when one was refused or not connected within timeoutMs.
std::vector<int> addDevices(CGlobalLogic* logic, const std::vector<int>& ports, const QStringList& names,
                            int timeoutMs);

}  // namespace benchsupport
