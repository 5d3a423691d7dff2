#include "core/CWriteLogThread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "kelmconf/KelmPaths.h"
#include "kelmconf/PrivateFiles.h"

namespace {
kelmbase::ExplicitSingleton<CWriteLogThread> g_writer;
}  // namespace

CWriteLogThread* CWriteLogThread::Instance() {
  return g_writer.instance([] { return new CWriteLogThread(); });
}

CWriteLogThread* CWriteLogThread::current() { return g_writer.current(); }

void CWriteLogThread::UnInstance() { g_writer.release(); }

bool CWriteLogThread::append(const QString& line) {
  auto writer = g_writer.lease();
  if (!writer) return false;
  writer->appendLog(line);
  return true;
}

CWriteLogThread::CWriteLogThread() {
  const QString dir = KelmPaths::errorLogDir();
  PrivateFiles::makeFolder(dir);
  const QString stamp = QDateTime::currentDateTimeUtc().toLocalTime().toString("yyyy_MM_dd_hh_mm_ss");
  m_fileName = dir + QStringLiteral("/Norv_Error_Log_") + stamp + QStringLiteral(".txt");
  m_queue.append(QString::fromLatin1(kHeaderLine));
  start(QThread::InheritPriority);
}

CWriteLogThread::~CWriteLogThread() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  // The loop writes what is queued before it ends; a log must not lose its
  // last lines because the engine is shutting down.
  wait();
}

void CWriteLogThread::appendLog(const QString& line) {
  {
    std::lock_guard lock(m_mutex);
    m_queue.append(line);
  }
  m_wake.notify_one();
}

void CWriteLogThread::run() {
  for (;;) {
    QStringList batch;
    bool stopping;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait_for(lock, std::chrono::milliseconds(kIdleSleepMs),
                      [this] { return !m_queue.isEmpty() || m_stop; });
      batch.swap(m_queue);
      stopping = m_stop;
    }
    if (!batch.isEmpty()) writeLines(batch);
    if (stopping) {
      std::lock_guard lock(m_mutex);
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
