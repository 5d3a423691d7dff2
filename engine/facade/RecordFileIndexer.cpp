#include "facade/RecordFileIndexer.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "core/util/LocalRecordWindow.h"
#include "core/util/RecordPaths.h"
#include "facade/FacadeLog.h"
#include "facade/IRecordFileIndex.h"

namespace {
constexpr int64_t kBytesPerKiB = 1024;

QString textOf(const char* field, size_t size) {
  return QString::fromUtf8(field, qsizetype(strnlen(field, size)));
}

void copyText(char* field, size_t size, const QByteArray& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.constData(), std::min(size - 1, size_t(text.size())));
}
}  // namespace

QString RecordFileIndexer::recordFilePath(const QString& folder, int channel, const QString& deviceName,
                                          const QString& fileName) {
  return RecordPaths::recordFilePath(folder, channel, deviceName, fileName);
}

QString RecordFileIndexer::pathOf(const FinishedFile& file, const Kelm_DeviceInfo* device) {
  // A name that is not "<safe folder>/<safe file>" is taken as a file name
  // and made safe whole (it never leads out of the record folder).
  const QString written = RecordPaths::pathFromNotice(file.folder, file.fileName);
  if (!written.isEmpty()) return written;
  if (!device) {
    qCWarning(lcFacade) << "RecordFileIndexer: no folder and no device record for" << file.fileName;
    return QString();
  }
  return recordFilePath(file.folder, file.channel, textOf(device->Name, sizeof device->Name), file.fileName);
}

QString RecordFileIndexer::finish(const FinishedFile& file, const Kelm_DeviceInfo* device) {
  const QString path = pathOf(file, device);
  if (path.isEmpty()) return path;
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile()) {
    qCWarning(lcFacade) << "RecordFileIndexer: the finished record file is missing" << path;
    return path;
  }
  if (info.size() <= kMaxDiscardedBytes) {
    if (!QFile::remove(path)) qCWarning(lcFacade) << "RecordFileIndexer: cannot delete" << path;
    return path;
  }
  index(file, device, path, info.size());
  return path;
}

void RecordFileIndexer::index(const FinishedFile& file, const Kelm_DeviceInfo* device, const QString& path,
                              int64_t size) {
  LocalRecordFileEntry entry;
  std::memset(&entry, 0, sizeof entry);
  const QByteArray utf8 = path.toUtf8();
  // A cut path would name another file (or none): such a file stays out of
  // the index rather than in it under a wrong name.
  if (size_t(utf8.size()) >= sizeof entry.FilePath) {
    qCWarning(lcFacade) << "RecordFileIndexer: path too long for the index" << path;
    return;
  }
  if (!m_index) {
    qCWarning(lcFacade) << "RecordFileIndexer: no record index, not entered" << path;
    return;
  }
  entry.DeviceID = file.deviceId;
  entry.RecordType = uint8_t(file.recordType);
  entry.Channel = uint8_t(file.channel);
  LocalRecordWindow::set(entry, file.window);
  entry.StartTime = file.start;
  entry.EndTime = file.end;
  copyText(entry.FilePath, sizeof entry.FilePath, utf8);
  entry.FileSize = int32_t(size / kBytesPerKiB);
  // A device removed while it recorded has no record left: its file is
  // indexed all the same (the recycler finds only indexed files).
  if (device) {
    std::memcpy(entry.DeviceAddress, device->Address, sizeof entry.DeviceAddress);
    entry.Provider = device->Vendor;
  }
  if (!m_index->insertRecordFile(entry)) qCWarning(lcFacade) << "RecordFileIndexer: index refused" << path;
}
