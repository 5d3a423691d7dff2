// The running figures of a device ping and the texts the ping page shows:
// one report ("Ret", "time", "realIP") read from its JSON, counted, and
// turned into its log line.
//
// Plain values; the ping page keeps one under its lock.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

struct PingReport {
  int ret = 0;   // above 0 the address answered, otherwise the ping timed out
  int time = 0;  // milliseconds
  QString realIp;
};

class PingStatistics {
 public:
  // The report in a device's JSON text; nothing for text that is not a JSON
  // object with an integer "Ret" and "time" and a text "realIP".
  static std::optional<PingReport> parse(const QByteArray& json);

  // Counts the report (timed-out reports too, with the time they carry) and
  // returns its log line: "64 bytes from <ip>:seq=<received, width 2>
  // ttl=63 time=<time>.000 ms", or the translated "Response Time Out".
  QString add(const PingReport& report);
  void reset() { *this = PingStatistics(); }

  int received() const { return m_received; }
  int lost() const { return m_lost; }
  int minimum() const { return m_min; }
  int maximum() const { return m_max; }
  // "<lost x 100 / received> %", or "0" before any report.
  QString lossRateText() const;
  // "<total / received> ms", or "0" before any report.
  QString averageText() const;

 private:
  int m_received = 0;
  int m_lost = 0;
  int m_max = 0;
  int m_min = 0;
  qint64 m_total = 0;
};
