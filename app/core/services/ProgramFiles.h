// The program's sibling executables (the crash reporter, the record-plan
// service): files without a suffix beside the program.
// Threads: any thread once the application object exists.
#pragma once

#include <QString>

namespace ProgramFiles {
// The path a sibling program has beside the executable.
QString siblingProgram(const QString& name);
// The sibling's path when it exists and may be executed, else empty (the
// caller reports the missing program instead of starting nothing).
QString existingSiblingProgram(const QString& name);
}  // namespace ProgramFiles
