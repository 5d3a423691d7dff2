// The log viewer's short notices ("No logs", "Begin time more than end
// time", export outcomes): the program's toast, or a recording notice that
// a test installs. GUI thread.
#pragma once

#include <QString>

class INotice;

namespace LogViewerNotice {
// Null restores the program's toast.
void install(INotice* notice);
void show(const QString& text);
}  // namespace LogViewerNotice
