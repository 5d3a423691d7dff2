#include "LastError.h"

namespace camlex {

namespace {
thread_local int t_lastError = 0;
}

void setLastError(int code) { t_lastError = code; }
int lastError() { return t_lastError; }

}  // namespace camlex
