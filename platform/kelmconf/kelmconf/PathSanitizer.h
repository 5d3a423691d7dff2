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
// A name made safe for one path component: separators, control and
// non-characters become "_", the text is cut to kMaxComponentBytes on a
// character boundary; "", "." and ".." give the fallback.
QString safeComponent(const QString& name, const QString& fallback);
}  // namespace PathSanitizer
