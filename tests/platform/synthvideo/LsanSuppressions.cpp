// libx265 does not free some frame-filter buffers when an encoder closes
// (inside the library, not ours); the leak checker is told so here, where
// every H.265 encoding test links it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }
