#include "device/config/module/DeviceLogRequests.h"

#include <climits>
#include <cstring>
#include <ctime>

#include "core/EngineVocabulary.h"
#include "core/HandleTable.h"
#include "core/util/TextRoutines.h"
#include "device/ISocketInterFace.h"
#include "device/config/ConfigDeviceDirectory.h"
#include "device/config/module/ConfigModuleContext.h"
#include "device/config/module/ConfigModuleLog.h"
#include "device/config/module/DeviceLogClassifier.h"
#include "kelmbase/LocalTime.h"

namespace {

// Request words.
constexpr int kDeviceWord = 11;
constexpr int kLogTypeWord = 5;
constexpr int kSubKindWord = 6;
constexpr int kBeginWord = 12;
constexpr int kEndWord = 13;
constexpr int kCallbackWord = 9;
constexpr int kUserWord = 10;
// Notification words.
constexpr int kCountWord = 4;
constexpr int kEarlierWord = 4;
constexpr int kLaterWord = 5;

// Entry log types: read from the device now, or replayed from the cache.
constexpr int32_t kFromDevice = 0;
constexpr int32_t kFromCache = 1;
constexpr int kSuccess = 1;
constexpr int kNoDevice = -1;

static_assert(sizeof(Kelm_LogInfo) <= ClientEvent::kPayloadSize, "a log record travels inline");

SdkDateTime toDeviceTime(uint32_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return SdkDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
}

int64_t secondsOf(const SdkDateTime& time) {
  return int64_t(
      kelmbase::localSeconds({time.year, time.month, time.day, time.hour, time.minute, time.second}));
}

void setTime(Kelm_LogInfo& record, const SdkDateTime& time) {
  record.Year = time.year;
  record.Month = time.month;
  record.Day = time.day;
  record.Hour = time.hour;
  record.Minute = time.minute;
  record.Second = time.second;
}

void setTime(Kelm_LogInfo& record, int64_t seconds) {
  const std::time_t t = std::time_t(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  setTime(record,
          SdkDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, tm.tm_hour, tm.tm_min, tm.tm_sec, 0});
}

// A device text field: up to its first zero, never past its end.
std::string_view fieldView(const char* field, size_t size) { return {field, strnlen(field, size)}; }

void debugLine(int index, const Kelm_LogInfo& r) {
  qCDebug(lcConfigMdl).noquote() << QStringLiteral("NotifyQueryDeviceLogInfo___%1___________%2:%3:%4")
                                        .arg(index)
                                        .arg(r.Hour)
                                        .arg(r.Minute)
                                        .arg(r.Second);
}

}  // namespace

DeviceLogRequests::DeviceLogRequests(ConfigModuleContext& context) : m_context(context) {}

int DeviceLogRequests::handle(const ProcessMessage& request) {
  if (request.code() == BusCode::ExportDeviceLog) return exportRange(request);
  if (request.code() != BusCode::QueryDeviceLog) return kNoDevice;
  switch (request.word(kSubKindWord)) {
    case kNewQuery: return newQuery(request);
    case kPreviousPage: return previousPage(request);
    case kNextPage: return nextPage(request);
    default: return kNoDevice;
  }
}

bool DeviceLogRequests::findDevice(int32_t deviceId, Device& out) const {
  Kelm_DeviceInfo info;
  if (!m_context.directory().device(deviceId, &info) || info.LoginHandle <= 0) return false;
  out = Device{deviceId, info.LoginHandle, m_context.connectionFor(info)};
  return out.connection != nullptr;
}

int DeviceLogRequests::readPage(const Device& device, const SdkLogCondition& query,
                                SdkLogResult& result) const {
  std::memset(&result, 0, sizeof result);
  const int rc = device.connection->QueryDeviceLog(device.login, &query, &result, 0, 0);
  // The count comes from the device: a page never holds more than its items.
  if (rc == kSuccess && (result.count < 0 || result.count > kPageItems)) {
    qCWarning(lcConfigMdl) << "DeviceLogRequests: device" << device.id << "answered a page of" << result.count
                           << "items";
    return 0;
  }
  return rc;
}

