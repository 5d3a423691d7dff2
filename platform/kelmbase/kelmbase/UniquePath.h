// A name of its own for every file a writer names after the time it starts
// or after what a device calls it (exports, downloads, pictures): the time
// has a resolution of a second or a millisecond, and two devices give one
// name, so a second file would reopen the first one's. The name is numbered
// instead ("_2", "_3"... before the ending). Paths are the file system's
// bytes; kelmconf's UniqueFilePath is the form for QString paths. Any
// thread; the folder is looked at as it is at the call, so a writer whose
// file appears only later says which names it handed out, and one that
// creates its file at once creates it exclusively and asks again when
// another writer was quicker.
#pragma once

#include <functional>
#include <string>

namespace kelmbase {

// A path handed out for a file that is not on disk yet.
using PathTaken = std::function<bool(const std::string& path)>;

// folder/stem + ending (stem + ending for an empty folder), or with "_2",
// "_3"... before the ending while that names an entry of the folder (a file,
// a folder, a link even where it leads nowhere) or taken says it is taken.
std::string uniquePath(const std::string& folder, const std::string& stem, const std::string& ending,
                       const PathTaken& taken = {});

}  // namespace kelmbase
