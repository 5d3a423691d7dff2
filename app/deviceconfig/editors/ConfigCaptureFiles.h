// The folder of the pictures captured for the region and rule editors.
// The motion grid and two of the rule labels treat the capture they show as
// theirs and delete it when a newer one replaces it or when they go; a path
// arrives from the engine's capture event, so a file is only ever deleted
// when it lies directly inside this folder: a user's own snapshot, or any
// other path that happens to be passed in, is left alone.
// GUI thread only.
#pragma once

#include <QString>

namespace ConfigCaptureFiles {

// The capture folder; by default "config-captures" in the program's cache
// location. Tests and the configuration dialog may point it elsewhere.
QString folder();
void setFolder(const QString& folder);

// A fresh file name in the folder (the folder is created when missing);
// empty when the folder cannot be made. The first call for a folder
// removes the capture files earlier runs left there, and nothing else.
QString newPath(const QString& suffix = QStringLiteral(".jpg"));

// Whether path names a file directly inside the folder, after resolving
// links and "..".
bool isOwned(const QString& path);

// Deletes the file when isOwned; true when it was deleted.
bool removeIfOwned(const QString& path);

}  // namespace ConfigCaptureFiles
