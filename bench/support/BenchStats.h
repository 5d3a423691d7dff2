// Timings as the benchmarks report them: milliseconds, percentiles of a run,
// and one line per measurement against the baseline of the same run.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <vector>

namespace benchsupport {

// Milliseconds since the timer started, with its nanoseconds kept.
double ms(const QElapsedTimer& t);

// Milliseconds that act takes together with the event loop's next turn
// (the layout and paint it caused).
template <typename F>
double timedTurn(F&& act) {
  QElapsedTimer timer;
  timer.start();
  act();
  QCoreApplication::processEvents();
  return ms(timer);
}

// CPU time the calling thread has used, in milliseconds: unlike the wall
// time it leaves out the time other processes hold the core.
double threadCpuMs();

// The sample at fraction p (0 … 1) of the sorted samples; 0 when empty.
double percentile(std::vector<double> v, double p);

// The middle sample (the upper of the two middle ones); 0 when empty.
double median(std::vector<double> v);

// The machine's load averages over 1, 5 and 15 minutes ("23.09 17.82 19.58"),
// for the report: the machine is shared.
QString loadAverage();

// "what  ours  baseline  ratio  goal met|MISSED" on stdout.
void report(const char* what, double ours, double base, double goalMs);

// The same line for a goal that also bounds the ratio to the baseline: met
// only when ours is within goalMs and within maxRatio times the baseline.
void report(const char* what, double ours, double base, double goalMs, double maxRatio);

}  // namespace benchsupport
