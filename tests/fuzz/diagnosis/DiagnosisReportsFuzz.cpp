// What devices send the network diagnosis, from arbitrary bytes: a ping or a
// traffic report is read or refused, and a drop-log record of any content
// is shown and exported without a read outside it.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "devicemanager/diagnosis/CNetTrafficDetection.h"
#include "devicemanager/diagnosis/DropLogView.h"
#include "devicemanager/diagnosis/PingStatistics.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (const auto ping = PingStatistics::parse(bytes)) {
    PingStatistics stats;
    stats.add(*ping);
    if (stats.received() != 1) abort();
  }
  if (const auto rates = CNetTrafficDetection::parseReport(bytes)) {
    if (rates->receiveBps < 0 || rates->transmitBps < 0) abort();
    CNetTrafficDetection::formatRate(rates->receiveBps);
  }
  auto record = std::make_unique<IpcLostLogRecord>();
  std::memset(record.get(), 0, sizeof *record);
  if (size > 0) std::memcpy(record.get(), data, std::min(size, sizeof *record));
  const DropLogView view(*record);
  if (view.channelCount() < 0 || view.channelCount() > IPC_LOST_LOG_CHANNELS) abort();
  for (int channel = -1; channel <= view.channelCount(); ++channel) {
    if (view.dropTimes(channel).size() > IPC_LOST_LOG_TIMES) abort();
    view.lastDropTime(channel);
    view.exportText(channel);
  }
  return 0;
}
