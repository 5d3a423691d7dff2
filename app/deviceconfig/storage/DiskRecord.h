// The disk record (type 36, 5608 bytes): up to 8 disks of up to 4
// partitions each, two flags, and the 32-byte operation block a save
// carries to the device. Plain functions: the rows the storage page lists,
// the size and time texts, and the operation block. Counts and kinds come
// from the device and are held to the record's room.
#pragma once

#include <QString>
#include <QVector>

namespace DiskRecord {

constexpr int kType = 36;
constexpr int kSize = 5608;
constexpr int kSnapshotKind = 0;  // byte: the device offers snapshot partitions
constexpr int kOperable = 1;      // byte: the operations may run
constexpr int kDiskCount = 4;
constexpr int kDisks = 8;
constexpr int kDiskBytes = 696;
constexpr int kMaxDisks = 8;
constexpr int kPartitionCount = 4;  // within a disk
constexpr int kPartitions = 56;     // within a disk
constexpr int kPartitionBytes = 160;
constexpr int kMaxPartitions = 4;
// Within a partition.
constexpr int kKind = 0;
constexpr int kTotal = 8;
constexpr int kFree = 12;
constexpr int kStatus = 16;
constexpr int kStart = 24;
constexpr int kEnd = 56;
// The operation block.
constexpr int kOperation = 5576;
constexpr int kOperationBytes = 32;
constexpr int kOpDisk = 5580;
constexpr int kOpPartition = 5584;
constexpr int kOpKind = 5588;
constexpr int kOpRecordSize = 5592;
constexpr int kOpPictureSize = 5596;

enum Operation { SetKind = 0, Recover = 1, Partition = 2, Format = 3 };
enum Kind { ReadWrite = 0, ReadOnly = 1, Redundant = 3, Snapshot = 4 };
constexpr int kHighestKind = 4;

struct Row {
  int disk = -1;        // position in the disk array
  int diskNumber = -1;  // the device's number of the disk
  int partition = -1;
  int kind = 0;
  int totalMb = 0;
  int freeMb = 0;
  bool normal = true;
  QString start;
  QString end;
};

int diskAt(int disk);
int partitionAt(int disk, int partition);
// The listed partitions in order: kinds above 4 are left out.
QVector<Row> rows(const char* record, int size);
// "%1MB" below 1024, else "%0.2fGB".
QString sizeText(int64_t mb);
// Eight words from at (year, month, day, -, hour, minute, second, -) as
// "yyyy-MM-dd hh:mm:ss", or the raw numbers when they are no date and time.
QString timeText(const char* record, int size, int at);
// The kind's name (translated in "CDiskConfig"); "Unknow" for kinds without one.
QString kindText(int kind);
// Zeroes the operation block and writes operation, disk, partition and
// kind (or, for a partition, the two sizes).
void writeOperation(char* record, int size, int operation, int disk, int partition, int kind,
                    int recordMb = 0, int pictureMb = 0);

}  // namespace DiskRecord
