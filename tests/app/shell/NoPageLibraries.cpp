// The shell's tests run the program's start-up without the page libraries:
// each test registers the pages it needs (or fakes of them) itself.
#include "core/pages/PageRegistry.h"
#include "shell/PageLibraries.h"

void registerPageLibraries(PageRegistry&) {}
