// Outside text that becomes one component of a path (user, cloud account,
// device and group names) must stay inside its parent folder.
#pragma once

#include <QString>

namespace PathSanitizer {
// Longest component most Linux file systems accept, in UTF-8 bytes.
constexpr int kMaxComponentBytes = 255;

// True when the name can be used as one folder or file name as it is: not
// empty, not "." or "..", no "/" or "\", no control characters (including
// NUL), at most kMaxComponentBytes bytes of UTF-8.
bool isSafeComponent(const QString& name);
bool isSafeComponent(const char* utf8Name);
}  // namespace PathSanitizer
