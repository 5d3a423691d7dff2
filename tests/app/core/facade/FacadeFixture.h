// A facade on the fake engine and recording services, and a way to deliver
// engine events as the engine does: on a thread of their own, with payloads
// that are gone once the callback returns.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "CGlobalLogic.h"
#include "FacadeFakes.h"
#include "FakeEngine.h"
#include "SignalLog.h"

namespace facadetest {

// The application object queued connections need, made once per process.
QCoreApplication* testApplication();

class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Calls the engine callback on a new thread and waits for it, then lets the
  // facade's queued slots run.
  void fire(int category, int event, int a = 0, int b = 0, int c = 0, intptr_t d = 0, intptr_t e = 0,
            int f = 0);
  // Runs queued slots on this (the GUI) thread.
  static void settle();
  // Sub-types of the queued operation and alarm log entries, in order.
  std::vector<int> logSubTypes() const;

  RecordingNotice m_notice;
  RecordingLogWriter m_logs;
  FakeSettings m_settings;
  FakeRunTimeData m_runTime;
  FakeChannelStatus m_channels;
  FakeSoundFactory m_sounds;
  std::unique_ptr<CGlobalLogic> m_logic;
  std::unique_ptr<SignalLog> m_signals;
};

}  // namespace facadetest
