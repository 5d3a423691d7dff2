// The picture size of a JPEG, decoded with libavcodec: what the simulator's
// snapshots and picture records are checked by.
#pragma once

#include <string>
#include <utility>

namespace simtest {

// Width and height; 0 x 0 when the bytes do not decode as a JPEG.
std::pair<int, int> jpegSize(const std::string& jpeg);

}  // namespace simtest
