// The library's last error, kept per calling thread so concurrent calls do
// not overwrite each other's codes.
#pragma once

namespace camlex {

void setLastError(int code);
int lastError();
// Sets the code and returns 0, the failure value of most calls.
inline int failWith(int code) {
  setLastError(code);
  return 0;
}

}  // namespace camlex