SdkLogCondition DeviceLogRequests::buildQuery(const ProcessMessage& request) {
  SdkLogCondition query{};
  query.type = request.word(kLogTypeWord);
  query.begin = toDeviceTime(uint32_t(request.word(kBeginWord)));
  query.end = toDeviceTime(uint32_t(request.word(kEndWord)));
  query.position = 0;
  return query;
}

DeviceLogRequests::Entry DeviceLogRequests::entryOf(const SdkLogItem& item) {
  const std::string data = DeviceLogClassifier::cleanData(fieldView(item.data, sizeof item.data));
  DeviceLogClass c = DeviceLogClassifier::classify(fieldView(item.type, sizeof item.type), data);
  return Entry{c.category, c.subType, std::move(c.subject), secondsOf(item.time), std::move(c.description)};
}

void DeviceLogRequests::fillRecord(const Entry& entry, int32_t deviceId, Kelm_LogInfo& record) {
  record.SubLogType = entry.category;
  record.Status = entry.subType;
  record.DeviceID = deviceId;
  copyUtf8ToField(entry.subject.data(), entry.subject.size(), record.DeviceName, sizeof record.DeviceName);
  copyUtf8ToField(entry.description.data(), entry.description.size(), record.Info, sizeof record.Info);
}

void DeviceLogRequests::postEntry(int32_t deviceId, int count, const Kelm_LogInfo& record) {
  ProcessMessage m;
  m.code() = BusCode::DeviceLogRecord;
  m.word(kDeviceWord) = deviceId;
  m.word(kCountWord) = count;
  std::memcpy(m.body.payload(), &record, sizeof record);
  m_context.notifyApplication(m);
}

void DeviceLogRequests::postPaging(int32_t deviceId, int earlier, int later) {
  ProcessMessage m;
  m.code() = BusCode::DeviceLogPaging;
  m.word(kDeviceWord) = deviceId;
  m.word(kEarlierWord) = earlier;
  m.word(kLaterWord) = later;
  m_context.notifyApplication(m);
}

bool DeviceLogRequests::advance(SdkLogCondition& query, const SdkLogResult& page) {
  if (page.count != kPageItems) return false;
  // The next page starts after the last item; a device whose positions do not
  // move forward would have the same page read again and again.
  const int64_t next = int64_t(page.items[kPageItems - 1].position) + 1;
  if (next <= query.position || next > INT32_MAX) return false;
  query.position = int32_t(next);
  return true;
}

int DeviceLogRequests::fetchPage(const Device& device, bool firstOfQuery, bool* more) {
  SdkLogResult result;
  const int rc = readPage(device, m_query, result);
  *more = false;
  if (rc != kSuccess) return rc;
  const int count = result.count;
  const int index = m_pagesFetched;
  ++m_pagesFetched;
  ++m_cursor;
  Page& page = m_pages[index];
  page.clear();
  page.reserve(size_t(count));
  for (int i = 0; i < count; ++i) {
    const SdkLogItem& item = result.items[i];
    Entry entry = entryOf(item);
    Kelm_LogInfo record{};
    record.LogType = kFromDevice;
    fillRecord(entry, device.id, record);
    setTime(record, item.time);
    postEntry(device.id, count, record);
    debugLine(i, record);
    page.push_back(std::move(entry));
    m_context.pause(kEntryPauseMs);
  }
  // The program learns that the range is empty from one cleared entry.
  if (firstOfQuery && count == 0) postEntry(device.id, 0, Kelm_LogInfo{});
  *more = advance(m_query, result);
  return rc;
}

void DeviceLogRequests::replayPage(int32_t deviceId, int index) {
  const auto it = m_pages.find(index);
  if (it == m_pages.end()) return;
  const int count = int(it->second.size());
  int i = 0;
  for (const Entry& entry : it->second) {
    Kelm_LogInfo record{};
    record.LogType = kFromCache;
    fillRecord(entry, deviceId, record);
    setTime(record, entry.seconds);
    record.RowID = count;
    postEntry(deviceId, count, record);
    debugLine(i++, record);
    m_context.pause(kEntryPauseMs);
  }
}

