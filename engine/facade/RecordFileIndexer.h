// What becomes of a local record file that the monitor module reports as
// finished (notification 10): a file of 3000 bytes or less is deleted, any
// larger one is entered in the local record index.
//
// The file lies at "<record folder>/Ch<channel + 1>_<device name>/<file>".
// The device name and the file name come from outside (the device list, the
// module's message), so each is made a safe single path component first:
// the path never leaves the record folder. The monitor module writes its
// files with the same rule (core/util/RecordPaths).
//
// Called on the delivery thread.
#pragma once

#include <QString>
#include <cstdint>

#include "KelmRecords.h"

class IRecordFileIndex;

class RecordFileIndexer {
 public:
  // Files up to this size hold no usable video: they are deleted, not indexed.
  static constexpr int64_t kMaxDiscardedBytes = 3000;

  struct FinishedFile {
    int deviceId = 0;
    int channel = 0;
    int window = 0;  // the window byte of the notice
    int recordType = 0;
    int32_t start = 0;  // seconds since 1970
    int32_t end = 0;
    QString fileName;
    QString folder;  // the record folder the module kept
  };

  explicit RecordFileIndexer(IRecordFileIndex* index) : m_index(index) {}

  // The full path of a record file.
  static QString recordFilePath(const QString& folder, int channel, const QString& deviceName,
                                const QString& fileName);

  // Deletes or indexes the file (when it exists) and returns its full path.
  QString finish(const FinishedFile& file, const Kelm_DeviceInfo& device);

 private:
  void index(const FinishedFile& file, const Kelm_DeviceInfo& device, const QString& path, int64_t size);

  IRecordFileIndex* m_index;
};
