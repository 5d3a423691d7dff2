#include "core/CWriteLogThread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/KelmPaths.h"

namespace {
QMutex g_writerMutex;
std::atomic<CWriteLogThread*> g_writer{nullptr};
}  // namespace

CWriteLogThread* CWriteLogThread::Instance() {
  CWriteLogThread* w = g_writer.load(std::memory_order_acquire);
  if (w) return w;
  QMutexLocker lock(&g_writerMutex);
  w = g_writer.load(std::memory_order_relaxed);
  if (!w) {
    w = new CWriteLogThread();
    g_writer.store(w, std::memory_order_release);
  }
  return w;
}

CWriteLogThread* CWriteLogThread::current() { return g_writer.load(std::memory_order_acquire); }

void CWriteLogThread::UnInstance() {
  QMutexLocker lock(&g_writerMutex);
  delete g_writer.exchange(nullptr);
}

CWriteLogThread::CWriteLogThread() {
  const QString dir = KelmPaths::errorLogDir();
  QDir().mkpath(dir);
  const QString stamp = QDateTime::currentDateTimeUtc().toLocalTime().toString("yyyy_MM_dd_hh_mm_ss");
  m_fileName = dir + QStringLiteral("/Norv_Error_Log_") + stamp + QStringLiteral(".txt");
  m_queue.append(QString::fromLatin1(kHeaderLine));
  start(QThread::InheritPriority);
}

CWriteLogThread::~CWriteLogThread() {
  {
    QMutexLocker lock(&m_mutex);
    m_stop = true;
    m_wake.wakeAll();
  }
  // The loop writes what is queued before it ends; a log must not lose its
  // last lines because the engine is shutting down.
  wait();
}

void CWriteLogThread::appendLog(const QString& line) {
  QMutexLocker lock(&m_mutex);
  m_queue.append(line);
  m_wake.wakeOne();
}

void CWriteLogThread::run() {
  for (;;) {
    QStringList batch;
    bool stopping;
    {
      QMutexLocker lock(&m_mutex);
      if (m_queue.isEmpty() && !m_stop) m_wake.wait(&m_mutex, kIdleSleepMs);
      batch.swap(m_queue);
      stopping = m_stop;
    }
    if (!batch.isEmpty()) writeLines(batch);
    if (stopping) {
      QMutexLocker lock(&m_mutex);
      if (m_queue.isEmpty()) return;
    }
  }
}

void CWriteLogThread::writeLines(const QStringList& lines) {
  QFile file(m_fileName);
  // A file deleted meanwhile is created again (without the header line). A
  // folder that cannot be written loses the lines: the writer has nowhere to
  // report its own failures.
  if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) return;
  QByteArray bytes;
  for (const QString& line : lines) {
    QByteArray utf8 = line.toUtf8();
    // Up to the first zero byte, as a C string would be.
    const int nul = utf8.indexOf('\0');
    if (nul >= 0) utf8.truncate(nul);
    bytes += utf8;
    bytes += "\r\n";
  }
  file.write(bytes);
  file.close();
}
