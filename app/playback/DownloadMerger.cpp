/*
 * Joins downloaded files into larger ones on a worker thread. add collects entries by row under
 * the mutex, start hands them over as the run's set, and run appends them in ascending row order,
 * removing each source once it is wholly copied. Entries of one device and channel share an output
 * because the name is built from these and a stamp kept for the whole run, until the size limit
 * forces a new one. The signals are emitted from the worker.
 */
#include "DownloadMerger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "PlaybackLog.h"
#include "core/services/CNorvThread.h"
#include "kelmconf/PathSanitizer.h"

namespace {

const char* const kStampFormat = "yyyyMMdd_hhmmss";
const char* const kMergedSuffix = ".h265x";

int64_t sizeOf(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.size() : 0;
}

}  // namespace

DownloadMerger::DownloadMerger(QObject* parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }), m_thread(new CNorvThread) {
  m_thread->setThreadFunc(&DownloadMerger::threadProc, this);
}

DownloadMerger::~DownloadMerger() {
  // run works on this object's members, so the worker has to end before they go; this wait is
  // given no time limit, unlike the one in stop.
  m_stop = true;
  m_thread->wait();
  delete m_thread;
}

// A second entry for the same row replaces the first. Entries added during a run wait for the next
// start.
void DownloadMerger::add(int row, const Entry& entry) {
  std::lock_guard lock(m_mutex);
  m_pending[row] = entry;
}

int DownloadMerger::pendingCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_pending.size());
}

bool DownloadMerger::start(const QString& folder) {
  if (m_running) return false;
  // A worker that outlived an earlier stop's wait ends before a new run.
  m_thread->wait();
  {
    std::lock_guard lock(m_mutex);
    m_runSet = std::exchange(m_pending, {});
  }
  m_folder = folder;
  m_stop = false;
  m_running = true;
  m_thread->start();
  return true;
}

// The worker may still be busy when the wait runs out. m_running stays true until run ends, and
// start refuses until then.
void DownloadMerger::stop() {
  if (!m_running) return;
  m_stop = true;
  m_thread->wait(kStopWaitMs);
}

QString DownloadMerger::outputPath(const QString& folder, const QString& deviceName, int channel,
                                   const QString& stamp) {
  const QString device = PathSanitizer::safeComponent(deviceName, QStringLiteral("device"));
  return QDir(folder).filePath(
      QStringLiteral("%1_%2_%3%4").arg(device).arg(channel).arg(stamp, kMergedSuffix));
}

int DownloadMerger::threadProc(void* user) {
  static_cast<DownloadMerger*>(user)->run();
  return 1;
}

// The stamp goes in and out: when an output is full, the fresh stamp also names the outputs of the
// entries that follow.
QString DownloadMerger::chooseOutput(const Entry& entry, int64_t sourceSize, QString* stamp) const {
  QString output = outputPath(m_folder, entry.deviceName, entry.channel, *stamp);
  auto fits = [&](const QString& path) {
    // With a limit of 1000, a 700-byte output refuses a 400-byte source. A path not yet in use
    // fits whatever the source's size, so a source above the limit gets a file of its own and the
    // numbering below comes to an end.
    return !QFile::exists(path) || sizeOf(path) + sourceSize <= m_limit;
  };
  if (fits(output)) return output;
  *stamp = m_clock().toString(QLatin1String(kStampFormat));
  output = outputPath(m_folder, entry.deviceName, entry.channel, *stamp);
  // Within the same second the fresh name is the old one: number it.
  const QString base = output.chopped(int(qstrlen(kMergedSuffix)));
  for (int n = 1; !fits(output); ++n) output = QStringLiteral("%1_%2%3").arg(base).arg(n).arg(kMergedSuffix);
  return output;
}

DownloadMerger::Appended DownloadMerger::append(const QString& source, const QString& output) {
  // Unbuffered: the blocks are large already, and a write that fails (a full
  // disk) must fail here, not in a buffer that would refuse the cut-back too.
  QFile out(output);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    return Appended::OutputUnopened;
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return Appended::SourceFailed;
  const int64_t before = out.size();
  std::vector<char> block(kBlockBytes);
  Appended result = Appended::Whole;
  for (;;) {
    const qint64 got = in.read(block.data(), kBlockBytes);
    if (got < 0) {
      result = Appended::SourceFailed;
      break;
    }
    if (got == 0) break;
    if (out.write(block.data(), got) != got) {
      result = Appended::OutputUnwritten;
      break;
    }
    if (m_stop) {
      // A stop that arrives with the last block already written leaves the result Whole, so the
      // finished copy still counts.
      if (!in.atEnd()) result = Appended::Stopped;
      break;
    }
  }
  if (result != Appended::Whole) {
    // Back at its former size, the output holds no part of a source that failed; the source itself
    // stays on disk.
    if (out.resize(before))
      qCWarning(lcPlayback) << "DownloadMerger: copy of" << source << "into" << output << "cut back";
    else
      qCWarning(lcPlayback) << "DownloadMerger: copy of" << source << "into" << output
                            << "failed and cannot be cut back:" << out.errorString();
  }
  return result;
}

void DownloadMerger::run() {
  std::map<int, Entry> entries;
  {
    std::lock_guard lock(m_mutex);
    entries = std::exchange(m_runSet, {});
  }
  QString stamp = m_clock().toString(QLatin1String(kStampFormat));
  int merged = 0;
  int failed = 0;
  QString failedOutput;
  for (auto it = entries.begin(); it != entries.end() && !m_stop; ++it) {
    const Entry& entry = it->second;
    if (!QFile::exists(entry.savedPath)) {
      ++failed;
      continue;
    }
    const QString output = chooseOutput(entry, sizeOf(entry.savedPath), &stamp);
    qCDebug(lcPlayback) << "_____________Merge File____" << output << "____src____" << entry.savedPath;
    const Appended appended = append(entry.savedPath, output);
    if (appended == Appended::Whole) {
      // Only after a whole copy, and after append has returned and so closed both files, as
      // Windows does not remove an open one.
      QFile::remove(entry.savedPath);
      ++merged;
      emit rowMerged(it->first, entry.savedPath, output);
      continue;
    }
    if (appended == Appended::OutputUnopened || appended == Appended::OutputUnwritten) failedOutput = output;
    if (appended == Appended::OutputUnopened) {
      // An output that cannot be opened ends the run, and this entry and those after it count as
      // failed: 3 when it is the third of five. A failed write costs only its own entry.
      failed += int(std::distance(it, entries.end()));
      break;
    }
    ++failed;
  }
  qCDebug(lcPlayback) << "_____________Merge File Finish______";
  const bool stopped = m_stop;
  // Cleared before the signal, so a receiver on another thread can call start again; start first
  // waits for this thread to end. A stopped run sends no mergeFinished, though rowMerged has gone
  // out for the rows it completed.
  m_running = false;
  if (!stopped) emit mergeFinished(merged, failed, failedOutput);
}
