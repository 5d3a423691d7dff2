/*
 * Reads one camera drop log for display and export. The readers reach a channel through entry,
 * which gives null outside the listed channels, and range turns a channel's first index and count
 * into bounds within the shared list of times. exportText builds on these readers to write the
 * drops day by day.
 */
#include "DropLogView.h"

#include <algorithm>
#include <cstring>

namespace {

template <size_t N>
QString fieldText(const char (&field)[N]) {
  // A field filled to its last byte has no terminating zero, so the length is bounded by the array
  // size N.
  return QString::fromUtf8(field, int(strnlen(field, N)));
}

}  // namespace

int DropLogView::channelCount() const {
  return std::clamp(m_record.channelCount, 0, int(IPC_LOST_LOG_CHANNELS));
}

const IpcLostLogChannel* DropLogView::entry(int channel) const {
  if (channel < 0 || channel >= channelCount()) return nullptr;
  return &m_record.channels[channel];
}

QString DropLogView::address(int channel) const {
  const auto* e = entry(channel);
  return e ? fieldText(e->ipAddr) : QString();
}

QString DropLogView::gateway(int channel) const {
  const auto* e = entry(channel);
  return e ? fieldText(e->gatewayAddr) : QString();
}

QString DropLogView::mac(int channel) const {
  const auto* e = entry(channel);
  return e ? fieldText(e->macAddr) : QString();
}

int DropLogView::dropCount(int channel) const {
  const auto* e = entry(channel);
  return e ? std::max(e->dropCount, 0) : 0;
}

std::pair<int, int> DropLogView::range(int channel) const {
  const auto* e = entry(channel);
  if (!e || e->dropCount < 1 || e->firstTimeIndex < 0 || e->firstTimeIndex >= int(IPC_LOST_LOG_TIMES))
    return {0, 0};
  // Added in 64 bits, as two large ints from the device could overflow. A first index of 2040 with
  // 20 drops ends at 2060, cut to 2048, which leaves 8 entries.
  const int64_t end = std::min<int64_t>(int64_t(e->firstTimeIndex) + e->dropCount, IPC_LOST_LOG_TIMES);
  return {e->firstTimeIndex, int(end)};
}

QStringList DropLogView::dropTimes(int channel) const {
  QStringList times;
  const auto [first, end] = range(channel);
  for (int i = first; i < end; ++i) times << fieldText(m_record.times[i].time);
  return times;
}

QString DropLogView::lastDropTime(int channel) const {
  const auto* e = entry(channel);
  if (!e || e->dropCount < 1) return kNone;
  // Not cut like range: first index 2040 with 20 drops gives 2059, outside the record, so kNone is
  // shown rather than the time of an earlier drop.
  const int64_t last = int64_t(e->firstTimeIndex) + e->dropCount - 1;
  if (last < 0 || last >= IPC_LOST_LOG_TIMES) return kNone;
  const IpcLostLogTime& t = m_record.times[last];
  return t.channel == e->channel ? fieldText(t.time) : QString(kNone);
}

QByteArray DropLogView::exportText(int channel) const {
  const QByteArray crlf("\r\n");
  QByteArray out;
  out += "IP:" + address(channel).toUtf8() + crlf + crlf;
  // This is the device's own count; it can exceed the number of lines below, which cover only
  // entries inside the record.
  out += "Total drop times:" + QByteArray::number(dropCount(channel)) + crlf + crlf;
  const QStringList times = dropTimes(channel);
  if (times.isEmpty()) return out;
  // Drops are grouped in log order: a drop stays in the current day while its
  // text holds that day's date.
  QString day = times.first().left(10);
  QByteArrayList lines;
  auto writeDay = [&] {
    out += "Date:" + day.toUtf8() + " drop times:" + QByteArray::number(lines.size()) + crlf;
    for (const QByteArray& line : lines) out += line + crlf;
    out += crlf;
  };
  for (const QString& time : times) {
    // Written out when the day changes, so a date that comes back later in the log gets a second
    // block.
    if (!time.contains(day)) {
      writeDay();
      day = time.left(10);
      lines.clear();
    }
    // The first 10 characters are the date and the next one a separator; the time starts at index
    // 11.
    lines << "Drop time :" + time.mid(11).toUtf8();
  }
  // The loop writes a day only when the next one begins, so the last day is still pending here.
  writeDay();
  return out;
}
