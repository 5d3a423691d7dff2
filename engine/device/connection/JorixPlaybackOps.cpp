#include "device/connection/JorixPlaybackOps.h"

#include <QDateTime>
#include <cstring>

#include "core/util/TextRoutines.h"
#include "device/DeviceLogging.h"
#include "device/connection/JorixRecordSearch.h"
#include "vornet/KestoSdk.h"

namespace {

SdkDateTime localDateTime(int32_t seconds) {
  const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
  return SdkDateTime{t.date().year(), t.date().month(),  t.date().day(),    t.date().dayOfWeek() % 7,
                     t.time().hour(), t.time().minute(), t.time().second(), 0};
}

}  // namespace

SdkFileRecord JorixPlaybackOps::fileRecord(const LocalRecordFileEntry& e) {
  SdkFileRecord r;
  std::memset(&r, 0, sizeof r);
  r.channel = e.Channel;
  r.size = e.FileSize;
  copyUtf8ToField(e.FilePath, strnlen(e.FilePath, sizeof e.FilePath), r.fileName, sizeof r.fileName);
  r.begin = localDateTime(e.StartTime);
  r.end = localDateTime(e.EndTime);
  return r;
}

SdkFindCondition JorixPlaybackOps::timeCondition(int channel, int32_t begin, int32_t end) {
  SdkFindCondition c;
  std::memset(&c, 0, sizeof c);
  c.channel = channel;
  c.fileType = 0;
  JorixRecordSearch::toLocalWords(begin, c.begin);
  JorixRecordSearch::toLocalWords(end, c.end);
  return c;
}

int32_t JorixPlaybackOps::playFile(int32_t login, const LocalRecordFileEntry* entry,
                                   PlaybackPosCallback position, RealPlayDataCallback data, void* user) {
  if (!entry) return 0;
  const SdkFileRecord r = fileRecord(*entry);
  const int32_t play = KESTO_PlayBackByFile(login, &r, position, data, user);
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "CJorixConnect::PlaybackByRecordFile" << play << login
                                 << r.channel << fieldText(r.fileName, sizeof r.fileName);
  return play;
}

int32_t JorixPlaybackOps::downloadFile(int32_t login, const LocalRecordFileEntry* entry, const char* path,
                                       PlaybackPosCallback position, void* user) {
  if (!entry) return 0;
  const SdkFileRecord r = fileRecord(*entry);
  return KESTO_DownloadByFile(login, &r, path, position, user, 0);
}

int32_t JorixPlaybackOps::playTime(int32_t login, int channel, int32_t begin, int32_t end,
                                   PlaybackPosCallback position, RealPlayDataCallback data, void* user) {
  const SdkFindCondition c = timeCondition(channel, begin, end);
  const int32_t play = KESTO_PlayBackByTime(login, &c, data, user, position, user);
  qCDebug(lcDeviceSdk).noquote() << deviceLogStamp() + "CJorixConnect::PlaybackByTime" << play << login
                                 << channel;
  return play;
}

int32_t JorixPlaybackOps::downloadTime(int32_t login, int channel, int32_t begin, int32_t end,
                                       char* nameBuffer, const char* folder, PlaybackPosCallback position,
                                       void* user) {
  SdkFindCondition c = timeCondition(channel, begin, end);
  const int32_t download = KESTO_DownloadByTime(login, &c, folder, 1, position, user, 0);
  if (nameBuffer)
    copyUtf8ToField(c.fileName, strnlen(c.fileName, sizeof c.fileName), nameBuffer, kDownloadNameBytes);
  return download;
}

int JorixPlaybackOps::control(int32_t play, int code, int value) {
  return KESTO_PlayBackControl(play, code, value, 0);
}

bool JorixPlaybackOps::stopPlayback(int32_t play) { return play != 0 && KESTO_StopPlayBack(play) != 0; }

bool JorixPlaybackOps::stopDownload(int32_t download) {
  return download != 0 && KESTO_StopDownload(download) != 0;
}
