// The program Norvdesk: everything from start-up to shut-down is the shell's.
#include "shell/NorvProgram.h"

int main(int argc, char** argv) { return NorvProgram::run(argc, argv); }