int DeviceLogRequests::newQuery(const ProcessMessage& request) {
  m_pagesFetched = 0;
  m_cursor = -1;
  m_lastPage = -1;
  m_pages.clear();
  m_query = buildQuery(request);
  Device device;
  if (!findDevice(request.word(kDeviceWord), device)) return kNoDevice;
  bool more = false;
  const int rc = fetchPage(device, true, &more);
  if (rc != kSuccess) return rc;
  if (more)
    postPaging(device.id, 0, 1);
  else
    m_lastPage = m_pagesFetched;  // a short first page is the whole range: nothing to read after it
  return rc;
}

int DeviceLogRequests::nextPage(const ProcessMessage& request) {
  const int32_t deviceId = request.word(kDeviceWord);
  // After the last page there is nothing to read; asking the device again
  // would deliver its last page a second time.
  if (m_lastPage >= 0 && m_cursor + 1 >= m_lastPage) return 0;
  if (m_pagesFetched >= 0 && m_pagesFetched == m_cursor + 1) {
    Device device;
    if (!findDevice(deviceId, device)) return kNoDevice;
    bool more = false;
    const int rc = fetchPage(device, false, &more);
    if (rc != kSuccess) return rc;
    if (more) {
      postPaging(deviceId, 1, 1);
    } else {
      m_lastPage = m_pagesFetched;
      postPaging(deviceId, 1, 0);
    }
    return rc;
  }
  if (m_pages.find(m_cursor + 1) == m_pages.end()) return 0;
  ++m_cursor;
  replayPage(deviceId, m_cursor);
  postPaging(deviceId, 1, 1);
  if (m_cursor + 1 == m_lastPage) postPaging(deviceId, 1, 0);
  return kSuccess;
}

int DeviceLogRequests::previousPage(const ProcessMessage& request) {
  if (m_cursor <= 0) return 0;
  const int32_t deviceId = request.word(kDeviceWord);
  replayPage(deviceId, m_cursor - 1);
  --m_cursor;
  postPaging(deviceId, m_cursor > 0 ? 1 : 0, 1);
  return kSuccess;
}

int DeviceLogRequests::exportRange(const ProcessMessage& request) {
  const auto callback =
      reinterpret_cast<DeviceLogExportCallback>(HandleTable::instance().get(request.word(kCallbackWord)));
  void* user = HandleTable::instance().get(request.word(kUserWord));
  const Kelm_LogInfo none{};
  auto deliver = [&](const Kelm_LogInfo& record, int count) {
    if (callback) callback(&record, count, user);
  };
  const int32_t deviceId = request.word(kDeviceWord);
  Device device;
  if (!findDevice(deviceId, device)) {
    // The caller waits for an end value; it learns at once that nothing will come.
    deliver(none, kExportFailed);
    return kNoDevice;
  }
  SdkLogCondition query = buildQuery(request);
  SdkLogResult page;
  const int first = readPage(device, query, page);
  if (first != kSuccess) {
    deliver(none, kExportFailed);
    return first;
  }
  if (page.count == 0) {
    deliver(none, kExportEmpty);
    deliver(none, kExportDone);
    return first;
  }
  for (int pages = 1;; ++pages) {
    for (int i = 0; i < page.count; ++i) {
      Kelm_LogInfo record{};
      record.LogType = kFromDevice;
      fillRecord(entryOf(page.items[i]), deviceId, record);
      setTime(record, page.items[i].time);
      deliver(record, page.count);
    }
    if (page.count < kPageItems) break;
    if (pages >= kMaxExportPages) {
      qCWarning(lcConfigMdl) << "DeviceLogRequests: export of device" << deviceId << "still had pages after"
                             << pages << "pages; it ends there";
      deliver(none, kExportFailed);
      return first;
    }
    // A page that cannot be read ends the export as a failure, at once: the
    // caller must not take a cut range for a whole one, nor wait forever.
    const int32_t from = query.position;
    const int rc = advance(query, page) ? readPage(device, query, page) : 0;
    if (rc != kSuccess) {
      qCWarning(lcConfigMdl) << "DeviceLogRequests: export of device" << deviceId << "ended after position"
                             << from << "with" << rc;
      deliver(none, kExportFailed);
      return first;
    }
  }
  deliver(none, kExportDone);
  return first;
}
