#include "shell/NorvProgram.h"

#include <QApplication>

#include "core/pages/PageRegistry.h"
#include "shell/PageLibraries.h"

int NorvProgram::run(int argc, char** argv) {
  QApplication application(argc, argv);
  registerPageLibraries(PageRegistry::instance());
  return 0;
}
