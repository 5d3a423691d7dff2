// Joins finished downloads into larger files on a worker thread.
//
// The list hands each finished file in (add, GUI thread) under its row; a
// run (start) takes a snapshot of what is pending and appends those files,
// in row order, to "<folder>/<device>_<channel>_yyyyMMdd_hhmmss.h265x",
// beginning a new file before one would pass the limit (2 GiB), and deletes
// each source once it has been copied whole. Files handed in during a run
// wait for the next one; a running merge is never stopped to start another.
// A copy that fails or is stopped is cut back off the output, and an output
// that cannot be opened or written (a full disk) is named in the finish.
//
// Threads: add, start, stop and the destructor on the GUI thread; the run
// on a CNorvThread. The pending map is under m_mutex, the stop request and
// the running flag are atomic, and the results leave the worker only as
// signals (queued to the GUI thread).
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

class CNorvThread;

class DownloadMerger : public QObject {
  Q_OBJECT

 public:
  struct Entry {
    int deviceId = 0;
    int channel = 0;
    // The device's name as it was when the file finished.
    QString deviceName;
    QString savedPath;
    int64_t start = 0;
    int64_t end = 0;
  };
  using Clock = std::function<QDateTime()>;

  // A merged file never passes this size.
  static constexpr int64_t kDefaultLimit = 2147483648LL;
  static constexpr int kBlockBytes = 131072;
  // How long stop waits for the worker to notice its request.
  static constexpr int kStopWaitMs = 1000;

  explicit DownloadMerger(QObject* parent = nullptr);
  // Asks a running merge to stop and waits for the worker to end.
  ~DownloadMerger() override;

  void setLimit(int64_t bytes) { m_limit = bytes; }
  void setClock(Clock clock) { m_clock = std::move(clock); }
  // Stores (or replaces) the finished file of a row.
  void add(int row, const Entry& entry);
  int pendingCount() const;
  bool isRunning() const { return m_running.load(); }
  // Starts a run over the pending files into folder; false while one runs.
  bool start(const QString& folder);
  // Asks a running merge to stop; waits at most kStopWaitMs.
  void stop();
  // The output of a device channel at a time stamp.
  static QString outputPath(const QString& folder, const QString& deviceName, int channel,
                            const QString& stamp);

 signals:
  // A source was copied whole into output and deleted.
  void rowMerged(int row, QString source, QString output);
  // The end of a run that was not stopped: sources merged, sources left, and
  // the output that could not be opened or written (empty when none).
  void mergeFinished(int merged, int failed, QString failedOutput);

 private:
  static int threadProc(void* user);
  void run();
  enum class Appended { Whole, SourceFailed, OutputUnopened, OutputUnwritten, Stopped };
  // Appends source to output. Unless it went whole, the output is cut back
  // to its old size.
  Appended append(const QString& source, const QString& output);
  QString chooseOutput(const Entry& entry, int64_t sourceSize, QString* stamp) const;

  mutable std::mutex m_mutex;
  std::map<int, Entry> m_pending;
  std::map<int, Entry> m_runSet;
  QString m_folder;
  int64_t m_limit = kDefaultLimit;
  Clock m_clock;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stop{false};
  CNorvThread* m_thread;
};
