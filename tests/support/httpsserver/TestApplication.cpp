/*
 * Returns the process's QCoreApplication or creates one, with static argc and argv because Qt
 * requires them to outlive it.
 */
#include "TestApplication.h"

namespace kelmtest {

QCoreApplication& ensureCoreApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return *existing;
  static int argc = 1;
  static char name[] = "kelm-test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);  // lives to process exit
  return *application;
}

}  // namespace kelmtest
