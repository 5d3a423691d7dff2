#include "device/connection/JorixRecordSearch.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>
#include <iterator>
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

bool JorixRecordSearch::advance(SdkFindCondition& cond, const SdkDateTime& lastEnd) {
  const int32_t next[6] = {lastEnd.year, lastEnd.month,  lastEnd.day,
                           lastEnd.hour, lastEnd.minute, lastEnd.second};
  // Word by word from the year down, so later times compare greater.
  const bool forward = std::lexicographical_compare(std::begin(cond.begin), std::end(cond.begin),
                                                    std::begin(next), std::end(next));
  const bool pastEnd = std::lexicographical_compare(std::begin(cond.end), std::end(cond.end),
                                                    std::begin(next), std::end(next));
  if (!forward) return false;
  std::memcpy(cond.begin, next, sizeof next);
  return !pastEnd;
}

void JorixRecordSearch::run(const RecordQuery& query, RecordSearchCallback callback, void* user,
                            const std::atomic<bool>& stopping) {
  run(query, callback, user, stopping,
      [login = query.loginHandle](const SdkFindCondition& cond, SdkFileRecord* files, int capacity,
                                  int* count) {
        return KESTO_FindFile(login, &cond, files, uint32_t(sizeof(SdkFileRecord) * size_t(capacity)), count,
                              kPageTimeoutMs);
      });
}

void JorixRecordSearch::run(const RecordQuery& query, RecordSearchCallback callback, void* user,
                            const std::atomic<bool>& stopping, const PageSource& pages) {
  SdkFindCondition cond = condition(query);
  qCDebug(lcDeviceSdk) << "QueryRecordFileThread"
                       << "(pInfo->nRecordType" << query.nRecordType << "searchInfo.nFileType"
                       << cond.fileType;
  const int capacity = std::clamp(query.pageCapacity, kMinPageCapacity, kMaxPageCapacity);
  const bool picture = query.pictureFlag != 0;
  bool done = false, more = true, delivered = false;
  int pageCount = 0;
  while (more) {
    if (stopping) {
      RecordFileItem mark = markItem(query.channel);
      callback(query.deviceId, &mark, kFailed, user);
      return;
    }
    auto files = std::make_unique<SdkFileRecord[]>(size_t(capacity));
    std::memset(files.get(), 0, sizeof(SdkFileRecord) * size_t(capacity));
    int count = 0;
    const int rc = pages(cond, files.get(), capacity, &count);
    if (rc <= 0) {
      done = true;
      RecordFileItem mark = markItem(query.channel);
      callback(query.deviceId, &mark, kFailed, user);
      break;
    }
    count = std::clamp(count, 0, capacity);  // never read beyond the page
    ++pageCount;
    // A full page continues after its 64th file, while the device moves on.
    more = count == kSdkPageFiles && advance(cond, files[kSdkPageFiles - 1].end);
    if (more && pageCount >= kMaxSearchPages) {
      qCWarning(lcDeviceSdk) << "JorixRecordSearch: device" << query.deviceId << "channel" << query.channel
                             << "still had pages after" << pageCount << "pages; the search ends there";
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
