// Fakes of what the alarm periphery reaches: the windows' video, the device
// logins, the alarm service and the layout events, all recorded, and a
// settings file in a folder of the test's own.
#pragma once

#include <QTemporaryDir>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modules/alarmlink/AlarmLinkServices.h"

namespace alarmtest {

struct Recorded {
  mutable std::mutex mutex;
  std::vector<std::string>
      calls;  // "open w c l s", "close l w", "closeWindow w", "login key", "logout l", "layout n"
  std::vector<QString> urls;
  std::deque<std::optional<std::vector<AlarmRecord>>> answers;  // one per fetch; the last one repeats
  int fetches = 0;
  int failOpens = 0;  // opens that fail before one works
  bool refuseLogin = false;
  int32_t nextLogin = 100;

  void add(const std::string& call) {
    std::lock_guard lock(mutex);
    calls.push_back(call);
  }
  size_t count(const std::string& prefix) const {
    std::lock_guard lock(mutex);
    size_t n = 0;
    for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
    return n;
  }
  std::vector<std::string> all() const {
    std::lock_guard lock(mutex);
    return calls;
  }
  int fetched() const {
    std::lock_guard lock(mutex);
    return fetches;
  }
  void answer(std::optional<std::vector<AlarmRecord>> records) {
    std::lock_guard lock(mutex);
    answers.push_back(std::move(records));
  }
};

class FakeVideo : public IAlarmWindowVideo {
 public:
  explicit FakeVideo(std::shared_ptr<Recorded> r) : m_r(std::move(r)) {}
  bool openOnLogin(int window, int channel, int32_t login, int stream) override {
    m_r->add("open " + std::to_string(window) + " " + std::to_string(channel) + " " + std::to_string(login) +
             " " + std::to_string(stream));
    {
      std::lock_guard lock(m_r->mutex);
      if (m_r->failOpens > 0) {
        --m_r->failOpens;
        return false;
      }
    }
    m_open = true;
    return true;
  }
  bool closeOnLogin(int32_t login, int window) override {
    m_r->add("close " + std::to_string(login) + " " + std::to_string(window));
    m_open = false;
    return false;
  }
  bool hasRealPlay() const override { return m_open; }

 private:
  std::shared_ptr<Recorded> m_r;
  bool m_open = false;
};

class FakeSource : public IAlarmRecordSource {
 public:
  explicit FakeSource(std::shared_ptr<Recorded> r) : m_r(std::move(r)) {}
  std::optional<std::vector<AlarmRecord>> fetch(const QString& url, const std::atomic<bool>&) override {
    std::lock_guard lock(m_r->mutex);
    m_r->urls.push_back(url);
    ++m_r->fetches;
    if (m_r->answers.empty()) return std::nullopt;
    auto answer = m_r->answers.front();
    if (m_r->answers.size() > 1) m_r->answers.pop_front();
    return answer;
  }

 private:
  std::shared_ptr<Recorded> m_r;
};

// Services whose every member records into r; the settings file lives in dir.
inline AlarmLinkServices fakeServices(const std::shared_ptr<Recorded>& r, const QTemporaryDir& dir,
                                      std::chrono::milliseconds poll) {
  AlarmLinkServices s;
  s.makeVideo = [r](int, int) { return std::make_unique<FakeVideo>(r); };
  s.closeWindow = [r](int window) { r->add("closeWindow " + std::to_string(window)); };
  s.login = [r](const Kelm_DeviceInfo& d) -> int32_t {
    const std::string key = d.LoginType == 0 ? std::string(d.Address) + ":" + std::to_string(d.Port)
                                             : "cloud " + std::string(d.CloudID);
    r->add("login " + key + " " + d.UserName);
    std::lock_guard lock(r->mutex);
    return r->refuseLogin ? -7 : r->nextLogin++;
  };
  s.logout = [r](int32_t login) { r->add("logout " + std::to_string(login)); };
  s.configPath = [path = dir.filePath("config.ini")] { return path; };
  s.recordSource = [r] { return std::make_unique<FakeSource>(r); };
  s.layoutChanged = [r](int n) { r->add("layout " + std::to_string(n)); };
  s.pollInterval = poll;
  s.retryInterval = std::chrono::milliseconds(1);
  return s;
}

inline AlarmRecord showRecord(const QString& address, int port, int channel, int stream = 0) {
  AlarmRecord a;
  a.state = 1;
  a.address = address;
  a.port = port;
  a.channel = channel;
  a.stream = stream;
  a.user = "admin";
  a.password = "secret";
  return a;
}

}  // namespace alarmtest
