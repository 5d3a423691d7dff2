/*
 * Turns the slots' timing records into latency, gap and skip figures. start() notes the clock and
 * the slots' running skip counters; stop() keeps the timings presented between the two clock
 * readings, subtracts the noted counters and passes one Window per non-null slot to count().
 * count() works on those records alone and needs no start() before it.
 */
#include "plivex/PresentedTally.h"

#include <algorithm>

namespace plivex {

namespace {

constexpr double kNsPerMs = 1e6;

// The value at share q of the sorted values; 0 for none.
double at(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Nearest rank, reordering the caller's vector: of 5 values, share 0.5 takes index size_t(2.5) =
  // 2 and share 0.99 takes size_t(4.46) = 4.
  const size_t i = std::min(values.size() - 1, size_t(q * double(values.size() - 1) + 0.5));
  return values[i];
}

double ms(int64_t ns) { return double(ns) / kNsPerMs; }

// A counter's growth since `start`; all of it when the counter was started
// again meanwhile.
uint64_t since(uint64_t now, uint64_t start) { return now >= start ? now - start : now; }

}  // namespace

double PresentedCounts::onTimeShare() const {
  // Skipped pictures count as arrived: 90 on time, 5 late and 5 skipped give 0.9.
  const uint64_t arrived = shown + skipped;
  return arrived ? double(onTime) / double(arrived) : 0;
}

double PresentedCounts::perWindowPerSecond() const {
  return windows && seconds > 0 ? double(shown) / windows / seconds : 0;
}

void PresentedTally::start(const std::vector<std::shared_ptr<FrameSlot>>& ports) {
  m_starts.clear();
  for (const std::shared_ptr<FrameSlot>& slot : ports)
    if (slot)
      m_starts[slot.get()] = Start{slot, slot->skipped(), slot->skippedTogether(), slot->skippedCaughtUp()};
  m_startNs = monotonicNs();
}

PresentedCounts PresentedTally::stop(const std::vector<std::shared_ptr<FrameSlot>>& ports,
                                     double limitMs) const {
  const int64_t stopNs = monotonicNs();
  std::vector<Window> windows;
  for (const std::shared_ptr<FrameSlot>& slot : ports) {
    if (!slot) continue;
    Window window;
    // A slot's record may reach back before the measure, so both ends are checked.
    for (const PresentedTiming& t : slot->timings())
      if (t.presentedNs >= m_startNs && t.presentedNs <= stopNs) window.timings.push_back(t);
    // The same address may be a new slot: only the one seen at the start counts from there.
    const auto known = m_starts.find(slot.get());
    if (known != m_starts.end() && known->second.slot.lock() == slot) {
      window.skipped = since(slot->skipped(), known->second.skipped);
      window.skippedTogether = since(slot->skippedTogether(), known->second.skippedTogether);
      window.skippedCaughtUp = since(slot->skippedCaughtUp(), known->second.skippedCaughtUp);
    }
    windows.push_back(std::move(window));
  }
  return count(windows, ms(stopNs - m_startNs) / 1000, limitMs);
}

PresentedCounts PresentedTally::count(const std::vector<Window>& windows, double seconds, double limitMs) {
  PresentedCounts c;
  c.seconds = seconds;
  std::vector<double> latencies, wait, decode, toPaint;
  for (const Window& window : windows) {
    c.skipped += window.skipped;
    c.skippedTogether += window.skippedTogether;
    c.skippedCaughtUp += window.skippedCaughtUp;
    // The skips are added by now, so a window that showed nothing still lowers onTimeShare() but
    // is not counted in windows.
    if (window.timings.empty()) continue;
    ++c.windows;
    std::vector<PresentedTiming> timings = window.timings;
    // Gaps are taken between neighbours, so the copy has to be in paint order first.
    std::sort(timings.begin(), timings.end(), [](const PresentedTiming& a, const PresentedTiming& b) {
      return a.presentedNs < b.presentedNs;
    });
    for (size_t i = 0; i < timings.size(); ++i) {
      const PresentedTiming& t = timings[i];
      const double latency = ms(t.latency());
      latencies.push_back(latency);
      if (latency <= limitMs) {
        ++c.onTime;
      } else {
        ++c.late;
        // Stages the decode thread did not stamp are left out.
        if (t.decodeStartNs > 0 && t.decodedNs >= t.decodeStartNs) {
          wait.push_back(ms(t.decodeStartNs - t.inputNs));
          decode.push_back(ms(t.decodedNs - t.decodeStartNs));
          toPaint.push_back(ms(t.presentedNs - t.decodedNs));
        }
      }
      // The first picture has no earlier paint to measure from: n pictures give n - 1 gaps.
      if (i == 0) continue;
      const double gap = ms(t.presentedNs - timings[i - 1].presentedNs);
      ++c.gaps;
      if (gap > limitMs) ++c.gapsOver;
      c.longestGapMs = std::max(c.longestGapMs, gap);
      // Arrivals are compared in paint order; should a picture have arrived before its neighbour,
      // the negative gap changes neither figure.
      const double arrivalGap = ms(t.inputNs - timings[i - 1].inputNs);
      if (arrivalGap > limitMs) ++c.arrivalGapsOver;
      c.longestArrivalGapMs = std::max(c.longestArrivalGapMs, arrivalGap);
    }
  }
  c.shown = latencies.size();
  // Share 1.0 is the last sorted value, the maximum; with no pictures these figures are 0.
  c.maxMs = at(latencies, 1.0);
  c.p50Ms = at(latencies, 0.5);
  c.p99Ms = at(latencies, 0.99);
  c.lateWaitMs = at(wait, 0.5);
  c.lateDecodeMs = at(decode, 0.5);
  c.lateToPaintMs = at(toPaint, 0.5);
  return c;
}

}  // namespace plivex
