// kelmbase::uniquePath for QString paths (the program's and the engine's
// writers): a name of its own for every file named after the time it starts
// ("_2", "_3"... before the ending while the name is taken). Any thread.
#pragma once

#include <QString>
#include <functional>

namespace UniqueFilePath {
// A path handed out for a file that is not on disk yet.
using Taken = std::function<bool(const QString& path)>;

// folder/stem + ending, or with "_2", "_3"... before the ending while that
// names an entry of the folder (a file, a folder, a link even where it leads
// nowhere) or taken says it is taken.
QString make(const QString& folder, const QString& stem, const QString& ending, const Taken& taken = {});
}  // namespace UniqueFilePath
