// The device connections of the configuration facade's blocking operations,
// answered from tables: the answers each search returns and the result of
// the address change; every call is recorded. Any thread.
#pragma once

#include <QMutex>
#include <algorithm>
#include <vector>

#include "facade/ILanDeviceAccess.h"

namespace kelmtest {

// Both searches go through answer(), which logs the call and copies a preset table into the
// caller's buffer, while address changes are logged and get modifyResult. One mutex guards both
// logs, but the public tables and results are written without it, so set them before another
// thread calls in.
class FakeLanDeviceAccess : public ILanDeviceAccess {
 public:
  struct SearchCall {
    bool onvif;
    int capacity, timeoutMs, kind;
  };

  std::vector<Kelm_LanDeviceInfo> sdkAnswers, onvifAnswers;
  bool searchOk = true;
  int modifyResult = 1;

  bool searchSdk(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs, int kind) override {
    return answer(sdkAnswers, false, records, capacity, found, timeoutMs, kind);
  }
  bool searchOnvif(Kelm_LanDeviceInfo* records, int capacity, int* found, int timeoutMs) override {
    // This search takes no kind, so -1 fills that field in the log.
    return answer(onvifAnswers, true, records, capacity, found, timeoutMs, -1);
  }
  int modifyIpWithoutLogin(const LanAddressConfig& request) override {
    QMutexLocker lock(&m_mutex);
    m_modifies.push_back(request);
    return modifyResult;
  }

  std::vector<SearchCall> searches() const {
    QMutexLocker lock(&m_mutex);
    return m_searches;
  }
  std::vector<LanAddressConfig> modifies() const {
    QMutexLocker lock(&m_mutex);
    return m_modifies;
  }

 private:
  bool answer(const std::vector<Kelm_LanDeviceInfo>& from, bool onvif, Kelm_LanDeviceInfo* records,
              int capacity, int* found, int timeoutMs, int kind) {
    QMutexLocker lock(&m_mutex);
    m_searches.push_back({onvif, capacity, timeoutMs, kind});
    // Answers beyond the capacity are dropped and found gets the number copied: 3 answers with
    // capacity 2 give 2.
    const int n = std::min(capacity, int(from.size()));
    for (int i = 0; i < n; ++i) records[i] = from[size_t(i)];
    *found = n;
    // Records and count are filled in even when searchOk is false.
    return searchOk;
  }

  mutable QMutex m_mutex;
  std::vector<SearchCall> m_searches;
  std::vector<LanAddressConfig> m_modifies;
};

}  // namespace kelmtest
