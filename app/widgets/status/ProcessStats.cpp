#include "widgets/status/ProcessStats.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <limits>

namespace ProcessStats {
namespace {
// Positions after the closing parenthesis of the command name in
// /proc/<pid>/stat: field 3 (state) is index 0, so utime (14) and stime (15)
// are 11 and 12.
constexpr qsizetype kUtimeAfterName = 11;
constexpr qsizetype kStimeAfterName = 12;
// /proc/stat's cpu line: user nice system idle iowait irq softirq steal;
// guest times are already inside user and nice.
constexpr qsizetype kCountedStates = 8;
constexpr qsizetype kIdleState = 3;
constexpr qsizetype kIowaitState = 4;
// Fewer states than these means the line is not what it should be.
constexpr qsizetype kMinimumStates = 4;

constexpr uint64_t kBytesPerMb = 1024 * 1024;
// The kernel keeps 15 bytes of a command name (TASK_COMM_LEN less the NUL).
constexpr qsizetype kCommBytes = 15;
// A comm file is one short line; anything longer is not one.
constexpr qint64 kMaxCommFileBytes = 64;

std::optional<uint64_t> number(const QByteArray& text) {
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  return ok ? std::optional<uint64_t>(value) : std::nullopt;
}
}  // namespace

std::optional<uint64_t> processCpuTicks(const QByteArray& statText) {
  // The command name may hold spaces and parentheses: the fields start after
  // its last closing parenthesis.
  const qsizetype close = statText.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  const QList<QByteArray> fields = statText.mid(close + 1).simplified().split(' ');
  if (fields.size() <= kStimeAfterName) return std::nullopt;
  const auto user = number(fields.at(kUtimeAfterName));
  const auto system = number(fields.at(kStimeAfterName));
  if (!user || !system) return std::nullopt;
  return *user + *system;
}

std::optional<SystemTimes> systemTimes(const QByteArray& procStatText) {
  const qsizetype end = procStatText.indexOf('\n');
  const QList<QByteArray> fields =
      procStatText.left(end < 0 ? procStatText.size() : end).simplified().split(' ');
  if (fields.isEmpty() || fields.first() != "cpu" || fields.size() - 1 < kMinimumStates) return std::nullopt;
  SystemTimes times;
  for (qsizetype i = 0; i < kCountedStates && i + 1 < fields.size(); ++i) {
    const auto value = number(fields.at(i + 1));
    if (!value) return std::nullopt;
    times.total += *value;
    if (i == kIdleState || i == kIowaitState) times.idle += *value;
  }
  return times;
}

std::optional<uint64_t> residentPages(const QByteArray& statmText) {
  const QList<QByteArray> fields = statmText.simplified().split(' ');
  if (fields.size() < 2) return std::nullopt;
  return number(fields.at(1));
}

std::optional<int64_t> residentMegabytes(const QByteArray& statmText, long pageSize) {
  const auto pages = residentPages(statmText);
  if (!pages || pageSize <= 0) return std::nullopt;
  if (*pages > std::numeric_limits<uint64_t>::max() / uint64_t(pageSize)) return std::nullopt;
  const uint64_t megabytes = *pages * uint64_t(pageSize) / kBytesPerMb;
  if (megabytes > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
  return int64_t(megabytes);
}

int processIdByName(const QString& name, const QString& procRoot) {
  if (name.isEmpty() || name.contains(QLatin1Char('/'))) return 0;
  const QByteArray wanted = name.toUtf8().left(kCommBytes);
  int found = 0;
  const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool ok = false;
    const int pid = entry.toInt(&ok);
    if (!ok || pid <= 0 || (found != 0 && pid >= found)) continue;
    // A process may end between the listing and the read: its file is gone.
    QFile comm(procRoot + QLatin1Char('/') + entry + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) continue;
    QByteArray text = comm.read(kMaxCommFileBytes);
    if (text.endsWith('\n')) text.chop(1);
    if (text == wanted) found = pid;
  }
  return found;
}

int processUsage(uint64_t cpuMsBefore, uint64_t cpuMsNow, uint64_t elapsedMs, int processors) {
  if (elapsedMs == 0 || processors <= 0) return -1;
  // A counter that went backwards (another process behind the same pid) is
  // no usage, not a huge one.
  const uint64_t used = cpuMsNow >= cpuMsBefore ? cpuMsNow - cpuMsBefore : 0;
  const uint64_t usage = used * 100 / elapsedMs / uint64_t(processors);
  return usage > 100 ? 0 : int(usage);
}

int systemUsage(const SystemTimes& before, const SystemTimes& now) {
  if (now.total <= before.total || now.idle < before.idle) return -1;
  const uint64_t total = now.total - before.total;
  const uint64_t idle = now.idle - before.idle;
  if (idle > total) return -1;
  return int((total - idle) * 100 / total);
}

QString percentText(int percent) { return QStringLiteral("   %1%").arg(percent); }

QString megabyteText(int64_t megabytes) { return QStringLiteral("   %1MB").arg(megabytes); }

}  // namespace ProcessStats
