#include "storage/DiskRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"

namespace DiskRecord {
namespace {

constexpr int kMbPerGb = 1024;

int word(const char* record, int size, int at) {
  return int(RecordBytes::readInt(record, size, at, 4, true));
}

}  // namespace

int diskAt(int disk) { return kDisks + kDiskBytes * disk; }

int partitionAt(int disk, int partition) { return diskAt(disk) + kPartitions + kPartitionBytes * partition; }

QVector<Row> rows(const char* record, int size) {
  QVector<Row> out;
  if (!record || size < kSize) return out;
  const int disks = std::clamp(word(record, size, kDiskCount), 0, kMaxDisks);
  for (int d = 0; d < disks; ++d) {
    const int partitions = std::clamp(word(record, size, diskAt(d) + kPartitionCount), 0, kMaxPartitions);
    for (int p = 0; p < partitions; ++p) {
      const int at = partitionAt(d, p);
      Row row;
      row.kind = word(record, size, at + kKind);
      if (row.kind < 0 || row.kind > kHighestKind) continue;
      row.disk = d;
      row.diskNumber = word(record, size, diskAt(d));
      row.partition = p;
      row.totalMb = word(record, size, at + kTotal);
      row.freeMb = word(record, size, at + kFree);
      row.normal = word(record, size, at + kStatus) == 0;
      row.start = timeText(record, size, at + kStart);
      row.end = timeText(record, size, at + kEnd);
      out.append(row);
    }
  }
  return out;
}

QString sizeText(int64_t mb) {
  if (mb < kMbPerGb) return QStringLiteral("%1MB").arg(mb);
  return QString::asprintf("%0.2fGB", double(mb) / double(kMbPerGb));
}

QString timeText(const char* record, int size, int at) {
  const int year = word(record, size, at), month = word(record, size, at + 4),
            day = word(record, size, at + 8);
  const int hour = word(record, size, at + 16), minute = word(record, size, at + 20),
            second = word(record, size, at + 24);
  const QDate date(year, month, day);
  const QTime time(hour, minute, second);
  if (date.isValid() && time.isValid())
    return QDateTime(date, time).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
}

QString kindText(int kind) {
  switch (kind) {
    case ReadWrite: return QCoreApplication::translate("CDiskConfig", "Read/Wirte");
    case ReadOnly: return QCoreApplication::translate("CDiskConfig", "Read Only");
    case Redundant: return QCoreApplication::translate("CDiskConfig", "Redundant");
    case Snapshot: return QCoreApplication::translate("CDiskConfig", "Snapshot");
    default: return QCoreApplication::translate("CDiskConfig", "Unknow");
  }
}

void writeOperation(char* record, int size, int operation, int disk, int partition, int kind, int recordMb,
                    int pictureMb) {
  if (!RecordBytes::fits(size, kOperation, kOperationBytes)) return;
  std::memset(record + kOperation, 0, kOperationBytes);
  RecordBytes::writeInt(record, size, kOperation, 4, operation);
  RecordBytes::writeInt(record, size, kOpDisk, 4, disk);
  RecordBytes::writeInt(record, size, kOpPartition, 4, partition);
  RecordBytes::writeInt(record, size, kOpKind, 4, kind);
  RecordBytes::writeInt(record, size, kOpRecordSize, 4, recordMb);
  RecordBytes::writeInt(record, size, kOpPictureSize, 4, pictureMb);
}

}  // namespace DiskRecord
