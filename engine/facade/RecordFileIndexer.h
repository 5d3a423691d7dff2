// What becomes of a local record file that the monitor module reports as
// finished (notification 10): a file of 3000 bytes or less is deleted, any
// larger one is entered in the local record index.
//
// The file lies at "<record folder>/Ch<channel + 1>_<device name>/<file>".
// The notice names it as "<channel folder>/<file>" under the record folder
// (the folder as the module wrote it, whatever the device is called by now);
// a notice with the file name alone has its folder rebuilt from the device's
// current name. Either way each part must be a safe single path component:
// the path never leaves the record folder (core/util/RecordPaths).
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
    QString fileName;  // "<channel folder>/<file>", or the file name alone
    QString folder;    // the record folder the module kept
  };

  explicit RecordFileIndexer(IRecordFileIndex* index) : m_index(index) {}

  // The full path of a record file.
  static QString recordFilePath(const QString& folder, int channel, const QString& deviceName,
                                const QString& fileName);

  // Deletes or indexes the file (when it exists) and returns its full path
  // (empty when the notice names no file). device: null when the device was
  // removed while it recorded; its file is indexed all the same.
  QString finish(const FinishedFile& file, const Kelm_DeviceInfo* device);

 private:
  static QString pathOf(const FinishedFile& file, const Kelm_DeviceInfo* device);
  void index(const FinishedFile& file, const Kelm_DeviceInfo* device, const QString& path, int64_t size);

  IRecordFileIndex* m_index;
};
