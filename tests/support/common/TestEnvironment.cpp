// Linked into every test program: sets the environment the tests expect
// before main() runs, so a test started by hand behaves like one started by
// ctest. Values already set in the environment win.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The program's event loop (EventLoopChoice): Qt's own, not GLib's.
    setenv("QT_NO_GLIB", "1", 0);
    setenv("KELM_BUILD_DIR", KELM_TEST_BUILD_DIR, 0);
    setenv("KELM_SOURCE_DIR", KELM_TEST_SOURCE_DIR, 0);
  }
};
const TestEnvironment g_testEnvironment;
}  // namespace
