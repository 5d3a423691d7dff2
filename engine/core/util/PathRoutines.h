// Folder creation and small path splitters shared by the stores and the
// media code. Any thread may call them.
#pragma once

#include <QString>

// Longest path makePath accepts, in UTF-8 bytes (PATH_MAX).
constexpr int kMaxPathBytes = 4096;

// Creates every missing folder along the path ("/" and "\" both separate
// levels). True when every level exists afterwards; stops at the first folder
// that cannot be created (the ones made before it stay). Empty or over-long
// paths are refused.
bool makePath(const QString& path);

// The part before the first ":", or an empty text when there is none.
QString textBeforeColon(const QString& text);

// folder = everything up to and including the last "/", name = the rest.
void splitPath(const QString& path, QString& folder, QString& name);

// ".." followed by the path with every occurrence of appParent removed
// (case-sensitive); appParent is the absolute path of the application
// folder's parent.
QString pathFromAppParent(const QString& path, const QString& appParent);
