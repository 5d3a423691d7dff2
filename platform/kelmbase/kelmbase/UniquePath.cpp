#include "kelmbase/UniquePath.h"

#include <sys/stat.h>

namespace kelmbase {

namespace {
// A link that leads nowhere would be followed by the writer's open and
// create its target: it takes the name as much as a file does.
bool inUse(const std::string& path, const PathTaken& taken) {
  struct stat entry;
  return ::lstat(path.c_str(), &entry) == 0 || (taken && taken(path));
}
}  // namespace

std::string uniquePath(const std::string& folder, const std::string& stem, const std::string& ending,
                       const PathTaken& taken) {
  const std::string base = folder.empty() || folder.back() == '/' ? folder + stem : folder + '/' + stem;
  std::string path = base + ending;
  for (int n = 2; inUse(path, taken); ++n) path = base + '_' + std::to_string(n) + ending;
  return path;
}

}  // namespace kelmbase
