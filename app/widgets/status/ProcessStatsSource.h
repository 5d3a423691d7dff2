// Where the system state strip reads its figures: the process's own /proc
// files, the monotonic clock and the machine's constants. Tests hand the
// strip a source of their own with chosen texts and times.
// The strip calls it on the GUI thread; the real source only reads procfs.
#pragma once

#include <QByteArray>
#include <cstdint>

class ProcessStatsSource {
 public:
  virtual ~ProcessStatsSource() = default;
  virtual QByteArray processStat() const;   // /proc/self/stat
  virtual QByteArray systemStat() const;    // /proc/stat
  virtual QByteArray processStatm() const;  // /proc/self/statm
  virtual uint64_t monotonicMs() const;
  virtual int processors() const;
  virtual long ticksPerSecond() const;
  virtual long pageSize() const;
};
