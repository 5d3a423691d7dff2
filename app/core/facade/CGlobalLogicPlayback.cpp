// Record search, playback and download.
#include <algorithm>
#include <cstring>
#include <vector>

#include "CGlobalLogic.h"
#include "LogEntry.h"

namespace {

// Most files one local search reports.
constexpr int kLocalSearchCapacity = 1024;
// The last word of recordSearched: a local file, the end of a local search,
// a local search that found nothing, a file of a window search.
constexpr int kLocalFile = 1;
constexpr int kLocalSearchEnd = -2;
constexpr int kLocalSearchEmpty = -1;
constexpr int kWindowSearchFile = 0;
// Folder buffers the engine fills.
constexpr int kFolderBufferBytes = 512;
// Answer of the status query for a paused playback.
constexpr int kPaused = 1;

QString folderText(const char* buffer) {
  return QString::fromLocal8Bit(buffer, qsizetype(strnlen(buffer, kFolderBufferBytes)));
}

}  // namespace

int CGlobalLogic::stopPlayback(int window) { return m_engine.StopPlayback(window); }

bool CGlobalLogic::fastPlayback(int window) { return m_engine.FastPlayback(window); }

bool CGlobalLogic::slowPlayback(int window) { return m_engine.SlowPlayback(window); }

bool CGlobalLogic::seekPlayback(int window, int position) { return m_engine.SeekPlayback(window, position); }

int CGlobalLogic::getPlaybackStatus(int window, int* status) {
  return m_engine.GetPlaybackStatus(window, status);
}

bool CGlobalLogic::playbackNextFrame(int window) { return m_engine.PlaybackNextFrame(window); }

bool CGlobalLogic::playbackPreFrame(int window) { return m_engine.PlaybackPreFrame(window); }

int CGlobalLogic::stopAllPlayback() { return m_engine.StopAllPlayback(); }

int CGlobalLogic::getPlayStatus(int window, int* status) { return m_engine.GetPlayStatus(window, status); }

int CGlobalLogic::getPlaySpeed(int window) { return m_engine.GetPlaySpeed(window); }

int CGlobalLogic::stopDownloadRecordFile(int handle) { return m_engine.StopDownloadRecordFile(handle); }

int CGlobalLogic::stopDownloadRecordByTime(int handle) { return m_engine.StopDownloadRecordByTime(handle); }

int CGlobalLogic::changedRecordFormatFromH264ToAVI(const QString& source, const QString& target, int value) {
  return m_engine.ChangedRecordFormatFromH264ToAVI(source, target, value);
}

int CGlobalLogic::qureyLocalRecordByChannel(int device, int channel, const QDateTime& begin,
                                            const QDateTime& end, int type) {
  std::vector<Kelm_RecordInfo> records(kLocalSearchCapacity);
  std::memset(records.data(), 0, records.size() * sizeof(Kelm_RecordInfo));
  int count = kLocalSearchCapacity;
  const int result = m_engine.QureyLocalRecordByChannel(device, channel, seconds(begin), seconds(end), type,
                                                        records.data(), &count);
  if (result <= 0) {
    emit recordSearched(device, channel, records[0], kLocalSearchEmpty);
    return result;
  }
  count = std::clamp(count, 0, kLocalSearchCapacity);
  for (int i = 0; i < count; ++i) emit recordSearched(device, channel, records[size_t(i)], kLocalFile);
  emit recordSearched(device, channel, records[0], kLocalSearchEnd);
  return result;
}

int CGlobalLogic::qureyLocalRecordByWnd(int window, const QDateTime& begin, const QDateTime& end, int type) {
  std::vector<Kelm_RecordInfo> records(kLocalSearchCapacity);
  std::memset(records.data(), 0, records.size() * sizeof(Kelm_RecordInfo));
  int count = kLocalSearchCapacity;
  const int result = m_engine.QureyLocalRecordByWnd(window, seconds(begin), 0, seconds(end), 0, type,
                                                    reinterpret_cast<intptr_t>(records.data()),
                                                    reinterpret_cast<intptr_t>(&count));
  if (result <= 0) return result;
  count = std::clamp(count, 0, kLocalSearchCapacity);
  for (int i = 0; i < count; ++i) {
    const Kelm_RecordInfo& r = records[size_t(i)];
    emit recordSearched(r.DeviceID, r.Channel, r, kWindowSearchFile);
  }
  return result;
}

int CGlobalLogic::queryDeviceRecord(int device, int channel, const QDateTime& begin, const QDateTime& end,
                                    int type, int value) {
  return m_engine.QueryDeviceRecord(device, channel, seconds(begin), seconds(end), type, value);
}

int CGlobalLogic::playbackByFile(int window, const QList<Kelm_RecordInfo>& files, const QDateTime& start) {
  const std::vector<Kelm_RecordInfo> array(files.begin(), files.end());
  const int64_t startTime = start.isNull() || !start.isValid() ? 0 : start.toSecsSinceEpoch();
  return m_engine.PlaybackByFile(window, array.empty() ? nullptr : array.data(), int(array.size()), startTime,
                                 0, &CGlobalLogic::onPlaybackProgress, this);
}

int CGlobalLogic::pasuePlayback(int window) {
  const int result = m_engine.PasuePlayback(window) ? 1 : 0;
  if (result > 0) {
    int status = 0;
    emit emitChangedPausedStyle(m_engine.GetPlaybackStatus(window, &status) == kPaused);
  } else {
    emit emitChangedStopedStyle(true);
  }
  return result;
}

void CGlobalLogic::logDownload(int device, int channel, int64_t begin, int64_t end) {
  const QString info = QDateTime::fromSecsSinceEpoch(begin).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) +
                       "-" + QDateTime::fromSecsSinceEpoch(end).toString(QStringLiteral("hh:mm:ss"));
  writeOperationLog(kLogDownloadRecord, device, channel, info.toLocal8Bit(), LogEntry::kFullInfo);
}

int CGlobalLogic::startDownloadRecordFile(const Kelm_RecordInfo* file) {
  const int result = m_engine.StartDownloadRecordFile(file, &CGlobalLogic::onPlaybackProgress, this);
  if (result > 0 && file) logDownload(file->DeviceID, file->Channel, file->StartTime, file->EndTime);
  return result;
}

int CGlobalLogic::downloadByTime(const TimeDownloadRequest* request) {
  const int result = m_engine.DownloadByTime(request, &CGlobalLogic::onPlaybackProgress, this);
  if (result > 0 && request)
    logDownload(request->DeviceID, request->Channel, request->BeginTime, request->EndTime);
  return result;
}

int CGlobalLogic::setDownloadPath(const QString& folder) {
  return m_engine.SetDownloadPath(folder.toLocal8Bit().constData());
}

int CGlobalLogic::setAlarmRecordPath(const QString& folder) {
  QByteArray text = folder.toLocal8Bit();
  return m_engine.AlarmRecordPath(text.data(), true);
}

QString CGlobalLogic::getDownloadPath() {
  char buffer[kFolderBufferBytes] = {};
  m_engine.GetDownloadPath(buffer, kFolderBufferBytes);
  return folderText(buffer);
}

QString CGlobalLogic::alarmRecordPath() {
  char buffer[kFolderBufferBytes] = {};
  m_engine.AlarmRecordPath(buffer, false);
  return folderText(buffer);
}
