#include "ReportStream.h"

#include <cstring>
#include <map>
#include <mutex>

#include "CGlobalLogic.h"
#include "ReadScratch.h"

namespace {

// Upload type of the diagnosis reports.
constexpr int32_t kUploadType = 8;
// A report larger than this is not a diagnosis document.
constexpr uint32_t kMaxReportBytes = 64 * 1024;

struct LiveStreams {
  std::mutex mutex;
  std::map<uintptr_t, ReportStream::Handler> handlers;
  uintptr_t next = 1;
};

LiveStreams& live() {
  static LiveStreams streams;
  return streams;
}

}  // namespace

ReportStream::ReportStream(const char* name, int configType, Handler handler)
    : m_name(name), m_type(configType) {
  LiveStreams& l = live();
  std::lock_guard lock(l.mutex);
  m_token = l.next++;
  l.handlers[m_token] = std::move(handler);
}

ReportStream::~ReportStream() {
  LiveStreams& l = live();
  std::lock_guard lock(l.mutex);
  l.handlers.erase(m_token);
}

void* ReportStream::token() const { return reinterpret_cast<void*>(m_token); }

void ReportStream::fill(bool withCallback) {
  std::memset(&m_request, 0, sizeof m_request);
  m_request.type = kUploadType;
  std::strncpy(m_request.name, m_name, sizeof m_request.name - 1);
  if (withCallback) {
    m_request.callback = &ReportStream::onReport;
    m_request.user = token();
  }
}

int ReportStream::start(long deviceId) {
  fill(true);
  // A read: the engine writes its answer back into the buffer it is handed,
  // maybe after this stream and its page are gone, so it gets a scratch copy.
  return CGlobalLogic::Instance()->getDeviceConfig(int(deviceId), -1, m_type,
                                                   readscratch::copyOf(&m_request, int(sizeof m_request)),
                                                   sizeof m_request, -1);
}

int ReportStream::stop(long deviceId) {
  fill(false);
  return CGlobalLogic::Instance()->setDeviceConfig(int(deviceId), -1, m_type, &m_request, sizeof m_request);
}

void ReportStream::onReport(int32_t, int32_t, const char* data, uint32_t length, void* user) {
  if (!user || !data || length > kMaxReportBytes) return;
  const QByteArray report(data, int(strnlen(data, length)));
  LiveStreams& l = live();
  std::lock_guard lock(l.mutex);
  const auto it = l.handlers.find(reinterpret_cast<uintptr_t>(user));
  if (it != l.handlers.end() && it->second) it->second(report);
}
