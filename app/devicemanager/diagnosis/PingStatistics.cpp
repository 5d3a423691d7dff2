/*
 * Parses ping reports and keeps their running totals. parse refuses anything incomplete, so add
 * can count each report it is given, and the text methods derive rate and average from the totals
 * on demand.
 */
#include "PingStatistics.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <limits>

namespace {

// A JSON number that is a whole int.
std::optional<int> intOf(const QJsonValue& v) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  // 12 and 12.0 pass; 12.5 is refused, not rounded.
  if (d != double(qint64(d)) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return int(d);
}

}  // namespace

std::optional<PingReport> PingStatistics::parse(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const auto ret = intOf(o.value("Ret"));
  const auto time = intOf(o.value("time"));
  // A missing key gives an undefined value, which is neither a number nor a string, so it is
  // refused here too.
  if (!ret || !time || !o.value("realIP").isString()) return std::nullopt;
  return PingReport{*ret, *time, o.value("realIP").toString()};
}

QString PingStatistics::add(const PingReport& report) {
  if (report.ret < 1) ++m_lost;
  // Timed-out reports count here as well, so after one timeout the first answer is logged with seq
  // 2.
  ++m_received;
  m_total += report.time;
  if (m_min == 0) m_min = report.time;
  if (report.time < m_min) m_min = report.time;
  if (report.time > m_max) m_max = report.time;
  if (report.ret > 0)
    return QStringLiteral("64 bytes from %1:seq=%2 ttl=63 time=%3.000 ms")
        .arg(report.realIp)
        .arg(m_received, 2, 10, QLatin1Char(' '))
        .arg(report.time);
  // The page's class name is the translation context, so the text is looked up among that page's
  // strings.
  return QCoreApplication::translate("CNetworkTools", "Response Time Out");
}

QString PingStatistics::lossRateText() const {
  if (m_received == 0) return QStringLiteral("0");
  // Widened before the multiplication so a large count cannot overflow; the division drops the
  // fraction, so 1 lost of 3 gives 33 %.
  return QStringLiteral("%1 %").arg(qint64(m_lost) * 100 / m_received);
}

QString PingStatistics::averageText() const {
  if (m_received == 0) return QStringLiteral("0");
  return QStringLiteral("%1 ms").arg(m_total / m_received);
}
