// The main of test programs that talk to a sound server. The sound client
// library's teardown at process exit races with its own event thread and
// now and then aborts after every test has passed; nothing of that teardown
// is under test, so the program ends without running static destructors.
// Leaks are still checked, explicitly, before it ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELM_HAS_LSAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KELM_HAS_LSAN 1
#endif
#ifdef KELM_HAS_LSAN
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
#ifdef KELM_HAS_LSAN
  // Reports and ends the process with the sanitizer's exit code on a leak
  // (when leak detection is on).
  __lsan_do_leak_check();
#endif
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::_Exit(result);
}
