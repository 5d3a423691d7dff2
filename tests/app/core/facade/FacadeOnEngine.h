// A facade on the real engine library (libKelmClient.so) with a data root of
// its own (NORVDESK_HOME), recording fakes around it and a log of its
// signals. restart() stops the engine and starts a new facade on the same
// data root, as the program does on its next run.
// Threads: the test's main thread is the GUI thread.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

#include "CGlobalLogic.h"
#include "FacadeFakes.h"
#include "SignalLog.h"

namespace facadetest {

// The process's application object, made on first use (main thread).
QCoreApplication* engineTestApplication();

class FacadeOnEngine : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stops the engine and starts it again through a new facade.
  void restart();
  // The engine reported the end of the user's load (the Login entry).
  bool loggedIn() const { return loginEntries() > 0; }
  // How many times it did, over restarts.
  int loginEntries() const;

  QTemporaryDir m_home;
  RecordingNotice m_notice;
  RecordingLogWriter m_logs;
  FakeSettings m_settings;
  FakeRunTimeData m_runTime;
  std::unique_ptr<CGlobalLogic> m_logic;
  std::unique_ptr<SignalLog> m_signals;

 private:
  void startFacade();
  void stopFacade();
};

}  // namespace facadetest
