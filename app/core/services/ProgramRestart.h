// Restarting the program from a page: the page stores what changed, then
// asks here; the event loop ends with kExitCode, which the shell turns into a
// new start. The shell installs what must happen first (recording the open
// live views); tests install a request hook in place of ending the loop.
// Threads: GUI thread only.
#pragma once

#include <functional>

namespace ProgramRestart {
constexpr int kExitCode = 799;

// Runs before the loop ends on a request that asks for it (the live pages
// are recorded for the next start); empty: nothing.
void setBeforeRestart(std::function<void()> before);
// Replaces ending the event loop (tests); empty: QCoreApplication::exit.
void setExitHook(std::function<void(int code)> hook);
// Ends the event loop with kExitCode, after the installed step when
// recordLivePages is set.
void request(bool recordLivePages = false);
}  // namespace ProgramRestart
