// Shows a file in the desktop's file manager: the freedesktop FileManager1
// service selects it when a session bus offers one, else the folder that
// holds it opens. Never waits for either.
#pragma once

#include <QString>

void revealInFileManager(const QString& path);
