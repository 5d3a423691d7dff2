// The program from start-up to shut-down: the one place that knows the order
// in which the program's singletons come and go.
// Threads: GUI thread (the thread of main()).
#pragma once

class NorvProgram {
 public:
  // Runs the program; returns the process exit code.
  static int run(int argc, char** argv);
};
