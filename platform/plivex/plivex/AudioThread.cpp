#include "plivex/AudioThread.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "plivex/PlayerLog.h"

namespace plivex {

namespace {
// The audio thread only starts, stops and feeds sinks and sources, each a
// few milliseconds; a call not done by then finds a sound server that hangs,
// and the caller (an API thread) goes on rather than freeze with it.
constexpr auto kCallDeadline = std::chrono::seconds(5);

class Holder {
 public:
  Holder() {
    m_thread->setObjectName("plivex-audio");
    m_thread->start();
    // The audio thread's object from now on, and deleted there.
    m_root = new QObject;
    m_root->moveToThread(m_thread);
    // Qt Multimedia's globals (its sound-server connection) are made now,
    // while this holder is still being made: the globals are then torn down
    // after the holder at process exit, never under a sink still running.
    run([](QObject*) { QMediaDevices::audioOutputs(); });
    // When the application object goes away, before any global.
    qAddPostRoutine(&AudioThread::shutdown);
  }
  ~Holder() { shutdown(); }

  bool call(std::function<void(QObject*)> work) {
    if (QThread::currentThread() == m_thread) {
      // On the audio thread (a capture callback, or the teardown itself).
      if (!m_root) return false;
      work(m_root);
      return true;
    }
    std::lock_guard lock(m_mutex);
    if (m_stopped) return false;
    return run(std::move(work));
  }

  void post(std::function<void(QObject*)> work) {
    std::lock_guard lock(m_mutex);
    if (m_stopped) return;
    QObject* root = m_root;
    QMetaObject::invokeMethod(
        root, [root, work = std::move(work)] { work(root); }, Qt::QueuedConnection);
  }

  void shutdown() {
    {
      std::lock_guard lock(m_mutex);
      if (m_stopped) return;
      m_stopped = true;
    }
    // Queued after every post made before the flag was set.
    run([this](QObject* root) {
      m_root = nullptr;
      delete root;  // and with it every sink and source
    });
    m_thread->quit();
    if (!m_thread->wait(QDeadlineTimer(kCallDeadline)))
      qCWarning(lcPlayer) << "AudioThread: the audio thread did not stop in time";
  }

 private:
  struct Done {
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
  };

  // Runs on the audio thread and waits, up to the deadline.
  bool run(std::function<void(QObject*)> work) {
    auto done = std::make_shared<Done>();
    QObject* root = m_root;
    QMetaObject::invokeMethod(
        root,
        [root, done, work = std::move(work)] {
          work(root);
          std::lock_guard lock(done->mutex);
          done->done = true;
          done->cv.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(done->mutex);
    if (done->cv.wait_for(lock, kCallDeadline, [&] { return done->done; })) return true;
    qCWarning(lcPlayer) << "AudioThread: the audio thread did not answer in time";
    return false;
  }

  // Never deleted: a thread that did not stop in time must not be, and the
  // holder lives to process exit anyway.
  QThread* m_thread = new QThread;
  QObject* m_root = nullptr;  // audio thread once made; null once deleted
  std::mutex m_mutex;         // held across a call, so a shutdown waits for it
  bool m_stopped = false;
};

Holder& holder() {
  static Holder h;  // thread-safe initialisation; made on first use of sound
  return h;
}
}  // namespace

bool AudioThread::call(std::function<void(QObject*)> work) { return holder().call(std::move(work)); }

void AudioThread::post(std::function<void(QObject*)> work) { holder().post(std::move(work)); }

void AudioThread::shutdown() { holder().shutdown(); }

}  // namespace plivex
