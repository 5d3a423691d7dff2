// A QCoreApplication for test programs that have none: Qt's network stack
// and every thread's event loop need one. Created on first use (call it from
// the main thread), lives until the process exits.
#pragma once

#include <QCoreApplication>

namespace kelmtest {

QCoreApplication& ensureCoreApplication();

}  // namespace kelmtest
