// Names and folders the shell computes once at start-up.
// Threads: GUI thread (they read QCoreApplication).
#pragma once

#include <QString>

namespace ShellPaths {
// The program file (absolute path).
QString programFile();
// The program file's name, with a closing ".exe" cut off where one exists:
// the window title and the key of the single-instance guard.
QString applicationName();
// The data root shared with the engine (config.ini, data/, ErrorLog/).
QString dataRoot();
// The user's folder under the data root: data/users/<name>; empty when the
// name cannot be one folder name.
QString userFolder(const QString& userName);
}  // namespace ShellPaths
