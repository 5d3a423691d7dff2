// The configuration module on the test's thread: requests go into its queue
// and run when the test says so; what it posts lands in a recording router.
// Devices come from a FakeConfigDirectory, the device SDK's connection is a
// FakeConnection (vendor 0, 8, 9, 10), and pauses are only recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FakeConfigDirectory.h"
#include "FakeConnection.h"
#include "core/CProcessBase.h"
#include "core/EngineVocabulary.h"
#include "device/config/module/CConfigureMdl.h"

namespace configmdltest {

// Stands in for the router: keeps every message the module posts.
class RecordingRouter : public CProcessBase {
 public:
  RecordingRouter() : CProcessBase(nullptr, true) {}
  // The messages posted since the last call, in order.
  std::vector<ProcessMessage> take() {
    while (processOneMessage() == 0) {}
    std::vector<ProcessMessage> out;
    out.swap(m_seen);
    return out;
  }

 protected:
  int onRouteMessage(const ProcessMessage& m) override {
    m_seen.push_back(m);
    return 0;
  }

 private:
  std::vector<ProcessMessage> m_seen;
};

class ModuleUnderTest : public CConfigureMdl {
 public:
  using CConfigureMdl::CConfigureMdl;
  // Runs every queued message on the calling thread.
  void runQueued() {
    while (processOneMessage() == 0) {}
  }
};

class ConfigModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CConfigureMdl::Options options;
    options.connections = [this](int, int vendor) -> ISocketInterFace* {
      return (vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10) ? &connection : nullptr;
    };
    options.pause = [this](int ms) { pauses.push_back(ms); };
    module = std::make_unique<ModuleUnderTest>(&router, &directory, options);
  }
  void TearDown() override { module.reset(); }

  static ProcessMessage message(int32_t code, int32_t device) {
    ProcessMessage m;
    m.code() = code;
    m.word(11) = device;
    return m;
  }
  // Sends a request as the application side does, runs it, and returns what
  // the module posted.
  std::vector<ProcessMessage> request(ProcessMessage m) {
    m.kind() = MessageKind::Request;
    m.seqId() = ++m_seq;
    m.source = ModuleId::Application;
    m.destination = ModuleId::Configure;
    module->pushMessage(m);
    module->runQueued();
    return router.take();
  }
  std::vector<ProcessMessage> notification(ProcessMessage m) {
    m.kind() = MessageKind::Notification;
    module->pushMessage(m);
    module->runQueued();
    return router.take();
  }
  // Hands the module a reply to a request it posted; what it posted then.
  std::vector<ProcessMessage> answer(const ProcessMessage& posted, int result) {
    ProcessMessage reply;
    CProcessBase::buildReply(posted, reply, result);
    module->pushMessage(reply);
    module->runQueued();
    return router.take();
  }
  // The messages of a kind and code among those posted.
  static std::vector<ProcessMessage> of(const std::vector<ProcessMessage>& posted, int32_t kind,
                                        int32_t code) {
    std::vector<ProcessMessage> out;
    for (const ProcessMessage& m : posted)
      if (m.kind() == kind && m.code() == code) out.push_back(m);
    return out;
  }

  RecordingRouter router;
  FakeConfigDirectory directory;
  FakeConnection connection;
  std::vector<int> pauses;
  std::unique_ptr<ModuleUnderTest> module;

 private:
  int32_t m_seq = 0;
};

}  // namespace configmdltest
