// The module side of the configuration module's request handlers, for
// testing a handler alone: it records what the handler posts and answers,
// the logins it asks for and its pauses; devices come from a
// FakeConfigDirectory and the device SDK's vendors share one FakeConnection.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "FakeConfigDirectory.h"
#include "FakeConnection.h"
#include "device/config/module/ConfigModuleContext.h"

namespace handlertest {

class RecordingContext : public ConfigModuleContext {
 public:
  FakeConfigDirectory directoryFake;
  FakeConnection connectionFake;
  // What loginThenResume answers (the module refuses a second round with -1).
  int loginAnswer = 0;

  ConfigDeviceDirectory& directory() override { return directoryFake; }
  ISocketInterFace* connectionFor(const Kelm_DeviceInfo& device) override {
    return connection(device.Vendor);
  }
  ISocketInterFace* connection(int vendor) override {
    return (vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10) && !noConnection ? &connectionFake
                                                                                        : nullptr;
  }
  CDeviceConfigSession* session(int32_t) override { return nullptr; }
  void reply(const ProcessMessage& request, int result) override {
    std::lock_guard lock(m_mutex);
    m_replies.emplace_back(request, result);
  }
  void notifyApplication(ProcessMessage& m) override {
    m.kind() = MessageKind::Notification;
    m.source = ModuleId::Configure;
    m.destination = ModuleId::Application;
    std::lock_guard lock(m_mutex);
    m_posted.push_back(m);
  }
  int loginThenResume(const ProcessMessage& request) override {
    std::lock_guard lock(m_mutex);
    m_loginAsked.push_back(request);
    return loginAnswer;
  }
  void pause(int ms) override {
    std::lock_guard lock(m_mutex);
    m_pauses.push_back(ms);
  }

  bool noConnection = false;

  std::vector<ProcessMessage> posted(int32_t code) const {
    std::lock_guard lock(m_mutex);
    std::vector<ProcessMessage> out;
    for (const ProcessMessage& m : m_posted)
      if (m.code() == code) out.push_back(m);
    return out;
  }
  std::vector<ProcessMessage> posted() const {
    std::lock_guard lock(m_mutex);
    return m_posted;
  }
  std::vector<std::pair<ProcessMessage, int>> replies() const {
    std::lock_guard lock(m_mutex);
    return m_replies;
  }
  std::vector<ProcessMessage> loginAsked() const {
    std::lock_guard lock(m_mutex);
    return m_loginAsked;
  }
  std::vector<int> pauses() const {
    std::lock_guard lock(m_mutex);
    return m_pauses;
  }
  void clear() {
    std::lock_guard lock(m_mutex);
    m_posted.clear();
    m_replies.clear();
    m_loginAsked.clear();
    m_pauses.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<ProcessMessage> m_posted;
  std::vector<std::pair<ProcessMessage, int>> m_replies;
  std::vector<ProcessMessage> m_loginAsked;
  std::vector<int> m_pauses;
};

// A request as the facades build it.
inline ProcessMessage request(int32_t code, int32_t deviceId) {
  ProcessMessage m;
  m.code() = code;
  m.kind() = MessageKind::Request;
  m.word(11) = deviceId;
  m.source = ModuleId::Application;
  m.destination = ModuleId::Configure;
  return m;
}

}  // namespace handlertest
