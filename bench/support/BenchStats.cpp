/*
 * Reduces timing samples to single figures and prints them beside a baseline and a goal.
 */
#include "BenchStats.h"

#include <time.h>

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace benchsupport {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Counts only the calling thread's processor time; sleeping and waiting add nothing.
double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Takes the nearest sample without interpolating; an empty list gives 0. For four samples and p =
// 0.5 the index is 0.5 * 3 + 0.5 = 2, the upper middle one.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

QString loadAverage() {
  QFile file(QStringLiteral("/proc/loadavg"));
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
  const QList<QByteArray> fields = file.readAll().split(' ');
  return fields.size() >= 3 ? QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2])
                            : QStringLiteral("unknown");
}

void report(const char* what, double ours, double base, double goalMs) {
  std::printf("%-40s %9.2f ms  baseline %9.2f ms  ratio %5.2f  goal %6.0f ms %s\n", what, ours, base,
              base > 0 ? ours / base : 0.0, goalMs, ours <= goalMs ? "met" : "MISSED");
}

void report(const char* what, double ours, double base, double goalMs, double maxRatio) {
  const double ratio = base > 0 ? ours / base : 0.0;
  // Without a baseline the ratio is printed as 0, so base > 0 is required to keep that from
  // passing as met.
  const bool met = ours <= goalMs && base > 0 && ratio <= maxRatio;
  std::printf("%-40s %9.2f ms  baseline %9.2f ms  ratio %5.2f  goal %6.0f ms, x%.1f %s\n", what, ours, base,
              ratio, goalMs, maxRatio, met ? "met" : "MISSED");
}

}  // namespace benchsupport
