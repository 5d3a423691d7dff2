#include "device/MapSdkError.h"

#include <cstdio>
#include <optional>

namespace {

struct ErrorRow {
  int code;
  std::optional<int> deviceSdk;  // kind 0, 8, 9
  std::optional<int> onvif;      // kind 1
};

constexpr std::nullopt_t kNone = std::nullopt;

// Library codes and their engine codes. Note the crossed pair -11404/-11405
// between the two libraries.
const ErrorRow kRows[] = {
    {-1005, -41, kNone},
    {-1012, -41, kNone},
    {-1014, -25, kNone},
    {-10000, -25, -11},
    {-10001, -11, kNone},
    {-10002, -1, -1},
    {-10005, -4, -4},
    {-10006, kNone, -17},
    {-10007, -2, kNone},
    {-10012, kNone, -3},
    {-10013, kNone, -10},
    {-10015, kNone, -18},
    {-10016, kNone, -18},
    {-11000, -25, kNone},
    {-11001, -25, kNone},
    {-11200, -10, kNone},
    {-11202, -10, kNone},
    {-11201, -21, kNone},
    {-11300, -15, -15},
    {-11301, -7, -7},
    {-11302, -8, -8},
    {-11303, -27, -27},
    {-11304, -28, -28},
    {-11306, -3, kNone},
    {-11307, -3, kNone},
    {-11314, -7, -7},
    {-11315, -7, -7},
    {-11318, -7, kNone},
    {-11400, -100, kNone},
    {-11401, -100, -100},
    {-11402, kNone, -100},
    {-11404, -40, -41},
    {-11405, -41, -40},
    {-11613, -4, kNone},
    {-12001, -4, kNone},
    {-11700, -42, kNone},
    {-11701, -43, kNone},
    // A device's answers to account changes reach the account pages as
    // they are: each has its message there.
    {-1006, -1006, kNone},
    {-1007, -1007, kNone},
    {-1008, -1008, kNone},
    {-1009, -1009, kNone},
    {-1010, -1010, kNone},
    {-1011, -1011, kNone},
    {-1013, -1013, kNone},
};

std::optional<int> lookUp(int code, bool onvif) {
  for (const auto& row : kRows) {
    if (row.code == code) return onvif ? row.onvif : row.deviceSdk;
  }
  return std::nullopt;
}

}  // namespace

int MapSdkError(int code, int kind) {
  if (kind == 0 || kind == 8 || kind == 9) {
    if (code >= 0) return 1;
    if (auto mapped = lookUp(code, false)) return *mapped;
    std::printf("sdk untreased error = %d\n", code);
    std::fflush(stdout);
    return 0;
  }
  if (kind == 1) {
    if (code < 0) {
      if (auto mapped = lookUp(code, true)) return *mapped;
    }
    std::printf("onvif sdk untreased error = %d\n", code);
    std::fflush(stdout);
    return 0;
  }
  return 0;
}
