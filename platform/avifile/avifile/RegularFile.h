// Removing files that this library wrote.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace avifile {

// Removes path only when it is a regular file: a target or side-file name
// that points at a device node, a pipe or a folder is never deleted.
inline void removeRegularFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
    std::filesystem::remove(path, ec);
}

}  // namespace avifile
