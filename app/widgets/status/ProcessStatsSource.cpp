#include "widgets/status/ProcessStatsSource.h"

#include <unistd.h>

#include <QFile>
#include <chrono>
#include <thread>

namespace {
// procfs files are generated on read and report a size of 0: read to the end
// with a bound far above their real size.
constexpr qint64 kMaxProcFileBytes = 64 * 1024;

QByteArray readProcFile(const char* path) {
  QFile file(QString::fromLatin1(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.read(kMaxProcFileBytes);
}
}  // namespace

QByteArray ProcessStatsSource::processStat() const { return readProcFile("/proc/self/stat"); }

QByteArray ProcessStatsSource::systemStat() const { return readProcFile("/proc/stat"); }

QByteArray ProcessStatsSource::processStatm() const { return readProcFile("/proc/self/statm"); }

uint64_t ProcessStatsSource::monotonicMs() const {
  using namespace std::chrono;
  return uint64_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int ProcessStatsSource::processors() const { return int(std::thread::hardware_concurrency()); }

long ProcessStatsSource::ticksPerSecond() const { return sysconf(_SC_CLK_TCK); }

long ProcessStatsSource::pageSize() const { return sysconf(_SC_PAGESIZE); }
