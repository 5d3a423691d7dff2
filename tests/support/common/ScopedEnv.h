// Sets an environment variable for one scope and puts back what was there
// (or unsets it) when the scope ends, so a test that points the program at
// its own folders leaves the next test's environment as it found it.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace kelmtest {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const QByteArray& value)
      : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedEnv() {
    if (m_had)
      qputenv(m_name, m_old);
    else
      qunsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  bool m_had;
  QByteArray m_old;
};

}  // namespace kelmtest
