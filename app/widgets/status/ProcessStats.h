// The figures of the system state strip, read from /proc: the process's own
// processor time (/proc/self/stat), the whole machine's processor times
// (/proc/stat) and the process's resident memory (/proc/self/statm).
// The parsers take the files' text and refuse anything malformed (nullopt);
// the usage rules are plain functions, so tests drive every case with texts
// and times of their own. Reading procfs files is cheap and never blocks, so
// the strip samples on a timer of the GUI thread.
// Any thread may call these; nothing here keeps state.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace ProcessStats {

// Usage at or above which a figure is shown in red.
constexpr int kHighCpuPercent = 90;
constexpr int64_t kHighMemoryMb = 1024;

struct SystemTimes {
  uint64_t idle = 0;   // idle + iowait, in clock ticks
  uint64_t total = 0;  // every counted state, in clock ticks
};

// utime + stime (clock ticks) from /proc/<pid>/stat.
std::optional<uint64_t> processCpuTicks(const QByteArray& statText);
// The "cpu" line of /proc/stat.
std::optional<SystemTimes> systemTimes(const QByteArray& procStatText);
// The resident page count (second field) of /proc/<pid>/statm.
std::optional<uint64_t> residentPages(const QByteArray& statmText);
// The resident set in whole megabytes (truncated) from a statm text and the
// page size; nullopt for a malformed text, a page size that is not positive
// or a product that does not fit.
std::optional<int64_t> residentMegabytes(const QByteArray& statmText, long pageSize);

// The id of a running process whose command name (/proc/<pid>/comm, which
// the kernel cuts to 15 bytes) is name, the lowest such id; 0 when none runs
// or the name is empty or holds a '/'. procRoot is the procfs mount (tests
// give a folder of their own).
int processIdByName(const QString& name, const QString& procRoot = QStringLiteral("/proc"));

// Per cent of all processors the process used between two samples:
// (cpu ms used) x 100 / elapsed ms / processor count, in whole numbers.
// -1 when elapsed is 0 or the processor count is not positive; a result
// above 100 (a first sample against a stale start) counts as 0.
int processUsage(uint64_t cpuMsBefore, uint64_t cpuMsNow, uint64_t elapsedMs, int processors);
// Per cent of the machine that was busy between two samples, or -1 when no
// time passed or the counters went backwards.
int systemUsage(const SystemTimes& before, const SystemTimes& now);

// The strip's texts: "   <n>%" and "   <n>MB" (three leading spaces).
QString percentText(int percent);
QString megabyteText(int64_t megabytes);

}  // namespace ProcessStats
