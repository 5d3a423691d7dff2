// A name of its own for every file a writer names after the time it starts
// (exports, downloads, pictures): the time has a resolution of a second or a
// millisecond, so a second file begun within it as another would reopen the
// other's file. The name is numbered instead ("_2", "_3"... before the
// ending). Any thread; the folder is looked at as it is at the call, so a
// writer whose file appears only later says which names it handed out.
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
