// Reads of a camera drop log (IpcLostLogRecord) as the diagnosis pages show
// it, bounded by the record: the channel count, first index and drop count
// come from the device, so rows stop at 64 channels and a channel's drops
// at the record's 2,048 entries.
//
// Texts in the record are UTF-8, zero-terminated within their fields. The
// view keeps a reference: the record outlives it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "KelmRecords.h"

class DropLogView {
 public:
  // What a cell shows where there is nothing to show.
  static constexpr const char* kNone = "--------";

  explicit DropLogView(const IpcLostLogRecord& record) : m_record(record) {}

  // Channels to list: the record's count, within 0..64.
  int channelCount() const;
  bool enabled() const { return m_record.enabled != 0; }
  // Fields of channel i (0-based; empty outside the record).
  QString address(int channel) const;
  QString gateway(int channel) const;
  QString mac(int channel) const;
  int dropCount(int channel) const;
  // The channel's drop times in log order, only those inside the record.
  QStringList dropTimes(int channel) const;
  // The last drop's time when its entry belongs to the channel, else kNone.
  QString lastDropTime(int channel) const;

  // The export file of one channel: "IP:", the total and the drops grouped
  // by day, every line ending in CR LF.
  QByteArray exportText(int channel) const;

 private:
  const IpcLostLogChannel* entry(int channel) const;
  // The entries [first, end) of the channel's drops that lie in the record.
  std::pair<int, int> range(int channel) const;

  const IpcLostLogRecord& m_record;
};
