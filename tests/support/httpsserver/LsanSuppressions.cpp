// Compiled into every test program that links the HTTPS test server.
//
// OpenSSL keeps state per thread (error queue, random generators) and frees
// it when the thread ends. Now and then, for a thread that did TLS through
// Qt (the server's thread, Qt's own HTTP thread of a network access manager),
// that state is not freed at thread exit: a few KiB allocated and lost inside
// libcrypto, never reachable from our code. Our own objects are Qt objects,
// so a leak of ours still shows with its Qt frames. The sanitizer runtime
// looks the function up by name, so it stays visible whatever the build's
// default visibility is.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libcrypto.so\n";
}
