// The number of file descriptors the process has open, for tests that a
// repeated operation leaves none behind. Linux only (/proc/self/fd).
#pragma once

#include <dirent.h>

namespace kelmtest {

// Entries of /proc/self/fd, without the one this walk opens itself; -1 when
// the folder cannot be read.
inline int openDescriptorCount() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int n = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] != '.') ++n;
  }
  closedir(dir);
  return n - 1;
}

}  // namespace kelmtest
