#include "device/connection/JorixRecordSearch.h"

#include <QDateTime>
#include <cstring>
#include <memory>

#include "core/util/TextRoutines.h"
#include "device/DeviceLogging.h"
#include "vornet/KestoSdk.h"

namespace {

constexpr int kFailed = -1;
constexpr int kEndOfPages = -2;

RecordFileItem markItem(int channel) {
  RecordFileItem item;
  std::memset(&item, 0, sizeof item);
  item.channel = channel;
  return item;
}

void setText(char (&field)[32], const char* text) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, text, sizeof field - 1);
}

// Position of a tag in the name, or -1.
int tagPosition(const QByteArray& name, const char* tag) { return int(name.indexOf(tag)); }

}  // namespace

JorixRecordSearch::JorixRecordSearch() = default;

JorixRecordSearch::~JorixRecordSearch() { stop(); }

int JorixRecordSearch::start(const RecordQuery& query, RecordSearchCallback callback, void* user) {
  if (!callback) return 0;
  const bool queued =
      !m_stopping && m_pool.submit([this, query, callback, user] { run(query, callback, user, m_stopping); });
  if (!queued) {
    RecordFileItem mark = markItem(query.channel);
    callback(query.deviceId, &mark, kFailed, user);
  }
  return 0;
}

void JorixRecordSearch::stop() {
  m_stopping = true;
  m_pool.stop();
}

void JorixRecordSearch::toLocalWords(int32_t seconds, int32_t (&words)[6]) {
  const QDateTime t = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
  words[0] = t.date().year();
  words[1] = t.date().month();
  words[2] = t.date().day();
  words[3] = t.time().hour();
  words[4] = t.time().minute();
  words[5] = t.time().second();
}

SdkFindCondition JorixRecordSearch::condition(const RecordQuery& q) {
  SdkFindCondition c;
  std::memset(&c, 0, sizeof c);
  c.channel = q.channel;
  if (q.nRecordType == kIntelligentType || q.nRecordType == kIntelligentPictureType) {
    c.fileType = kIntelligentFileType;
    setText(c.text1, "IGS");
    setText(c.text2, q.pictureFlag ? "jpg" : "h264");
  } else {
    c.fileType = q.nRecordType + (q.pictureFlag ? kPictureFileTypeOffset : 0);
  }
  toLocalWords(q.begin, c.begin);
  toLocalWords(q.end, c.end);
  return c;
}

int JorixRecordSearch::recordTypeOf(const char* fileName, size_t size, bool picture, int queryType) {
  struct Tag {
    const char* text;
    int video, pictureType;
  };
  static const Tag kTags[] = {{"[R]", 3, 10}, {"[A]", 1, 8},  {"[M]", 2, 9}, {"[I]", 6, 14},
                              {"[G]", 6, 14}, {"[S]", 6, 14}, {"[H]", 4, 11}};
  const QByteArray name = fieldBytes(fileName, size);
  int best = -1, type = queryType;
  for (const auto& tag : kTags) {
    const int at = tagPosition(name, tag.text);
    if (at >= 0 && (best < 0 || at < best)) {
      best = at;
      type = picture ? tag.pictureType : tag.video;
    }
  }
  return type;
}

void JorixRecordSearch::toItem(const SdkFileRecord& f, int recordType, RecordFileItem& out) {
  std::memset(&out, 0, sizeof out);
  out.channel = f.channel;
  out.size = f.size;
  out.recordType = recordType;
  copyUtf8ToField(f.fileName, strnlen(f.fileName, sizeof f.fileName), out.fileName, sizeof out.fileName);
  std::memcpy(&out.begin, &f.begin, sizeof out.begin);
  std::memcpy(&out.end, &f.end, sizeof out.end);
  out.word184 = f.word180;
}

void JorixRecordSearch::run(const RecordQuery& query, RecordSearchCallback callback, void* user,
                            const std::atomic<bool>& stopping) {
  SdkFindCondition cond = condition(query);
  qCDebug(lcDeviceSdk) << "QueryRecordFileThread"
                       << "(pInfo->nRecordType" << query.nRecordType << "searchInfo.nFileType"
                       << cond.fileType;
  const int capacity = std::clamp(query.pageCapacity, kMinPageCapacity, kMaxPageCapacity);
  const bool picture = query.pictureFlag != 0;
  bool done = false, more = true, delivered = false;
  while (more) {
    if (stopping) {
      RecordFileItem mark = markItem(query.channel);
      callback(query.deviceId, &mark, kFailed, user);
      return;
    }
    auto files = std::make_unique<SdkFileRecord[]>(size_t(capacity));
    std::memset(files.get(), 0, sizeof(SdkFileRecord) * size_t(capacity));
    int count = 0;
    const int rc = KESTO_FindFile(query.loginHandle, &cond, files.get(),
                                  uint32_t(sizeof(SdkFileRecord) * capacity), &count, kPageTimeoutMs);
    if (rc <= 0) {
      done = true;
      RecordFileItem mark = markItem(query.channel);
      callback(query.deviceId, &mark, kFailed, user);
      break;
    }
    count = std::clamp(count, 0, capacity);  // never read beyond the page
    if (count == kSdkPageFiles) {
      // Continue after the 64th file; a device that does not move on ends the search.
      const SdkDateTime& last = files[kSdkPageFiles - 1].end;
      const int32_t next[6] = {last.year, last.month, last.day, last.hour, last.minute, last.second};
      more = std::memcmp(next, cond.begin, sizeof next) != 0;
      std::memcpy(cond.begin, next, sizeof next);
    } else {
      more = false;
    }
    auto items = std::make_unique<RecordFileItem[]>(size_t(std::max(count, 1)));
    for (int i = 0; i < count; ++i) {
      toItem(files[i], recordTypeOf(files[i].fileName, sizeof files[i].fileName, picture, query.nRecordType),
             items[i]);
    }
    if (count == 0 && !delivered) {
      done = true;
      RecordFileItem mark = markItem(query.channel);
      callback(query.deviceId, &mark, 0, user);
    } else {
      delivered = true;
      if (count == 0) items[0] = markItem(query.channel);
      callback(query.deviceId, items.get(), count, user);
    }
  }
  if (!done) {
    RecordFileItem mark = markItem(query.channel);
    callback(query.deviceId, &mark, kEndOfPages, user);
  }
}
