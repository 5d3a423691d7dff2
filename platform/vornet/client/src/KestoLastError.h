// The SDK's last error, kept per calling thread so concurrent calls do not
// overwrite each other's codes.
#pragma once

namespace vornet {

void setLastError(int code);
int lastError();
// Sets the code and returns 0, the failure value of most calls.
inline int failWith(int code) {
  setLastError(code);
  return 0;
}

}  // namespace vornet
