#include "plivex/AudioThread.h"

namespace plivex {

namespace {
class OwnedThread {
 public:
  OwnedThread() {
    m_thread.setObjectName("plivex-audio");
    m_thread.start();
  }
  ~OwnedThread() {
    m_thread.quit();
    m_thread.wait();
  }
  QThread m_thread;
};
}  // namespace

QThread* AudioThread::instance() {
  static OwnedThread owned;  // thread-safe initialisation
  return &owned.m_thread;
}

}  // namespace plivex
